/*
 * Checks the synthesis building blocks on signals small enough to work out by hand: the envelope,
 * rendered waves, mixing, seams, echoes and normalising. Pitch is read by counting zero crossings,
 * and roughness by the RMS of the sample-to-sample step, so the tests need no stored reference
 * audio. Expected positions are given in samples, and delays are passed as a sample count divided
 * by kRate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sfxgen/filters.h"
#include "sfxgen/synth.h"

namespace sfxgen {
namespace {

// Serves as a pitch meter: a plain wave crosses zero twice per cycle, so crossings per second are
// twice the frequency. An end beyond the signal is cut to its size.
int ZeroCrossings(const Samples& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i)
        n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    return n;
}

// The usual distance between neighbouring samples, against which a jump at a loop's seam is
// judged. Needs at least two samples.
float StepRms(const Samples& s) {
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return static_cast<float>(std::sqrt(sum / (s.size() - 1)));
}

TEST(Adsr, FollowsItsFourStages) {
    const Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, held, level;
    };
    // Attack takes 0.1 s to reach 1, decay 0.1 s to fall to 0.5, and release 0.2 s from the moment
    // the note is let go. At t = 0.15 the decay is half done: 0.75. At t = 1.1 half the release
    // has passed: 0.25. In the last row the attack had reached 0.5, and half a release later 0.25
    // is left; releasing from full level would give a jump.
    const Case cases[] = {{-0.1f, 1, 0},
                          {0, 1, 0},
                          {0.05f, 1, 0.5f},
                          {0.1f, 1, 1},
                          {0.15f, 1, 0.75f},
                          {0.5f, 1, 0.5f},
                          {1.1f, 1, 0.25f},
                          {1.2f, 1, 0},
                          {5, 1, 0},
                          // Released during the attack: the release starts from where the attack got to.
                          {0.05f, 0.05f, 0.5f},
                          {0.15f, 0.05f, 0.25f}};
    for (const Case& c : cases)
        EXPECT_NEAR(env.At(c.t, c.held), c.level, 1e-4f) << "t=" << c.t << " held=" << c.held;
}

TEST(Render, LengthLevelAndPitchAreAsAsked) {
    for (Wave wave : {Wave::Square, Wave::Triangle, Wave::Saw, Wave::Sine}) {
        const Samples s =
            Render({.wave = wave, .freq = 441, .duration = 1.0f, .env = {0, 0, 1, 0.1f}, .volume = 0.5f});
        // The release is added to the duration: 1.0 s held plus 0.1 s.
        ASSERT_EQ(s.size(), SecondsToSamples(1.1));
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        // The peak may exceed the asked volume by up to 30 percent, here 0.65 for 0.5.
        EXPECT_LE(peak, 0.5f * 1.3f) << static_cast<int>(wave);
        EXPECT_GT(peak, 0.4f) << static_cast<int>(wave);
        // 441 Hz crosses zero 882 times a second.
        EXPECT_NEAR(ZeroCrossings(s, 0, kRate), 882, 6) << static_cast<int>(wave);
    }
}

TEST(Render, PulseWavesCarryNoOffset) {
    const Samples s = Render({.wave = Wave::Square,
                              .freq = 441,
                              .duration = 1.0f,
                              .env = {0, 0, 1, 0},
                              .volume = 1.0f,
                              .duty = 0.125f});
    double mean = 0;
    for (float v : s)
        mean += v;
    EXPECT_NEAR(mean / s.size(), 0.0, 0.01);
}

TEST(Render, SweepsMovePitchFromStartToEnd) {
    const Samples s = Render({.wave = Wave::Sine,
                              .freq = 200,
                              .freqEnd = 800,
                              .duration = 1.0f,
                              .env = {0, 0, 1, 0},
                              .volume = 1});
    // Each count covers a tenth of a second in which the pitch keeps moving, so the ratio stays
    // below 800 / 200 = 4. A linear sweep would average 230 Hz and 770 Hz there, a ratio of about
    // 3.35.
    const int early = ZeroCrossings(s, 0, kRate / 10);
    const int late = ZeroCrossings(s, kRate * 9 / 10, kRate);
    EXPECT_NEAR(static_cast<double>(late) / early, 3.5, 0.4);
}

// Rendering the same tone twice must match exactly, so no generator state may survive from one
// call to the next.
TEST(Render, NoiseDependsOnlyOnItsSeed) {
    const Tone a{.wave = Wave::Noise, .freq = 0, .duration = 0.1f, .seed = 5};
    Tone b = a;
    b.seed = 6;
    EXPECT_EQ(Render(a), Render(a));
    EXPECT_NE(Render(a), Render(b));
}

TEST(Mixing, WrapCarriesTheTailToTheHeadAndGrowExtends) {
    Samples loop(10, 0.0f);
    // Four samples placed at 8 in a loop of ten fall on 8, 9, 0 and 1.
    MixInto(loop, Samples(4, 1.0f), 8, 0.5f, true);
    EXPECT_EQ(loop, (Samples{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f}));
    Samples oneShot(10, 0.0f);
    MixInto(oneShot, Samples(4, 1.0f), 8, 1.0f, false);
    EXPECT_EQ(oneShot[0], 0.0f) << "without wrap the overflow is dropped";
    // Growing makes room for the overflow: 8 + 4 = 12 samples.
    MixGrow(oneShot, Samples(4, 1.0f), 8);
    EXPECT_EQ(oneShot.size(), 12u);
    EXPECT_EQ(oneShot[11], 1.0f);
}

TEST(Filters, MakeSeamlessRemovesTheCutOfAFilteredNoiseBed) {
    Rng rng(42);
    LowPass lp;
    // The bed is rendered longer than the loop by the length of the fade. MakeSeamless() uses up
    // that surplus, which is why the size afterwards is exactly loop.
    const std::size_t loop = SecondsToSamples(1.0);
    const std::size_t fade = SecondsToSamples(0.2);
    Samples s(loop + fade);
    for (float& v : s)
        v = lp.Step(rng.Bipolar(), 200.0f);
    // Cut naively, this bed jumps at the wrap by many times its usual sample-to-sample step.
    Samples naive(s.begin(), s.begin() + static_cast<long>(loop));
    const float naiveJump = std::fabs(naive.back() - naive.front());
    // Guards the premise: if this seed happened to give ends that meet, the check after
    // MakeSeamless() would prove nothing.
    EXPECT_GT(naiveJump, 10 * StepRms(naive));
    MakeSeamless(s, fade);
    ASSERT_EQ(s.size(), loop);
    EXPECT_LT(std::fabs(s.back() - s.front()), 4 * StepRms(s));
}

TEST(Filters, EchoLoopWrapsAndEchoGrows) {
    Samples loop(1000, 0.0f);
    loop[990] = 1.0f;
    // A delay of 20 samples sends the impulse at 990 to 1010, which is 10 after the wrap, and the
    // next repeat to 30 at half the level again.
    EchoLoop(loop, 20.0f / kRate, 0.5f);
    ASSERT_EQ(loop.size(), 1000u);
    EXPECT_NEAR(loop[10], 0.5f, 1e-6f) << "the first repeat lands past the end, at the head";
    EXPECT_NEAR(loop[30], 0.25f, 1e-6f);
    Samples shot(10, 0.0f);
    shot[0] = 1.0f;
    Echo(shot, 10.0f / kRate, 0.5f);
    ASSERT_GT(shot.size(), 60u);
    EXPECT_NEAR(shot[10], 0.5f, 1e-6f);
    // Sample 60 holds the sixth repeat, 0.5 to the sixth power = 0.015625, so the buffer must have
    // grown well past its ten samples.
    EXPECT_NEAR(shot[60], 0.5f * 0.5f * 0.5f * 0.5f * 0.5f * 0.5f, 1e-6f);
}

// The gain is 0.8 / 0.4 = 2 and applies to all samples, so 0.1 becomes 0.2 and the sign is kept.
// Silence has a peak of 0 and no usable gain, so it must come back unchanged.
TEST(Filters, NormalizeScalesToPeakAndLeavesSilenceAlone) {
    Samples s{0.1f, -0.4f, 0.2f};
    Normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(s[1], -0.8f);
    EXPECT_FLOAT_EQ(s[0], 0.2f);
    Samples quiet(5, 0.0f);
    Normalize(quiet, 0.8f);
    EXPECT_EQ(quiet, Samples(5, 0.0f));
}

}  // namespace
}  // namespace sfxgen
