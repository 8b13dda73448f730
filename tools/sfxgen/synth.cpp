/*
 * Turns Tone descriptions into sample buffers and combines those buffers. Render advances a phase
 * from 0 to 1 once per cycle, shapes it into a wave, then applies the optional low-pass, the
 * envelope and the volume. MixInto and MixGrow add such a buffer into another, and Normalize
 * rescales one to a chosen peak.
 */
#include "sfxgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxgen/filters.h"

namespace sfxgen {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Band-limited step correction: removes most of the aliasing of naive square and saw waves.
float PolyBlep(float t, float dt) {
    // t is the phase and dt its step per sample, so just the samples next to a jump are bent. For
    // dt 0.1 the result is -0.25 at phase 0.05 and 0.25 at 0.95.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Sweep(float from, float to, float t) {
    // An end of zero means no sweep, and returning early also keeps the ratio valid. Halfway from
    // 400 to 100 gives 200, an even glide in pitch rather than in Hz.
    if (to <= 0.0f || from <= 0.0f) return from;
    return from * std::pow(to / from, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A zero state would stay zero, which is why the constructor replaces a zero seed.
std::uint32_t Rng::NextU32() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

float Rng::Uniform() {
    // Keeps 24 bits, which a float holds exactly, so the largest result stays below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Adsr::At(float t, float held) const {
    auto level = [&](float u) {
        if (u < attack) return attack > 0.0f ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return level(t);
    const float r = t - held;
    if (r >= release) return 0.0f;
    // Fades from the level reached at release, so a note let go during its attack does not jump.
    return level(held) * (1.0f - r / release);
}

Samples Render(const Tone& tone) {
    const std::size_t count = SecondsToSamples(tone.duration + tone.env.release);
    Samples out(count, 0.0f);
    const float sweepTime = tone.sweep > 0.0f ? tone.sweep : tone.duration;
    Rng rng(tone.seed);
    float phase = 0.0f;
    float held = rng.Bipolar();
    LowPass filter;
    const float total = std::max(tone.duration + tone.env.release, 1e-4f);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float f = Sweep(tone.freq, tone.freqEnd, t / sweepTime);
        if (tone.vibratoHz > 0.0f)
            f *= std::pow(2.0f, tone.vibratoSemitones / 12.0f * std::sin(kTau * tone.vibratoHz * t));
        // Capping at half a cycle per sample lets the single subtraction below keep phase under 1.
        const float dt = std::min(f / kRate, 0.5f);
        float v = 0.0f;
        switch (tone.wave) {
            // At duty 0.125 the plain pulse averages -0.75, so its levels become 1.75 and -0.25.
            case Wave::Square:
                // Centred on zero: a narrow pulse otherwise carries a large constant offset.
                v = (phase < tone.duty ? 1.0f : -1.0f) + PolyBlep(phase, dt) -
                    PolyBlep(std::fmod(phase + 1.0f - tone.duty, 1.0f), dt) - (2.0f * tone.duty - 1.0f);
                break;
            case Wave::Triangle:
                v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
                break;
            case Wave::Sine:
                v = std::sin(kTau * phase);
                break;
            case Wave::Noise:
                if (tone.freq <= 0.0f || phase + dt >= 1.0f) held = rng.Bipolar();
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        if (tone.lowpass > 0.0f) {
            const float end = tone.lowpassEnd > 0.0f ? tone.lowpassEnd : tone.lowpass;
            v = filter.Step(v, Sweep(tone.lowpass, end, t / total));
        }
        out[i] = v * tone.env.At(t, tone.duration) * tone.volume;
    }
    return out;
}

void MixInto(Samples& dst, const Samples& src, std::size_t offset, float gain, bool wrap) {
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t j = offset + i;
        if (j >= dst.size()) {
            if (!wrap) return;
            // Modulo rather than one subtraction, as src may be long enough to wrap more than
            // once.
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

void MixGrow(Samples& dst, const Samples& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    MixInto(dst, src, offset, gain, false);
}

void Normalize(Samples& s, float peak) {
    float loudest = 0.0f;
    for (float v : s)
        loudest = std::max(loudest, std::fabs(v));
    // Leaves near-silence alone, where the gain would be huge or a division by zero.
    if (loudest < 1e-9f) return;
    const float k = peak / loudest;
    for (float& v : s)
        v *= k;
}

}  // namespace sfxgen
