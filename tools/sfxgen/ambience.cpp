/*
 * Synthesises eight background loops of five seconds. All but the shore start from NoiseBed,
 * seeded noise through a moving low-pass filter; most then gain short events from Scatter or a
 * separately built layer. Anything periodic has to fit the loop a whole number of times, and
 * events that run past the end wrap to the start, so that playback can repeat without a click.
 * AmbienceLoops gathers the results and passes each through Finish.
 */
#include <cmath>
#include <numbers>

#include "sfxgen/filters.h"
#include "sfxgen/sounds.h"

namespace sfxgen {

namespace {

constexpr double kSeconds = 5.0;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
const std::size_t kLoop = SecondsToSamples(kSeconds);
// Extra half second rendered beyond the loop, which MakeSeamless needs as material for the
// cross-fade.
const std::size_t kFade = SecondsToSamples(0.5);

// Slow swells complete whole cycles per loop, so they line up at the wrap like everything else.
float Lfo(std::size_t i, int cyclesPerLoop, float phase = 0.0f) {
    // The result runs from 0 to 1. cyclesPerLoop is an int because a fraction would leave a step
    // at the wrap; 2 gives one swell every 2.5 seconds.
    return 0.5f + 0.5f * std::sin(kTau * cyclesPerLoop * static_cast<float>(i) / kLoop + phase);
}

// Filtered noise bed rendered past the loop and cross-faded back into its head.
Samples NoiseBed(std::uint32_t seed, float cutoffLow, float cutoffHigh, int swells, float highpass = 0.0f) {
    Rng rng(seed);
    LowPass lp;
    HighPass hp;
    Samples s(kLoop + kFade);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The modulo gives the tail the same swell values as the head it is blended with, so
        // cutoff and level agree throughout the cross-fade.
        const float mod = Lfo(i % kLoop, swells);
        // The swell drives brightness here and loudness below, so both rise together. For Wind the
        // cutoff is 200 at the bottom, 550 halfway and 900 at the top, while the level goes from
        // 0.6 to 1.
        float v = lp.Step(rng.Bipolar(), cutoffLow + (cutoffHigh - cutoffLow) * mod);
        if (highpass > 0.0f) v = hp.Step(v, highpass);
        s[i] = v * (0.6f + 0.4f * mod);
    }
    MakeSeamless(s, kFade);
    return s;
}

// Scatters short events at seeded random times; events near the end ring over into the start.
template <typename MakeEvent>
void Scatter(Samples& s, std::uint32_t seed, int count, float gain, MakeEvent make) {
    // The same generator supplies the times, the gains and whatever make draws. One more draw
    // inside an event therefore changes all the events after it.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(rng.Uniform() * static_cast<float>(kLoop));
        MixInto(s, make(rng), at, gain * rng.Range(0.5f, 1.0f), true);
    }
}

Samples Wind() {
    return NoiseBed(101, 200, 900, 2);
}

Samples Water() {
    Samples s = NoiseBed(202, 1200, 2500, 5, 300);
    // Forty blips over five seconds average eight a second. The pitch rises by 1.8 within a blip,
    // for example from 500 to 900 Hz, which sounds like a bubble.
    Scatter(s, 203, 40, 0.5f, [](Rng& r) {
        const float f = r.Range(500, 1300);
        return Render({.wave = Wave::Sine,
                       .freq = f,
                       .freqEnd = f * 1.8f,
                       .duration = 0.03f,
                       .env = {0.003f, 0.03f, 0.0f, 0.01f},
                       .volume = 0.5f});
    });
    return s;
}

Samples CaveDrips() {
    Samples s = NoiseBed(303, 80, 160, 1);
    for (float& v : s)
        v *= 0.6f;
    // The drips get their own buffer so that the echo applies to them and not to the rumble. They
    // are mixed in only after EchoLoop has run.
    Samples drips(kLoop, 0.0f);
    Scatter(drips, 304, 6, 1.0f, [](Rng& r) {
        const float f = r.Range(900, 1700);
        return Render({.wave = Wave::Sine,
                       .freq = f * 1.5f,
                       .freqEnd = f,
                       .duration = 0.06f,
                       .env = {0.001f, 0.06f, 0.0f, 0.02f},
                       .volume = 0.8f});
    });
    EchoLoop(drips, 0.23f, 0.45f);
    MixInto(s, drips, 0);
    return s;
}

Samples Forest() {
    Samples s = NoiseBed(404, 300, 1200, 1);
    for (float& v : s)
        v *= 0.5f;
    Scatter(s, 405, 7, 0.9f, [](Rng& r) {
        // A bird call: two or three quick chirps falling in pitch.
        Samples call;
        const float f = r.Range(2500, 4200);
        // The remainder is 0 or 1, giving two or three chirps. They start 0.09 seconds apart and
        // last 0.05, so a short gap separates them.
        const int chirps = 2 + static_cast<int>(r.NextU32() % 2);
        for (int c = 0; c < chirps; ++c)
            Layer(call,
                  {.wave = Wave::Sine,
                   .freq = f * 1.2f,
                   .freqEnd = f * 0.8f,
                   .duration = 0.05f,
                   .env = {0.005f, 0.05f, 0.0f, 0.01f},
                   .volume = 0.4f,
                   .vibratoHz = 40,
                   .vibratoSemitones = 1},
                  c * 0.09f);
        return call;
    });
    return s;
}

Samples Fire() {
    Samples s = NoiseBed(505, 250, 500, 3);
    // The length, filter and seed are drawn in the order the fields are listed, and a fresh seed
    // gives each crackle its own noise.
    Scatter(s, 506, 70, 0.9f, [](Rng& r) {
        return Render({.wave = Wave::Noise,
                       .freq = 0,
                       .duration = r.Range(0.002f, 0.012f),
                       .env = {0.0f, 0.01f, 0.0f, 0.004f},
                       .volume = 0.8f,
                       .lowpass = r.Range(2000, 7000),
                       .seed = r.NextU32()});
    });
    return s;
}

Samples Night() {
    Samples s = NoiseBed(606, 150, 400, 1);
    for (float& v : s)
        v *= 0.4f;
    // Crickets: a high tone pulsed in short trains; 4400 Hz fits a whole number of cycles per loop.
    Samples chirp(kLoop, 0.0f);
    for (std::size_t i = 0; i < kLoop; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A train sounds for 0.35 seconds out of 1.25, which fits the loop exactly four times.
        const float train = std::fmod(t, 1.25f) < 0.35f ? 1.0f : 0.0f;
        // Thirty pulses a second make 150 per loop, again a whole number. Squaring the pulse below
        // narrows its peaks and deepens the gaps.
        const float pulse = 0.5f + 0.5f * std::sin(kTau * 30.0f * t);
        chirp[i] = std::sin(kTau * 4400.0f * t) * train * pulse * pulse * 0.25f;
    }
    LowPassAll(chirp, 8000);
    MixInto(s, chirp, 0);
    return s;
}

Samples Rain() {
    Samples s = NoiseBed(707, 3000, 5000, 2, 500);
    // About 24 drops a second, each only 4 milliseconds of noise, with a random cutoff so they do
    // not all sound alike.
    Scatter(s, 708, 120, 0.6f, [](Rng& r) {
        return Render({.wave = Wave::Noise,
                       .freq = 0,
                       .duration = 0.004f,
                       .env = {0.0f, 0.004f, 0.0f, 0.003f},
                       .volume = 0.7f,
                       .lowpass = r.Range(3000, 9000),
                       .seed = r.NextU32()});
    });
    return s;
}

Samples Waves() {
    Rng rng(808);
    LowPass lp;
    Samples s(kLoop + kFade);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A phase of -1.5 puts the start of the loop almost exactly at the quietest point between
        // two waves.
        const float swell = Lfo(i % kLoop, 2, -1.5f);
        // Squaring keeps the sound low for longer and makes the crest stand out: a swell of 0.5
        // becomes 0.25, giving a cutoff of 500 and a level of 0.4.
        const float shaped = swell * swell;
        s[i] = lp.Step(rng.Bipolar(), 150 + 1400 * shaped) * (0.2f + 0.8f * shaped);
    }
    MakeSeamless(s, kFade);
    return s;
}

}  // namespace

std::vector<Sound> AmbienceLoops() {
    std::vector<Sound> out;
    auto add = [&](const char* name, const char* what, Samples s) {
        out.push_back({name, Kind::Ambience, true, what, std::move(s)});
    };
    add("ambience_0", "Wind: soft low noise that swells twice per loop.", Wind());
    add("ambience_1", "Stream: running water hiss with bubbling blips.", Water());
    add("ambience_2", "Cave: deep rumble with echoing drips.", CaveDrips());
    add("ambience_3", "Forest: a light breeze with bird calls.", Forest());
    add("ambience_4", "Fire: a warm roar with crackles.", Fire());
    add("ambience_5", "Night: crickets over a faint hum.", Night());
    add("ambience_6", "Rain: steady patter of drops.", Rain());
    add("ambience_7", "Shore: slow waves washing in and out.", Waves());
    for (Sound& s : out)
        Finish(s);
    return out;
}

}  // namespace sfxgen
