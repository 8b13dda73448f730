#include "sfxgen/filters.h"
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

Adsr Bell(float decay) {
    return {0.004f, decay, 0.0f, 0.05f};
}

// A line of a conversation appears: two soft rounded notes, a spoken lilt rather than a chime.
Samples DialogLine() {
    Samples s;
    Layer(s, {.wave = Wave::Triangle, .freq = 520, .duration = 0.07f, .env = Bell(0.07f), .volume = 0.5f});
    Layer(s, {.wave = Wave::Triangle, .freq = 660, .duration = 0.09f, .env = Bell(0.09f), .volume = 0.45f},
          0.07f);
    return s;
}

// The hero walks up to someone: a short questioning upward chirp.
Samples DialogDetect() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 440,
              .freqEnd = 990,
              .duration = 0.12f,
              .env = {0.003f, 0.1f, 0.3f, 0.04f},
              .volume = 0.35f,
              .duty = 0.25f,
              .lowpass = 2500});
    Layer(s, {.wave = Wave::Sine, .freq = 1320, .duration = 0.08f, .env = Bell(0.08f), .volume = 0.3f},
          0.12f);
    return s;
}

// A sign lights up as the hero comes near: a short gentle bell (short: the sounds share a size budget).
Samples SignShow() {
    Samples s;
    Layer(s, {.wave = Wave::Sine, .freq = 880, .duration = 0.22f, .env = Bell(0.22f), .volume = 0.45f});
    Layer(s, {.wave = Wave::Sine, .freq = 1320, .duration = 0.18f, .env = Bell(0.18f), .volume = 0.2f},
          0.01f);
    return s;
}

// The tutorial panel opens: a papery swish, then a bright two-note chime.
Samples TutorialOpen() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.12f,
              .env = {0.02f, 0.1f, 0.0f, 0.03f},
              .volume = 0.3f,
              .lowpass = 4000,
              .lowpassEnd = 1500});
    Layer(s, {.wave = Wave::Triangle, .freq = 784, .duration = 0.12f, .env = Bell(0.12f), .volume = 0.45f},
          0.1f);
    Layer(s, {.wave = Wave::Triangle, .freq = 1175, .duration = 0.12f, .env = Bell(0.12f), .volume = 0.4f},
          0.18f);
    return s;
}

// A scripted look at danger begins: one low horn pulse.
Samples WarningShowUp() {
    Samples s;
    Layer(s, {.wave = Wave::Saw,
              .freq = 150,
              .freqEnd = 140,
              .duration = 0.34f,
              .env = {0.04f, 0.1f, 0.8f, 0.1f},
              .volume = 0.5f,
              .vibratoHz = 6.0f,
              .vibratoSemitones = 0.3f,
              .lowpass = 900});
    return s;
}

}  // namespace

std::vector<Sound> StoryEffects() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("dialog_line", "A line of a conversation appears: two soft rounded notes.", DialogLine());
    add("dialog_detect", "The hero walks up to someone who talks: a short questioning chirp.",
        DialogDetect());
    add("sign_show", "A sign lights up as the hero comes near: a short gentle bell.", SignShow());
    add("tutorial_open", "A tutorial panel opens: a papery swish and a bright two-note chime.",
        TutorialOpen());
    add("warning_show_up", "A scripted look at danger begins: a low horn pulse.", WarningShowUp());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
