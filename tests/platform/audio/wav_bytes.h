#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace platform::testing {

/// Builds small RIFF files byte by byte, so a test can say exactly which chunk is wrong.
class WavBytes {
public:
    WavBytes& Text(std::string_view s) {
        m_bytes.append(s);
        return *this;
    }
    WavBytes& U16(std::uint32_t v) {
        m_bytes.push_back(static_cast<char>(v & 0xff));
        m_bytes.push_back(static_cast<char>((v >> 8) & 0xff));
        return *this;
    }
    WavBytes& U32(std::uint32_t v) { return U16(v & 0xffff).U16(v >> 16); }
    WavBytes& Zeros(std::size_t n) {
        m_bytes.append(n, '\0');
        return *this;
    }
    /// "RIFF" <size> "WAVE"; the size is patched by `Done`.
    WavBytes& Riff() { return Text("RIFF").U32(0).Text("WAVE"); }
    /// A 16-byte fmt chunk.
    WavBytes& Fmt(std::uint16_t tag, int channels, int rate, int bits) {
        const int block = channels * bits / 8;
        return Text("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * block).U16(block).U16(bits);
    }
    /// A data chunk that says `declared` bytes and holds `present` zero bytes.
    WavBytes& Data(std::uint32_t declared, std::size_t present) {
        return Text("data").U32(declared).Zeros(present);
    }
    WavBytes& Data(std::uint32_t bytes) { return Data(bytes, bytes); }
    std::string Done() {
        if (m_bytes.size() >= 8) {
            const auto size = static_cast<std::uint32_t>(m_bytes.size() - 8);
            for (int i = 0; i < 4; ++i)
                m_bytes[4 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
        return m_bytes;
    }

private:
    std::string m_bytes;
};

/// A PCM WAV of `seconds` of silence.
inline std::string SilentWav(float seconds, int rate = 22050, int channels = 1, int bits = 16) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate) + 0.5f);
    return WavBytes()
        .Riff()
        .Fmt(1, channels, rate, bits)
        .Data(frames * static_cast<std::uint32_t>(channels * bits / 8))
        .Done();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace platform::testing
