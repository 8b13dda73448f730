#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

namespace platform {

/// What a sound file's header says, without decoding its samples.
struct ClipHeader {
    int sampleRate = 0;
    int channels = 0;
    /// Sample frames (one sample per channel each).
    std::uint64_t frames = 0;
    /// Seconds at the file's own rate.
    [[nodiscard]] float Length() const {
        return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames) / sampleRate) : 0.0f;
    }
};

/// The outcome of reading a header: `ok` with `header`, or `error` with the byte `offset` where
/// the problem is (-1 for the file as a whole). A `warning` may come with an ok header (a data
/// chunk cut short: the length is what is really there).
struct ClipHeaderResult {
    bool ok = false;
    ClipHeader header;
    std::string error;
    std::string warning;
    std::int64_t offset = -1;
};

/// Reads a RIFF/WAVE header from `in` (positioned at the file's start), skipping chunks it does
/// not need. Accepts PCM (8, 16, 24, 32 bit), IEEE float (32, 64 bit) and their extensible form.
[[nodiscard]] ClipHeaderResult ReadWavHeader(std::istream& in);
[[nodiscard]] ClipHeaderResult ReadWavHeader(const std::filesystem::path& file);
/// Reads an Ogg Vorbis file's headers and its last page for the length; nothing is decoded.
[[nodiscard]] ClipHeaderResult ReadOggHeader(const std::filesystem::path& file);

}  // namespace platform
