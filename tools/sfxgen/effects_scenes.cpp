// The scenes around the levels: the main menu's opening fanfare and the story's page turn.
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

// Three seconds of fanfare: a rising arpeggio on a square lead over a held triangle chord, then
// a ringing high note, so the menu music can start cleanly after it.
Samples MenuJingle() {
    Samples s;
    const float lead[] = {67, 71, 74, 79, 78, 79, 83};
    const float at[] = {0.0f, 0.18f, 0.36f, 0.54f, 0.9f, 1.08f, 1.4f};
    for (int i = 0; i < 7; ++i)
        Layer(s,
              {.wave = Wave::Square,
               .freq = MidiToHz(lead[i]),
               .duration = i == 6 ? 0.9f : 0.14f,
               .env = {0.005f, 0.06f, 0.6f, i == 6 ? 0.6f : 0.05f},
               .volume = 0.28f,
               .duty = 0.3f,
               .vibratoHz = i == 6 ? 5.0f : 0.0f,
               .vibratoSemitones = i == 6 ? 0.15f : 0.0f},
              at[i]);
    for (const float note : {55.0f, 59.0f, 62.0f})
        Layer(s,
              {.wave = Wave::Triangle,
               .freq = MidiToHz(note),
               .duration = 2.2f,
               .env = {0.05f, 0.3f, 0.7f, 0.5f},
               .volume = 0.22f},
              0.0f);
    Layer(s,
          {.wave = Wave::Noise,
           .freq = 0,
           .duration = 0.05f,
           .env = {0.002f, 0.08f, 0.2f, 0.1f},
           .volume = 0.2f,
           .lowpass = 4000,
           .seed = 5},
          1.4f);
    return s;
}

// A page turning: a soft papery sweep from low to high.
Samples StoryPage() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.18f,
              .env = {0.03f, 0.08f, 0.5f, 0.12f},
              .volume = 0.3f,
              .lowpass = 600,
              .lowpassEnd = 5000,
              .seed = 13});
    return s;
}

}  // namespace

std::vector<Sound> SceneEffects() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Effect, false, what, std::move(s)});
    };
    add("menu_jingle",
        "Main menu's first opening: a rising fanfare of about three seconds before the menu music.",
        MenuJingle());
    add("story_page", "A story comic's next page: a soft papery sweep.", StoryPage());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
