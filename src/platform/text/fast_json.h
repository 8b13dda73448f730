#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::text {

/// The binary subtype of packed tile ids (see `FastParseJson`).
inline constexpr std::uint8_t kPackedTileIds = 0x54;

/// Parses `text` into the value `nlohmann::json::parse(text)` gives, several times faster on the
/// files content is made of (numbers, plain strings, small objects). Returns false, leaving `out`
/// unspecified, whenever it meets anything it leaves to nlohmann: every syntax error, comments, a
/// byte-order mark, "\u" escapes, integers of more than 18 digits, numbers out of a double's range
/// and nesting deeper than 200. Parse with nlohmann then: it gives the same value or its own
/// exact error message.
///
/// With `packTileIds`, the "data" member of an object inside a "layers" array (a Tiled tile
/// layer's cells, or a chunk's), when it is an array of integers from 0 to 4294967295, becomes a
/// binary value of subtype `kPackedTileIds` holding each id as 4 bytes in the machine's order
/// (`PackedTileIds` reads it): a big map's cells are most of its file, and a value per cell
/// would be most of the parse.
[[nodiscard]] bool FastParseJson(std::string_view text, nlohmann::json& out, bool packTileIds);

/// How `FastParseJson` reads: `packTileIds` as above; `comments` skips `//` and `/* */` comments
/// between tokens, as `nlohmann::json::parse` does when told to ignore comments (an unclosed or
/// malformed comment is declined, for nlohmann to report).
struct FastJsonOptions {
    bool packTileIds = false;
    bool comments = false;
};
[[nodiscard]] bool FastParseJson(std::string_view text, nlohmann::json& out, FastJsonOptions options);

/// The ids of a packed "data" value: how many, and the one at `i`. `Count` is 0 for anything
/// that is not packed tile ids.
struct PackedTileIds {
    explicit PackedTileIds(const nlohmann::json& value);
    [[nodiscard]] bool Packed() const { return m_bytes != nullptr; }
    [[nodiscard]] std::size_t Count() const { return m_count; }
    [[nodiscard]] std::uint32_t operator[](std::size_t i) const;
    /// All `Count()` ids into `out`, which must hold that many.
    void CopyTo(std::uint32_t* out) const;

private:
    const std::uint8_t* m_bytes = nullptr;
    std::size_t m_count = 0;
};

}  // namespace platform::text
