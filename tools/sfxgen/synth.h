#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

/// Every sound is mono at this rate (samples per second): plenty for game effects and music at
/// placeholder quality, at half the size of 44.1 kHz.
inline constexpr int kRate = 22050;

using Samples = std::vector<float>;  // mono, nominally in [-1, 1]

[[nodiscard]] constexpr std::size_t SecondsToSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
[[nodiscard]] float MidiToHz(float note);

/// Small deterministic generator (xorshift32): the same seed gives the same sound on every
/// platform, which std::uniform_*_distribution does not promise.
class Rng final {
public:
    explicit Rng(std::uint32_t seed) : m_state(seed == 0 ? 0x9e3779b9U : seed) {}
    [[nodiscard]] std::uint32_t NextU32();
    /// Uniform in [0, 1).
    [[nodiscard]] float Uniform();
    /// Uniform in [lo, hi).
    [[nodiscard]] float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    /// Uniform in [-1, 1).
    [[nodiscard]] float Bipolar() { return Uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t m_state;
};

enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// Attack, decay and release in seconds; sustain as a level in [0, 1].
struct Adsr {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;

    /// Level at time t (seconds) of a note held for `held` seconds.
    [[nodiscard]] float At(float t, float held) const;
};

/// One synthesised note: an oscillator with a pitch sweep, vibrato, an envelope and a low-pass
/// whose cutoff sweeps too. Sweeps are exponential from start to end over `sweep` seconds
/// (the held duration when sweep <= 0).
struct Tone {
    Wave wave = Wave::Square;
    float freq = 440.0f;    // Hz at the start; for noise, the sample-and-hold rate (0 = white)
    float freqEnd = 0.0f;   // Hz at the end of the sweep; 0 = no sweep
    float sweep = 0.0f;     // seconds
    float duration = 0.2f;  // seconds held before the release
    Adsr env{};
    float volume = 0.5f;
    float duty = 0.5f;  // square only, fraction of the period that is high
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float lowpass = 0.0f;     // cutoff Hz at the start, 0 = open
    float lowpassEnd = 0.0f;  // cutoff Hz at the end of the note, 0 = same as lowpass
    std::uint32_t seed = 1;   // noise only
};

/// Renders a tone: duration + release seconds long.
[[nodiscard]] Samples Render(const Tone& tone);

/// Adds src × gain into dst from `offset` on. Past the end of dst, samples wrap to the start when
/// `wrap` is set (loops: a note ringing over the loop point continues at its head, so the loop is
/// seamless) and are dropped otherwise.
void MixInto(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f, bool wrap = false);

/// Same as MixInto but grows dst when src runs past its end.
void MixGrow(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f);

/// Scales so the loudest sample has magnitude `peak` (silence stays silence).
void Normalize(Samples& s, float peak);

}  // namespace sfxgen
