/*
 * Builds the hero, pickup, menu and platform sounds as sample buffers, and supplies the layering
 * and finishing helpers that the other effect builders share. Each one-shot recipe starts with an
 * empty buffer, has Layer render tones into it at their start times and returns it, sometimes
 * after adding an echo. Effects gathers the results into Sound records and runs Finish over them
 * once at the end. Because Finish scales to a fixed peak, the volumes inside a recipe set the
 * balance between its layers, not the final loudness.
 */
#include <algorithm>

#include "sfxgen/filters.h"
#include "sfxgen/sounds.h"

namespace sfxgen {

// Renders one tone and sums it into dst from `at` seconds onward. The mix lengthens dst when
// needed, which is why recipes can begin with an empty buffer and add layers in any time order;
// PickupDart adds one at 0 s after one at 0.09 s.
void Layer(Samples& dst, const Tone& tone, float at, float gain) {
    MixGrow(dst, Render(tone), SecondsToSamples(at), gain);
}

// Returns exactly loopSamples samples of a constant tone. The ends meet only if the frequency fits
// a whole number of cycles into the loop: 55 Hz over one second gives 55, but over half a second
// it gives 27.5 and the wave would jump at the seam. The tone is a copy, so changing its duration
// and envelope leaves the caller's alone.
Samples Steady(Tone tone, std::size_t loopSamples) {
    // Two loops long, keeping the second: by then the filter has forgotten its start from rest.
    tone.duration = 2.0f * static_cast<float>(loopSamples) / kRate;
    // Full sustain with no attack, decay or release: a level that changed over time would differ
    // between the loop's end and its start.
    tone.env = {0.0f, 0.0f, 1.0f, 0.0f};
    Samples twice = Render(tone);
    // The float duration may round to a slightly different sample count. Forcing the size keeps
    // the range below valid and the result exactly one loop long.
    twice.resize(loopSamples * 2, 0.0f);
    return Samples(twice.begin() + static_cast<long>(loopSamples), twice.end());
}

// The order matters: the offset goes first so that the fades run towards the true centre, and
// scaling comes last because both earlier steps can change the peak. The sound's kind and loop
// flag must already be set.
void Finish(Sound& sound) {
    // Removing the mean keeps a loop's seam intact (unlike a high-pass starting from rest); the
    // edge fades then stop a one-shot's offset from clicking.
    double sum = 0.0;
    for (float v : sound.samples)
        sum += v;
    // An empty buffer divides by 1 instead of 0, giving a mean of 0. Samples of 0.2, 0.4 and 0.6
    // have a mean of 0.4 and become -0.2, 0 and 0.2.
    const auto mean = static_cast<float>(sum / std::max<std::size_t>(sound.samples.size(), 1));
    for (float& v : sound.samples)
        v -= mean;
    // Fading a loop's edges would make a dip in level at every repeat.
    if (!sound.loop) FadeEdges(sound.samples, 0.001f, 0.01f);
    const float peak = sound.kind == Kind::Effect ? 0.9f : (sound.kind == Kind::Music ? 0.75f : 0.3f);
    Normalize(sound.samples, peak);
}

namespace {

// Sustain is zero, so the decay decides how long the note is heard. Many callers pass the tone's
// own duration as the decay, which spreads the fade over the whole note.
Adsr Pluck(float decay, float release = 0.02f) {
    return {0.002f, decay, 0.0f, release};
}

Samples Jump() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 280,
              .freqEnd = 720,
              .duration = 0.14f,
              .env = {0.003f, 0.1f, 0.4f, 0.05f},
              .volume = 0.5f,
              .duty = 0.25f});
    return s;
}

// The blips start at 0.02 s and 0.09 s, and the first lasts until 0.14 s, so they overlap by 50 ms
// and join into one gesture. A change to one duration affects how the next layer meets it.
Samples WallJump() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.04f,
              .env = Pluck(0.04f),
              .volume = 0.5f,
              .lowpass = 900});
    Layer(s,
          {.wave = Wave::Square,
           .freq = 220,
           .freqEnd = 880,
           .duration = 0.12f,
           .env = {0.002f, 0.08f, 0.5f, 0.05f},
           .volume = 0.45f,
           .duty = 0.125f},
          0.02f);
    Layer(s,
          {.wave = Wave::Square,
           .freq = 440,
           .freqEnd = 1320,
           .duration = 0.08f,
           .env = Pluck(0.08f),
           .volume = 0.25f,
           .duty = 0.5f},
          0.09f);
    return s;
}

Samples Land() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.09f,
              .env = Pluck(0.09f, 0.03f),
              .volume = 0.7f,
              .lowpass = 1400,
              .lowpassEnd = 200});
    Layer(s, {.wave = Wave::Sine,
              .freq = 140,
              .freqEnd = 55,
              .duration = 0.1f,
              .env = Pluck(0.1f),
              .volume = 0.8f});
    return s;
}

// The noise filter opens while the sine falls, so the two move in opposite directions. The sine's
// 0.02 s attack and 0.16 s decay add up to its 0.18 s duration, bringing it to silence just as it
// ends.
Samples Dodge() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.22f,
              .env = {0.04f, 0.12f, 0.2f, 0.06f},
              .volume = 0.6f,
              .lowpass = 600,
              .lowpassEnd = 5000});
    Layer(s, {.wave = Wave::Sine,
              .freq = 700,
              .freqEnd = 260,
              .duration = 0.18f,
              .env = {0.02f, 0.16f, 0.0f, 0.02f},
              .volume = 0.35f});
    return s;
}

Samples Stagger() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.12f,
              .env = Pluck(0.12f),
              .volume = 0.8f,
              .lowpass = 700});
    Layer(s, {.wave = Wave::Sine,
              .freq = 110,
              .freqEnd = 45,
              .duration = 0.18f,
              .env = Pluck(0.18f),
              .volume = 0.9f});
    // Starts under the thud and runs to 0.31 s, well past the sine's end at 0.18 s, so the groan
    // is left exposed. At 14 Hz it wobbles about three and a half times.
    Layer(s,
          {.wave = Wave::Square,
           .freq = 160,
           .freqEnd = 90,
           .duration = 0.25f,
           .env = {0.01f, 0.2f, 0.2f, 0.05f},
           .volume = 0.25f,
           .duty = 0.3f,
           .vibratoHz = 14,
           .vibratoSemitones = 1.0f},
          0.06f);
    return s;
}

Samples Coin() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = MidiToHz(83),
              .duration = 0.07f,
              .env = {0.001f, 0.05f, 0.6f, 0.01f},
              .volume = 0.4f,
              .duty = 0.5f});
    // Five semitones above the first note, starting at 0.07 s, exactly where the first note's
    // duration ends. The two values must change together.
    Layer(s,
          {.wave = Wave::Square,
           .freq = MidiToHz(88),
           .duration = 0.2f,
           .env = {0.001f, 0.25f, 0.0f, 0.05f},
           .volume = 0.4f,
           .duty = 0.5f},
          0.07f);
    return s;
}

Samples PickupHeart() {
    Samples s;
    const int notes[] = {76, 81, 85};
    // Notes start every 0.08 s but last 0.09, 0.14 and 0.19 s, so each overlaps the next and the
    // last rings longest.
    for (int i = 0; i < 3; ++i)
        Layer(s,
              {.wave = Wave::Triangle,
               .freq = MidiToHz(notes[i]),
               .duration = 0.09f + i * 0.05f,
               .env = {0.005f, 0.1f, 0.6f, 0.12f},
               .volume = 0.6f,
               .vibratoHz = 6,
               .vibratoSemitones = 0.15f},
              i * 0.08f);
    Echo(s, 0.11f, 0.3f);
    return s;
}

Samples PickupDart() {
    Samples s;
    Layer(s, {.wave = Wave::Noise, .freq = 0, .duration = 0.01f, .env = Pluck(0.01f), .volume = 0.4f});
    // Pitches rise by equal steps in Hz, 2400, 2780 and 3160, rather than by musical intervals,
    // which keeps the clinks from sounding like a tune.
    for (int i = 0; i < 3; ++i)
        Layer(s,
              {.wave = Wave::Sine,
               .freq = 2400.0f + i * 380.0f,
               .duration = 0.08f,
               .env = Pluck(0.08f),
               .volume = 0.35f},
              i * 0.045f);
    Layer(s,
          {.wave = Wave::Square,
           .freq = 1200,
           .duration = 0.03f,
           .env = Pluck(0.03f),
           .volume = 0.15f,
           .duty = 0.5f},
          0.0f);
    return s;
}

Samples Click() {
    Samples s;
    Layer(s, {.wave = Wave::Square,
              .freq = 1100,
              .freqEnd = 700,
              .duration = 0.025f,
              .env = Pluck(0.025f, 0.005f),
              .volume = 0.5f,
              .duty = 0.5f});
    return s;
}

Samples Checkpoint() {
    Samples s;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Layer(s,
              {.wave = Wave::Triangle,
               .freq = MidiToHz(notes[i]),
               .duration = i == 3 ? 0.3f : 0.08f,
               .env = {0.003f, 0.08f, 0.6f, 0.15f},
               .volume = 0.6f},
              i * 0.08f);
    // Doubles the arpeggio's last note: same pitch, 84, and same start, 3 * 0.08 = 0.24 s.
    // Changing the note spacing means changing this start too.
    Layer(s,
          {.wave = Wave::Square,
           .freq = MidiToHz(84),
           .duration = 0.25f,
           .env = {0.003f, 0.2f, 0.3f, 0.15f},
           .volume = 0.15f,
           .duty = 0.25f},
          0.24f);
    Echo(s, 0.15f, 0.3f);
    return s;
}

// Swells in from nothing and lands on a bright chime: the hero gathering back into place.
Samples Respawn() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.9f,
              .env = {0.8f, 0.05f, 0.8f, 0.15f},
              .volume = 0.25f,
              .lowpass = 800,
              .lowpassEnd = 8000});
    Layer(s, {.wave = Wave::Sine,
              .freq = 110,
              .freqEnd = 880,
              .duration = 0.95f,
              .env = {0.7f, 0.1f, 0.8f, 0.1f},
              .volume = 0.45f,
              .vibratoHz = 11,
              .vibratoSemitones = 0.5f});
    // Enters at 0.95 s, the moment the sine sweep's duration ends. Note 93 is 1760 Hz, an octave
    // above the 880 Hz the sweep reaches, so the chime sounds like its arrival.
    Layer(s,
          {.wave = Wave::Triangle,
           .freq = MidiToHz(93),
           .duration = 0.05f,
           .env = {0.002f, 0.3f, 0.0f, 0.3f},
           .volume = 0.6f},
          0.95f);
    Echo(s, 0.12f, 0.35f);
    return s;
}

// A hum whose every component completes a whole number of cycles in the loop, plus clanks
// placed on an even grid, so the wrap point is inaudible.
Samples PlatformLoop() {
    const std::size_t loop = SecondsToSamples(1.0);
    Samples s = Steady({.wave = Wave::Saw, .freq = 55, .volume = 0.35f, .lowpass = 400}, loop);
    MixInto(s,
            Steady({.wave = Wave::Square, .freq = 110, .volume = 0.12f, .duty = 0.5f, .lowpass = 600}, loop),
            0);
    // Multiplying before dividing keeps the grid even when the length is not a multiple of four:
    // 10 samples would give 0, 2, 5 and 7. Each clank has its own seed, so they need not be
    // identical noise.
    for (int i = 0; i < 4; ++i) {
        MixInto(s,
                Render({.wave = Wave::Noise,
                        .freq = 3000,
                        .duration = 0.03f,
                        .env = Pluck(0.03f),
                        .volume = 0.25f,
                        .lowpass = 2500,
                        .seed = static_cast<std::uint32_t>(10 + i)}),
                loop * i / 4, 1.0f, true);
    }
    return s;
}

}  // namespace

std::vector<Sound> Effects() {
    std::vector<Sound> out;
    // Takes the samples by value and moves them into the record, avoiding a copy of the whole
    // buffer. Loop defaults to false, so a looping sound must ask for it or Finish will fade its
    // ends.
    auto add = [&](const char* name, const char* what, Samples s, bool loop = false) {
        out.push_back({name, Kind::Effect, loop, what, std::move(s)});
    };
    add("jump", "Hero jumps from the ground: a short rising square blip.", Jump());
    add("wall_jump", "Hero kicks off a wall: a scuff and a two-step rising blip.", WallJump());
    add("land", "Hero lands: a soft low thump with dust noise.", Land());
    add("dodge", "Hero dodges: a quick airy whoosh with a falling tone.", Dodge());
    add("stagger", "Hero lands hard and staggers: a heavy thud and a wobbling groan.", Stagger());
    add("coin", "Coin collected: the classic two-note high chime.", Coin());
    add("pickup_heart", "Heart collected: a warm rising three-note triangle arpeggio.", PickupHeart());
    add("pickup_dart", "Darts collected: bright metallic clinks.", PickupDart());
    add("click", "Menu button pressed: a tiny tick.", Click());
    add("checkpoint", "Checkpoint reached: a rising major arpeggio with echo.", Checkpoint());
    add("respawn", "Hero reappears at a checkpoint: a rising swell that lands on a bright chime.", Respawn());
    add("platform_loop", "Moving platform: a 1 s seamless mechanical hum with four clanks (loop it).",
        PlatformLoop(), true);
    // Iterates by reference because Finish edits the samples in place.
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
