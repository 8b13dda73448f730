/*
 * Filters, echoes and edge treatment that work in place on sample buffers. The two filter classes
 * carry their state from one Step to the next, so one object serves one continuous signal, fed in
 * order; the whole-buffer helpers make a new one per call. One-shots use Echo, which lengthens the
 * buffer, while loops use EchoLoop, which keeps the length.
 */
#include "sfxgen/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

float OnePoleCoefficient(float cutoffHz) {
    // The clamp keeps the coefficient between 0 and 1 (about 0.94 at the upper limit), so a stage
    // moves towards its input and never overshoots it.
    const float c = std::clamp(cutoffHz, 1.0f, kRate * 0.45f);
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * c / kRate);
}

}  // namespace

float LowPass::Step(float x, float cutoffHz) {
    const float k = OnePoleCoefficient(cutoffHz);
    m_a += k * (x - m_a);
    m_b += k * (m_a - m_b);
    return m_b;
}

float HighPass::Step(float x, float cutoffHz) {
    const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * std::max(cutoffHz, 1.0f));
    const float dt = 1.0f / kRate;
    const float alpha = rc / (rc + dt);
    // Needs the previous input, so m_prevIn is updated only afterwards. A constant input adds
    // nothing and the output decays to zero.
    m_prevOut = alpha * (m_prevOut + x - m_prevIn);
    m_prevIn = x;
    return m_prevOut;
}

void LowPassAll(Samples& s, float cutoffHz) {
    LowPass f;
    for (float& v : s)
        v = f.Step(v, cutoffHz);
}

void HighPassAll(Samples& s, float cutoffHz) {
    HighPass f;
    for (float& v : s)
        v = f.Step(v, cutoffHz);
}

void Echo(Samples& s, float delay, float feedback) {
    const std::size_t d = std::max<std::size_t>(SecondsToSamples(delay), 1);
    // A feedback of 1 or more would never fall below 0.01 and the count below would not end.
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    std::size_t repeats = 0;
    // With feedback 0.3 the gains are 0.3, 0.09 and 0.027, so three repeats are added.
    for (float g = feedback; g > 0.01f; g *= feedback)
        ++repeats;
    const std::size_t dry = s.size();
    s.resize(dry + d * repeats, 0.0f);
    // Runs forwards so that s[i - d] already holds earlier echoes; one pass yields them all.
    for (std::size_t i = d; i < s.size(); ++i)
        s[i] += s[i - d] * feedback;
}

void EchoLoop(Samples& s, float delay, float feedback) {
    if (s.empty()) return;
    const std::size_t d = std::max<std::size_t>(SecondsToSamples(delay), 1);
    feedback = std::clamp(feedback, 0.0f, 0.95f);
    // Repeats are taken from this copy; reading s would echo the echoes again.
    const Samples dry = s;
    float g = feedback;
    for (std::size_t k = 1; g > 0.01f; ++k, g *= feedback) {
        const std::size_t shift = (d * k) % s.size();
        for (std::size_t i = 0; i < s.size(); ++i)
            s[(i + shift) % s.size()] += dry[i] * g;
    }
}

void MakeSeamless(Samples& s, std::size_t fade) {
    // Too short a buffer is left untouched, extra tail included.
    if (fade == 0 || s.size() <= fade * 2) return;
    const std::size_t loop = s.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal-power weights keep the level steady through the blend of two unrelated signals.
        const float w = static_cast<float>(i) / fade;
        const float head = std::sin(w * std::numbers::pi_v<float> * 0.5f);
        const float tail = std::cos(w * std::numbers::pi_v<float> * 0.5f);
        // At i = 0 this is purely s[loop], the sample that followed the new last one.
        s[i] = s[i] * head + s[loop + i] * tail;
    }
    s.resize(loop);
}

void FadeEdges(Samples& s, float fadeIn, float fadeOut) {
    const std::size_t in = std::min(SecondsToSamples(fadeIn), s.size());
    const std::size_t out = std::min(SecondsToSamples(fadeOut), s.size());
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace sfxgen
