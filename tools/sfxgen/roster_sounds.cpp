// The enemy roster's voices: each kind has its own attack and death, pitched to its size (the
// minion squeaks, the brute booms), so a player hears what is coming before seeing it.
#include <string>

#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

// One row of the table in RosterEffects, from which all three sounds of a kind are made. The rows
// are filled by position, and the float fields would swap without a compile error, so keep the
// field order and the rows in step.
struct Voice {
    // Becomes part of the file name, as in enemy_walker_attack, so renaming a kind renames its
    // sounds.
    const char* kind;
    const char* what;  // for the README
    Wave wave;
    float pitch;        // Hz of the voice's cry
    float attackNoise;  // lowpass of the attack's noise burst, 0 = none
    // Seconds; the noise burst and the envelope scale with it.
    float attackLength;
    std::uint32_t seed;
    float dieLength;  // seconds; the bigger the kind, the longer its fall
};

// The cry falls from 1.5 to 0.7 times the pitch, for the walker 495 to 231 Hz.
Samples Attack(const Voice& v) {
    Samples s;
    Layer(s, {.wave = v.wave,
              .freq = v.pitch * 1.5f,
              .freqEnd = v.pitch * 0.7f,
              .duration = v.attackLength,
              .env = {0.003f, v.attackLength * 0.8f, 0.2f, 0.04f},
              .volume = 0.4f,
              .duty = 0.3f});
    // Kinds with 0 here, the summoner and the flyer, attack with the cry alone. Otherwise the
    // burst covers the first 60 % of the attack.
    if (v.attackNoise > 0.0f)
        Layer(s, {.wave = Wave::Noise,
                  .freq = 0,
                  .duration = v.attackLength * 0.6f,
                  .env = {0.002f, v.attackLength * 0.5f, 0.0f, 0.03f},
                  .volume = 0.5f,
                  .lowpass = v.attackNoise,
                  .seed = v.seed});
    return s;
}

// Rises where the attack and death fall, so noticing the hero stands apart from both. It has no
// length of its own but takes 35 % of dieLength: about 0.13 s for the walker and 0.27 s for the
// brute. Changing dieLength therefore changes this sound too.
Samples Alert(const Voice& v) {
    Samples s;
    Layer(s, {.wave = v.wave,
              .freq = v.pitch,
              .freqEnd = v.pitch * 1.6f,
              .duration = v.dieLength * 0.35f,
              .env = {0.005f, v.dieLength * 0.3f, 0.5f, 0.05f},
              .volume = 0.35f,
              .duty = 0.4f,
              .vibratoHz = 18,
              .vibratoSemitones = 1.0f});
    return s;
}

Samples Die(const Voice& v) {
    Samples s;
    // The pitch sinks from 1.2 to 0.25 times the voice's, 132 to 27.5 Hz for the brute, while the
    // low-pass closes, so the cry fades into the dark.
    Layer(s, {.wave = v.wave,
              .freq = v.pitch * 1.2f,
              .freqEnd = v.pitch * 0.25f,
              .duration = v.dieLength,
              .env = {0.005f, v.dieLength * 0.55f, 0.5f, 0.15f},
              .volume = 0.45f,
              .duty = 0.35f,
              .vibratoHz = 9,
              .vibratoSemitones = 0.7f,
              .lowpass = 5000,
              .lowpassEnd = 600});
    // A burst of the same 0.1 s for every kind, at the moment of death. The shifted seed keeps its
    // noise different from the kind's own attack.
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.1f,
              .env = {0.002f, 0.1f, 0.0f, 0.03f},
              .volume = 0.35f,
              .lowpass = 2000,
              .seed = v.seed + 7});
    return s;
}

}  // namespace

std::vector<Sound> RosterEffects() {
    const Voice voices[] = {
        {"walker", "the walker's blade swing", Wave::Saw, 330, 7000, 0.16f, 11, 0.38f},
        {"archer", "the archer's bowstring", Wave::Triangle, 880, 9000, 0.11f, 12, 0.27f},
        {"bomber", "the bomber's lob", Wave::Square, 260, 3000, 0.2f, 13, 0.52f},
        {"summoner", "the summoner's chant", Wave::Sine, 520, 0, 0.4f, 14, 0.64f},
        {"minion", "the minion's bite", Wave::Square, 990, 8000, 0.06f, 15, 0.18f},
        {"exploder", "the exploder's fuse hiss", Wave::Square, 180, 9000, 0.5f, 16, 0.22f},
        {"swimmer", "the swimmer's snap", Wave::Triangle, 420, 6000, 0.085f, 17, 0.32f},
        {"flyer", "the flyer's sting", Wave::Saw, 700, 0, 0.13f, 18, 0.44f},
        {"brute", "the brute's club", Wave::Square, 110, 1800, 0.3f, 19, 0.78f},
    };
    std::vector<Sound> out;
    for (const Voice& v : voices) {
        // A std::string, because two plain C strings cannot be joined with +.
        const std::string kind = v.kind;
        Sound attack{"enemy_" + kind + "_attack", Kind::Effect, false, std::string("Attack: ") + v.what,
                     Attack(v)};
        Sound alert{"enemy_" + kind + "_alert", Kind::Effect, false, "The " + kind + " notices the hero",
                    Alert(v)};
        Sound die{"enemy_" + kind + "_die", Kind::Effect, false, "The " + kind + " dies", Die(v)};
        // Goes through pointers, since a braced list of Sound values would copy the buffers. Each
        // sound is finished before it is moved out, as it is empty or unspecified afterwards.
        for (Sound* s : {&attack, &alert, &die}) {
            Finish(*s);
            out.push_back(std::move(*s));
        }
    }
    return out;
}

}  // namespace sfxgen
