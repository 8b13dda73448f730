#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "sfxgen/synth.h"

namespace sfxgen {

/// 16-bit PCM mono RIFF/WAVE bytes at `rate` samples per second. Samples outside [-1, 1] are
/// clipped rather than wrapped.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(const Samples& samples, int rate = kRate);

/// Writes EncodeWav(samples) to path; throws std::runtime_error naming the file on failure.
void WriteWav(const std::filesystem::path& path, const Samples& samples, int rate = kRate);

}  // namespace sfxgen
