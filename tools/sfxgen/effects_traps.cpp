/*
 * Synthesizes eight short one-shot effects in code, with no recorded input. Each helper builds its
 * own buffer by mixing one or more tones into it with Layer, whose optional last argument is the
 * start time in seconds. TrapEffects calls the helpers, attaches the name and README text to each
 * buffer, and runs Finish on the lot before returning them. No state is shared between helpers, so
 * one sound can be retuned without touching the rest.
 */
#include "sfxgen/sounds.h"

// Moving platforms, traps and hazards. Kept short: the sound set has a size budget, and traps that
// sound like hits or breaks reuse those sounds.
namespace sfxgen {

namespace {

// A percussive envelope: 2 ms attack, then a decay to a sustain level of zero. The callers mostly
// pass the tone's own duration as the decay, so the sound dies away as the tone ends instead of
// being cut off at a held level.
Adsr Hit(float decay, float release = 0.03f) {
    return {0.002f, decay, 0.0f, release};
}

// Both layers start at time zero, so the scrape and the whistle are heard as one motion. The noise
// darkens from 5000 to 1500 Hz while the saw climbs an octave, 900 to 1800 Hz.
Samples SpearOut() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.08f,
              .env = Hit(0.08f),
              .volume = 0.5f,
              .lowpass = 5000,
              .lowpassEnd = 1500});
    Layer(s, {.wave = Wave::Saw,
              .freq = 900,
              .freqEnd = 1800,
              .sweep = 0.06f,
              .duration = 0.07f,
              .env = Hit(0.07f),
              .volume = 0.3f,
              .lowpass = 4000});
    return s;
}

Samples LaserZap() {
    Samples s;
    // Falls two octaves, 1600 to 400 Hz, in 0.12 s. The 30 Hz vibrato fits about 3.6 wobbles into
    // that time, which gives the buzz; a slow rate would not finish one cycle.
    Layer(s, {.wave = Wave::Square,
              .freq = 1600,
              .freqEnd = 400,
              .sweep = 0.12f,
              .duration = 0.12f,
              .env = {0.002f, 0.04f, 0.5f, 0.03f},
              .volume = 0.35f,
              .duty = 0.2f,
              .vibratoHz = 30,
              .vibratoSemitones = 1.5f});
    return s;
}

Samples FlameBurst() {
    Samples s;
    // The low-pass opens from 700 to 2500 Hz, so the roar grows brighter as the jet swells, the
    // reverse of the spear's closing filter.
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.2f,
              .env = {0.02f, 0.1f, 0.5f, 0.06f},
              .volume = 0.6f,
              .lowpass = 700,
              .lowpassEnd = 2500,
              .seed = 7});
    // The rumble shares the noise layer's length, attack and release, so both swell and stop
    // together. Change the timing of one and the other needs the same change.
    Layer(s, {.wave = Wave::Sine,
              .freq = 70,
              .freqEnd = 50,
              .sweep = 0.2f,
              .duration = 0.2f,
              .env = {0.02f, 0.1f, 0.4f, 0.06f},
              .volume = 0.4f});
    return s;
}

Samples BridgeCreak() {
    Samples s;
    Layer(s, {.wave = Wave::Saw,
              .freq = 140,
              .freqEnd = 95,
              .sweep = 0.14f,
              .duration = 0.14f,
              .env = {0.01f, 0.08f, 0.5f, 0.03f},
              .volume = 0.4f,
              .vibratoHz = 18,
              .vibratoSemitones = 0.8f,
              .lowpass = 1200});
    // The snap starts at 0.12 s, inside the last 0.02 s of the 0.14 s creak, so the plank seems to
    // break out of the creak with no gap.
    Layer(s,
          {.wave = Wave::Noise,
           .freq = 3000,
           .duration = 0.03f,
           .env = Hit(0.03f),
           .volume = 0.3f,
           .lowpass = 2500},
          0.12f);
    return s;
}

Samples Crumble() {
    Samples s;
    // Three grains of 0.04 s start 0.04 s apart, at 0, 0.04 and 0.08 s, so they run end to end.
    // Their freq drops 1800, 1500, 1200, and each has its own seed (11, 12, 13) so that the grains
    // are not copies of one another.
    for (int i = 0; i < 3; ++i) {
        Layer(s,
              {.wave = Wave::Noise,
               .freq = 1800.0f - 300.0f * static_cast<float>(i),
               .duration = 0.04f,
               .env = Hit(0.04f),
               .volume = 0.45f,
               .lowpass = 1400,
               .seed = static_cast<std::uint32_t>(11 + i)},
              0.04f * static_cast<float>(i));
    }
    return s;
}

Samples SpringBoing() {
    Samples s;
    // Rises two octaves, 90 to 360 Hz. The deep vibrato of 3 semitones at 28 Hz gives about 4.5
    // wobbles in 0.16 s, and that is what makes it a spring rather than a plain sweep.
    Layer(s, {.wave = Wave::Square,
              .freq = 90,
              .freqEnd = 360,
              .sweep = 0.08f,
              .duration = 0.16f,
              .env = {0.002f, 0.12f, 0.3f, 0.05f},
              .volume = 0.45f,
              .duty = 0.35f,
              .vibratoHz = 28,
              .vibratoSemitones = 3.0f,
              .lowpass = 2500});
    return s;
}

Samples PlatformStop() {
    Samples s;
    // The 0.12 s decay is longer than the 0.1 s tone, so the tone has not quite faded when its
    // release begins.
    Layer(s, {.wave = Wave::Square,
              .freq = 110,
              .freqEnd = 80,
              .sweep = 0.1f,
              .duration = 0.1f,
              .env = Hit(0.12f),
              .volume = 0.35f,
              .duty = 0.3f,
              .lowpass = 900});
    Layer(s,
          {.wave = Wave::Noise,
           .freq = 4000,
           .duration = 0.03f,
           .env = Hit(0.03f),
           .volume = 0.25f,
           .lowpass = 5000},
          0.01f);
    return s;
}

// The hero wades into a pool: a soft burst of spray over a few rising bubbles.
Samples WaterSplash() {
    Samples s;
    // The closing low-pass, 3200 down to 600 Hz, makes the spray settle and leaves room for the
    // bubbles above it.
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.16f,
              .env = {0.004f, 0.12f, 0.2f, 0.08f},
              .volume = 0.55f,
              .lowpass = 3200,
              .lowpassEnd = 600,
              .seed = 11});
    // Pairs of start time in seconds and starting pitch in Hz. The last bubble starts at 0.17 s,
    // after the 0.16 s spray, so the sound ends on a bubble. The pitches go up and then down so
    // that they do not form a scale.
    const float bubbles[][2] = {{0.05f, 380.0f}, {0.11f, 520.0f}, {0.17f, 450.0f}};
    // Each bubble rises to 1.8 times its pitch, for example 380 to 684 Hz.
    for (const auto& [at, freq] : bubbles)
        Layer(s,
              {.wave = Wave::Sine,
               .freq = freq,
               .freqEnd = freq * 1.8f,
               .sweep = 0.05f,
               .duration = 0.05f,
               .env = Hit(0.05f, 0.02f),
               .volume = 0.3f},
              at);
    return s;
}

}  // namespace

std::vector<Sound> TrapEffects() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("spear_out", "Spear trap: a spear shoots up, a scrape and a rising whistle.", SpearOut());
    add("laser_zap", "Laser hits the hero: a falling buzzing square zap.", LaserZap());
    add("flame_burst", "Fire jet bursts: a short roar of filtered noise over a low rumble.", FlameBurst());
    add("bridge_creak", "Bridge plank gives way: a wobbling wooden creak and a snap.", BridgeCreak());
    add("crumble", "Crumbling ledge cracks: a patter of falling grit.", Crumble());
    add("spring", "Spring launches the hero: a wobbling rising square boing.", SpringBoing());
    add("platform_stop", "Moving platform turns back at the end of its path: a metal clunk.", PlatformStop());
    add("water_splash", "The hero wades into a pool: a soft spray of noise and a few bubbles.",
        WaterSplash());
    // Finish has to run here, because BuildAllSounds only gathers the groups and does no finishing
    // of its own.
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
