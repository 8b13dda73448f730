#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

/// `base` with `key` appended as one more JSON pointer token ("/key"), "~" and "/" inside the key
/// escaped as "~0" and "~1" (RFC 6901). An empty `base` is the document itself.
[[nodiscard]] std::string JsonPointer(std::string_view base, std::string_view key);
/// `base` with the array position `index` appended ("/3").
[[nodiscard]] std::string JsonPointer(std::string_view base, std::size_t index);
/// Appends the escaped `key` alone, without the "/" before it, for callers that build a pointer
/// from many parts in one string.
void AppendPointerToken(std::string& out, std::string_view key);

/// Most characters of a value that Quote shows: one hostile value cannot make a line endless.
inline constexpr std::size_t kQuoteMaxChars = 80;
/// `text` in double quotes for a message, safe to print: `"` and `\` are escaped with a backslash,
/// tab, newline and carriage return as \t, \n, \r, and every other control byte or byte that is
/// not part of valid UTF-8 as \xNN. Longer than kQuoteMaxChars once escaped, it is cut there (never
/// inside an escape or a character) and ends "...".
[[nodiscard]] std::string Quote(std::string_view text);

/// The one line a content error prints: "file: place: message", or "file: message" when `place`
/// is empty.
[[nodiscard]] std::string ErrorLine(std::string_view file, std::string_view place, std::string_view message);

}  // namespace platform::text
