/*
 * Walks the chunks of a RIFF/WAVE stream until it reaches the sample data, and works out the
 * clip's length from the data chunk's size without reading a sample. The path overload only opens
 * the file and hands it to the stream overload, which does the parsing. The fmt chunk has to come
 * before the data chunk, because its block size turns bytes into frames. Failures leave through
 * Fail, with a message and a byte offset.
 */
#include <array>
#include <cstring>
#include <fstream>

#include "platform/audio/clip_header.h"

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from little-endian bytes whatever the host's byte order: 44 AC 00 00 (hex)
// gives 44100. Each byte is widened first, so the shift by 24 cannot reach an int's sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

ClipHeaderResult Fail(std::string message, std::int64_t offset) {
    ClipHeaderResult r;
    r.error = std::move(message);
    r.offset = offset;
    return r;
}

bool ReadExactly(std::istream& in, std::uint8_t* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

// Unprintable bytes become '?' so the id can go into an error message. Space is kept, which the
// comparison with "fmt " needs.
std::string FourCc(const std::uint8_t* p) {
    std::string s(reinterpret_cast<const char*>(p), 4);
    for (char& c : s) {
        if (c < 32 || c > 126) c = '?';
    }
    return s;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Validates a fmt chunk body; an empty string means it is usable.
std::string CheckFormat(const Format& f) {
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        return "sample format " + std::to_string(f.tag) + " is compressed or unknown; save the file as PCM";
    if (f.channels < 1 || f.channels > 8)
        return "has " + std::to_string(f.channels) + " channels; 1 to 8 are supported";
    if (f.sampleRate < 1000 || f.sampleRate > 384000)
        return "sample rate " + std::to_string(f.sampleRate) + " Hz is out of range";
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.tag == kFormatPcm && !pcmBits) || (f.tag == kFormatFloat && !floatBits))
        return std::to_string(f.bits) + " bits per sample is not supported";
    // Two channels of 16 bits need 2 * (16 / 8) = 4 bytes. Channels and bits have passed their
    // checks by now, so a block size that matches is never 0, and ReadWavHeader can divide by it.
    if (f.blockAlign != f.channels * (f.bits / 8))
        return "block size " + std::to_string(f.blockAlign) + " does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    return {};
}

}  // namespace

ClipHeaderResult ReadWavHeader(std::istream& in) {
    std::array<std::uint8_t, 12> riff{};
    if (!ReadExactly(in, riff.data(), riff.size())) return Fail("too short to be a WAV file", 0);
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF/WAVE file", 0);

    // Finds the file's size, then returns to just after the 12-byte RIFF header, where the first
    // chunk starts.
    in.seekg(0, std::ios::end);
    const std::int64_t end = static_cast<std::int64_t>(in.tellg());
    in.seekg(12, std::ios::beg);
    if (!in || end < 12) return Fail("cannot be read", -1);

    std::int64_t offset = 12;
    Format format;
    bool haveFormat = false;
    for (;;) {
        std::array<std::uint8_t, 8> head{};
        if (!ReadExactly(in, head.data(), head.size()))
            return Fail(haveFormat ? "no data chunk" : "no fmt chunk", offset);
        const std::string id = FourCc(head.data());
        const std::uint32_t size = U32(head.data() + 4);
        const std::int64_t body = offset + 8;

        if (id == "fmt ") {
            if (size < 16) return Fail("fmt chunk is " + std::to_string(size) + " bytes, needs 16", offset);
            std::array<std::uint8_t, 40> f{};
            // Reads at most the 40 bytes that are used; whatever is left of a longer chunk is
            // skipped below.
            const std::size_t want = size < f.size() ? size : f.size();
            if (!ReadExactly(in, f.data(), want)) return Fail("fmt chunk is cut short", body);
            format.tag = U16(f.data());
            format.channels = U16(f.data() + 2);
            format.sampleRate = static_cast<int>(U32(f.data() + 4));
            format.blockAlign = U16(f.data() + 12);
            format.bits = U16(f.data() + 14);
            if (format.tag == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (size < 40)
                    return Fail("extensible fmt chunk is " + std::to_string(size) + " bytes, needs 40",
                                offset);
                // Replaces the extensible tag before CheckFormat runs, which accepts only the PCM
                // and float tags.
                format.tag = U16(f.data() + 24);
            }
            if (std::string bad = CheckFormat(format); !bad.empty()) return Fail(std::move(bad), body);
            haveFormat = true;
            // Chunks are padded to an even length. A size of 17 is read whole, so size - want is 0
            // and one pad byte is skipped.
            in.seekg(static_cast<std::streamoff>(size - want + (size & 1u)), std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) return Fail("data chunk comes before the fmt chunk", offset);
            // How much is really there: writers that stream set the size to 0 or 0xFFFFFFFF.
            const std::int64_t present = end > body ? end - body : 0;
            // Held in 64 bits, so a size of 0xFFFFFFFF stays positive and is cut to what is
            // present.
            std::int64_t bytes = size;
            ClipHeaderResult r;
            if (bytes > present) {
                r.warning = "data chunk says " + std::to_string(size) + " bytes but " +
                            std::to_string(present) + " are present (the file is cut short)";
                bytes = present;
            }
            r.ok = true;
            r.offset = body;
            r.header.sampleRate = format.sampleRate;
            r.header.channels = format.channels;
            // Whole frames only: 1002 bytes in blocks of 4 give 250 frames, and the last 2 bytes
            // are dropped.
            r.header.frames =
                static_cast<std::uint64_t>(bytes) / static_cast<std::uint64_t>(format.blockAlign);
            return r;
        } else {
            if (body + size > end) return Fail("chunk \"" + id + "\" runs past the end of the file", offset);
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
        // Keeps `offset` in step with the stream's position after the seeks above: a 16-byte chunk
        // at 12 has its body at 20 and the next chunk at 36.
        offset = body + size + (size & 1u);
        if (offset >= end) return Fail(haveFormat ? "no data chunk" : "no fmt chunk", offset);
    }
}

// Binary mode keeps newline translation from altering bytes and shifting offsets.
ClipHeaderResult ReadWavHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot be opened", -1);
    return ReadWavHeader(in);
}

}  // namespace platform
