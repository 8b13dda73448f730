/*
 * Encodes short sample lists to WAV in memory and reads the bytes back at fixed offsets, first the
 * 44-byte header and then the samples behind it. The readers put little-endian values together
 * byte by byte, so the result does not depend on the machine's own byte order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "sfxgen/wav.h"

namespace sfxgen {
namespace {

// The top byte is widened to unsigned first; as a plain int, a value of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::int16_t Sample(const std::vector<std::uint8_t>& b, std::size_t i) {
    return static_cast<std::int16_t>(Read16(b, 44 + i * 2));
}

TEST(Wav, HeaderDescribesSixteenBitMonoPcm) {
    const auto b = EncodeWav(Samples(100, 0.0f), 22050);
    ASSERT_EQ(b.size(), 44u + 200u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own eight leading bytes: 244 - 8 = 236.
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Read32(b, 16), 16u);
    EXPECT_EQ(Read16(b, 20), 1) << "PCM";
    EXPECT_EQ(Read16(b, 22), 1) << "mono";
    EXPECT_EQ(Read32(b, 24), 22050u);
    EXPECT_EQ(Read32(b, 28), 44100u) << "bytes per second";
    EXPECT_EQ(Read16(b, 32), 2) << "block align";
    EXPECT_EQ(Read16(b, 34), 16) << "bits";
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(b, 40), 200u);
}

TEST(Wav, SamplesAreScaledClippedAndNeverGarbage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto b = EncodeWav({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, nan, inf});
    // Full scale is 32767 on both sides, and 0.5 * 32767 = 16383.5 rounds to 16384. Finite values
    // beyond 1 are clipped, but NaN and infinity become silence.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 0};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(Sample(b, i), expected[i]) << "sample " << i;
}

}  // namespace
}  // namespace sfxgen
