/*
 * Renders a Song into one loop buffer. Its length is fixed first from tempo and bars; each part is
 * then rendered to its own track, echoed and added to the mix, and the drum lines go on top.
 * Notes, echoes and drum hits that run past the end wrap to the start.
 */
#include "sfxgen/music.h"

#include "sfxgen/filters.h"
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

// At 120 bpm a quarter of a beat is 0.125 s, about 2756 samples. bpm must not be zero.
std::size_t BeatToSample(const Song& song, float beat) {
    return SecondsToSamples(beat * 60.0 / song.bpm);
}

Samples Kick() {
    Samples s;
    Layer(s, {.wave = Wave::Sine,
              .freq = 160,
              .freqEnd = 42,
              .sweep = 0.12f,
              .duration = 0.16f,
              .env = {0.001f, 0.16f, 0.0f, 0.03f},
              .volume = 1.0f});
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.006f,
              .env = {0.0f, 0.006f, 0.0f, 0.002f},
              .volume = 0.3f});
    return s;
}

Samples Snare() {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = 0.14f,
              .env = {0.001f, 0.13f, 0.0f, 0.03f},
              .volume = 0.7f,
              .lowpass = 7000,
              .seed = 3});
    // Filtered before the triangle is added: the high-pass thins the noise, and the 200 Hz body
    // would be lost if it came later.
    HighPassAll(s, 900);
    Layer(s, {.wave = Wave::Triangle,
              .freq = 200,
              .freqEnd = 160,
              .duration = 0.07f,
              .env = {0.001f, 0.07f, 0.0f, 0.02f},
              .volume = 0.5f});
    return s;
}

// The same recipe serves both hats: 0.03 s for the closed one, 0.16 s for the open one.
Samples Hat(float length, std::uint32_t seed) {
    Samples s;
    Layer(s, {.wave = Wave::Noise,
              .freq = 0,
              .duration = length,
              .env = {0.001f, length, 0.0f, 0.01f},
              .volume = 0.5f,
              .seed = seed});
    HighPassAll(s, 6000);
    return s;
}

void DrumLine(const Song& song, Samples& out, const std::string& line, const Samples& hit, float gain) {
    if (line.empty()) return;
    const int steps = song.bars * 16;
    for (int step = 0; step < steps; ++step) {
        // The modulo repeats a short line: with 16 characters, step 20 reads character 4. The
        // empty-line check above keeps it from dividing by zero.
        const char c = line[static_cast<std::size_t>(step) % line.size()];
        if (c != 'x' && c != 'o') continue;
        // The position is worked out from the step number each time, so rounding errors do not add
        // up over the song.
        MixInto(out, hit, BeatToSample(song, step * 0.25f), gain * (c == 'x' ? 1.0f : 0.45f), true);
    }
}

}  // namespace

std::size_t SongSamples(const Song& song) {
    return BeatToSample(song, song.bars * 4.0f);
}

Samples RenderSong(const Song& song) {
    const std::size_t length = SongSamples(song);
    Samples mix(length, 0.0f);
    const float beatSeconds = 60.0f / song.bpm;
    for (const Part& part : song.parts) {
        // A separate track per part, so that an echo repeats only this instrument.
        Samples track(length, 0.0f);
        const Instrument& in = part.instrument;
        for (const Note& n : part.notes) {
            const Tone tone{.wave = in.wave,
                            .freq = MidiToHz(n.midi),
                            .duration = n.length * beatSeconds * in.gate,
                            .env = in.env,
                            .volume = in.volume * n.velocity,
                            .duty = in.duty,
                            .vibratoHz = in.vibratoHz,
                            .vibratoSemitones = in.vibratoSemitones,
                            .lowpass = in.lowpass};
            MixInto(track, Render(tone), BeatToSample(song, n.beat), 1.0f, true);
        }
        // Must follow the last note, or later notes would get no echo.
        if (in.echoBeats > 0.0f) EchoLoop(track, in.echoBeats * beatSeconds, in.echoFeedback);
        MixInto(mix, track, 0);
    }
    const DrumLines& d = song.drums;
    DrumLine(song, mix, d.kick, Kick(), d.volume);
    DrumLine(song, mix, d.snare, Snare(), d.volume * 0.7f);
    DrumLine(song, mix, d.hat, Hat(0.03f, 5), d.volume * 0.35f);
    DrumLine(song, mix, d.openHat, Hat(0.16f, 6), d.volume * 0.3f);
    return mix;
}

}  // namespace sfxgen
