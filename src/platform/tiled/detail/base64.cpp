/*
 * Decodes base64 text to bytes in one pass, then packs each group of four bytes into a tile id.
 * The output is touched only after the byte count matches, so a failed decode leaves it as it was.
 */
#include "platform/tiled/detail/base64.h"

#include <algorithm>

namespace platform::tiled::detail {
namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

bool DecodeBase64Gids(std::string_view text, std::size_t cells, std::vector<std::uint32_t>& out,
                      std::string& error) {
    const std::size_t wanted = cells * 4;
    std::vector<unsigned char> bytes;
    // A file cannot hold fewer characters than its bytes need, so the reserve is bounded by the input.
    bytes.reserve(std::min(wanted, text.size()));
    std::uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = Sextet(c);
        // After the first '=', only more '=' or whitespace may follow.
        if (v < 0 || padding) {
            error = "base64 \"data\" has an invalid character at offset " + std::to_string(i);
            return false;
        }
        // Each character adds 6 bits and a byte leaves once 8 are waiting; older bits shift out of
        // the top. "AQAAAA==" gives the bytes 1, 0, 0, 0, which is id 1.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFFu));
            // One byte too many settles the result, so decoding stops here and the message can
            // only say "more than".
            if (bytes.size() > wanted) break;
        }
    }
    if (bytes.size() != wanted) {
        error = "base64 \"data\" holds " + std::string(bytes.size() > wanted ? "more than " : "") +
                std::to_string(std::min(bytes.size(), wanted)) + " bytes; the layer needs " +
                std::to_string(wanted) + " (4 per tile)";
        return false;
    }
    out.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        // The lowest byte comes first: 1, 1, 0, 0 gives 257. Widening before the shift keeps a
        // high top byte out of the sign bit of an int.
        out[i] = static_cast<std::uint32_t>(bytes[4 * i]) |
                 (static_cast<std::uint32_t>(bytes[4 * i + 1]) << 8) |
                 (static_cast<std::uint32_t>(bytes[4 * i + 2]) << 16) |
                 (static_cast<std::uint32_t>(bytes[4 * i + 3]) << 24);
    }
    return true;
}

}  // namespace platform::tiled::detail
