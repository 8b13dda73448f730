/*
 * Packs float samples into a 44-byte WAV header plus 16-bit data, emitted low byte first so that
 * the machine's byte order does not matter, and saves the result to disk.
 */
#include "sfxgen/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace sfxgen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Samples& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag before it and the field itself, 8 bytes: 100 samples make 200
    // data bytes, 236 here and 244 in all.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float v : samples) {
        // NaN and infinities become silence; clamp would pass NaN through, and it has no integer
        // value.
        const float clipped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        const auto pcm = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(pcm));
    }
    return out;
}

void WriteWav(const std::filesystem::path& path, const Samples& samples, int rate) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, rate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also shows up here, since writing to such a stream leaves it in a failed
    // state.
    if (!file) throw std::runtime_error(path.string() + ": cannot write file");
}

}  // namespace sfxgen
