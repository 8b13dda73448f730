// The level's end: the finish flag going up and the results panel revealing each scroll found.
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

// Cloth snapping up a pole (a rising airy sweep), then two bell strikes a fifth apart.
Samples FinishFlag() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.22f,
              .env = {0.01f, 0.1f, 0.5f, 0.08f},
              .volume = 0.35f,
              .lowpass = 900,
              .lowpassEnd = 5000,
              .seed = 7});
    Layer(s, {.wave = Wave::Triangle,
              .freq = MidiToHz(67),
              .freqEnd = MidiToHz(79),
              .sweep = 0.2f,
              .duration = 0.2f,
              .env = {0.005f, 0.1f, 0.4f, 0.05f},
              .volume = 0.3f});
    for (int i = 0; i < 2; ++i) {
        Layer(s,
              {.wave = Wave::Sine,
               .freq = MidiToHz(i == 0 ? 84.0f : 91.0f),
               .duration = 0.05f,
               .env = {0.002f, 0.2f, 0.25f, 0.22f},
               .volume = 0.55f},
              0.24f + 0.14f * static_cast<float>(i));
        Layer(s,
              {.wave = Wave::Sine,
               .freq = MidiToHz(i == 0 ? 96.0f : 103.0f),
               .duration = 0.04f,
               .env = {0.002f, 0.12f, 0.1f, 0.15f},
               .volume = 0.18f},
              0.24f + 0.14f * static_cast<float>(i));
    }
    return s;
}

// A short sparkle: three quick high notes climbing, with a soft shimmer under them.
Samples ScrollReveal() {
    Samples s;
    const float notes[] = {88, 91, 96};
    for (int i = 0; i < 3; ++i)
        Layer(s,
              {.wave = Wave::Sine,
               .freq = MidiToHz(notes[i]),
               .duration = 0.04f,
               .env = {0.002f, 0.08f, 0.3f, 0.15f},
               .volume = 0.45f},
              0.06f * static_cast<float>(i));
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.2f,
              .env = {0.02f, 0.1f, 0.3f, 0.1f},
              .volume = 0.08f,
              .lowpass = 9000,
              .seed = 11});
    return s;
}

}  // namespace

std::vector<Sound> MenuEffects() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("finish_flag", "Finish flag reached: cloth snapping up a pole, then two bright bell strikes.",
        FinishFlag());
    add("scroll_reveal", "Results panel shows a scroll found: a quick climbing sparkle.", ScrollReveal());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
