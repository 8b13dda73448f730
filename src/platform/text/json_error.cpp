/*
 * Turns the text of a JSON library exception into a printable message, dropping the exception tag
 * and quoting the input it cites.
 */
#include "platform/text/json_error.h"

#include "platform/text/error_text.h"

namespace platform::text {
namespace {

// The library's own words are plain ASCII; anything else is kept out rather than trusted.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMax = 200;
    std::string out;
    for (const char c : text.substr(0, kMax)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7f ? c : '?';
    }
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace

std::string JsonErrorText(std::string_view what) {
    if (const auto tagEnd = what.find("] "); what.starts_with("[json.exception") && tagEnd != what.npos)
        what.remove_prefix(tagEnd + 2);
    constexpr std::string_view kLastRead = "last read: '";
    const auto at = what.find(kLastRead);
    if (at == what.npos) return Printable(what);
    // From here on the text comes from the parsed document, so it goes through Quote, while the
    // words before it go through Printable: "last read: '1,x'" becomes last read: "1,x".
    std::string_view read = what.substr(at + kLastRead.size());
    if (read.ends_with('\'')) read.remove_suffix(1);
    return Printable(what.substr(0, at)) + "last read: " + Quote(read);
}

}  // namespace platform::text
