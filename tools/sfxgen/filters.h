#pragma once

#include <cstddef>

#include "sfxgen/synth.h"

namespace sfxgen {

/// Two cascaded one-pole low-pass stages (12 dB per octave), cutoff in Hz per call.
class LowPass final {
public:
    [[nodiscard]] float Step(float x, float cutoffHz);

private:
    float m_a = 0.0f;
    float m_b = 0.0f;
};

/// One-pole high-pass, cutoff in Hz.
class HighPass final {
public:
    [[nodiscard]] float Step(float x, float cutoffHz);

private:
    float m_prevIn = 0.0f;
    float m_prevOut = 0.0f;
};

/// In-place low-pass of a whole buffer at a fixed cutoff (Hz).
void LowPassAll(Samples& s, float cutoffHz);
/// In-place high-pass of a whole buffer at a fixed cutoff (Hz).
void HighPassAll(Samples& s, float cutoffHz);

/// Echo of a one-shot: repeats every `delay` seconds, each `feedback` times the last, growing the
/// buffer until the echoes fall below 1 %.
void Echo(Samples& s, float delay, float feedback);
/// Echo of a loop: the repeats wrap around, as they would when the loop plays on and on.
void EchoLoop(Samples& s, float delay, float feedback);

/// Turns `s` (loop length plus `fade` extra samples) into a loop of length s.size() - fade whose
/// end runs straight into its start: the extra tail is cross-faded into the head.
void MakeSeamless(Samples& s, std::size_t fade);

/// Short fade-in and fade-out (seconds) so one-shots start and stop without a click.
void FadeEdges(Samples& s, float fadeIn, float fadeOut);

}  // namespace sfxgen
