/*
 * Builds three short one-shot sounds by layering filtered or raw noise with pitched tones. Each
 * recipe fills its own buffer through Layer, and EnemyEffects wraps the buffers in Sound records
 * before Finish levels them all to the same effect peak.
 */
#include "sfxgen/sounds.h"

// What enemies sound like under a status effect, whatever their kind: frozen, set alight, shocked.
// (Hits and deaths use enemy_hit and enemy_death.)

namespace sfxgen {

namespace {

Adsr Pluck(float decay, float release = 0.02f) {
    return {0.002f, decay, 0.0f, release};
}

Samples Freezes() {
    Samples s;
    // A glassy crackle over two high shimmering tones.
    Layer(s, {.wave = Wave::Noise,
              .freq = 6000,
              .duration = 0.3f,
              .env = {0.01f, 0.3f, 0.0f, 0.05f},
              .volume = 0.35f,
              .lowpass = 9000,
              .lowpassEnd = 4000});
    Layer(s, {.wave = Wave::Sine,
              .freq = 1760,
              .freqEnd = 2093,
              .sweep = 0.3f,
              .duration = 0.25f,
              .env = {0.01f, 0.2f, 0.2f, 0.1f},
              .volume = 0.35f,
              .vibratoHz = 9,
              .vibratoSemitones = 0.3f});
    // Enters at 0.08 s over the sine and lasts until 0.28 s, just past the sine's 0.25 s. Its
    // release is 0.1 s instead of the default 0.02 s.
    Layer(s,
          {.wave = Wave::Triangle, .freq = 2637, .duration = 0.2f, .env = Pluck(0.2f, 0.1f), .volume = 0.25f},
          0.08f);
    return s;
}

Samples Burns() {
    Samples s;
    // A whoosh of flame catching, then crackling.
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.3f,
              .env = {0.05f, 0.2f, 0.3f, 0.08f},
              .volume = 0.5f,
              .lowpass = 600,
              .lowpassEnd = 2500});
    // Pops start at 0.08, 0.13, 0.18, 0.23 and 0.28 s. The last ends at 0.295 s, just inside the
    // 0.3 s whoosh, so more pops would run past the flame. Seeds 7 to 11 give each pop its own
    // noise.
    for (int i = 0; i < 5; ++i)
        Layer(s,
              {.wave = Wave::Noise,
               .freq = 4000,
               .duration = 0.015f,
               .env = Pluck(0.015f),
               .volume = 0.5f,
               .seed = static_cast<std::uint32_t>(7 + i)},
              0.08f + 0.05f * static_cast<float>(i));
    return s;
}

// The bursts alternate between 110 and 140 Hz and start every 0.06 s, the same as their length.
// Each decays towards silence before the next begins, and that makes the stutter; a longer decay
// would blur it into a steady buzz.
Samples Shocks() {
    Samples s;
    // A buzzing saw stuttered into bursts.
    for (int i = 0; i < 4; ++i)
        Layer(s,
              {.wave = Wave::Saw,
               .freq = 110.0f + 30.0f * static_cast<float>(i % 2),
               .duration = 0.06f,
               .env = Pluck(0.06f, 0.01f),
               .volume = 0.45f,
               .vibratoHz = 60,
               .vibratoSemitones = 4},
              0.06f * static_cast<float>(i));
    // One unbroken hiss of 0.25 s spans all four bursts, which end at 0.24 s, and ties them
    // together.
    Layer(s, {.wave = Wave::Noise,
              .freq = 8000,
              .duration = 0.25f,
              .env = {0.002f, 0.25f, 0.0f, 0.02f},
              .volume = 0.25f});
    return s;
}

}  // namespace

std::vector<Sound> EnemyEffects() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("enemy_freeze", "Enemy frozen: a glassy crackle under a high shimmer.", Freezes());
    add("enemy_burn", "Enemy set alight: a flame whoosh with crackles.", Burns());
    add("enemy_shock", "Enemy shocked: stuttering electric buzz.", Shocks());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
