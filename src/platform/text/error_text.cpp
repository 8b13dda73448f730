/*
 * Builds the parts of an error message: pointers to a place in a JSON document, values quoted for
 * display, and the line that joins them with the file name.
 */
#include "platform/text/error_text.h"

namespace platform::text {

void AppendPointerToken(std::string& out, std::string_view key) {
    // One pass over the key, so the "~" that an escape adds is not escaped again: a/b~c becomes
    // a~1b~0c.
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

std::string JsonPointer(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    AppendPointerToken(out, key);
    return out;
}

std::string JsonPointer(std::string_view base, std::size_t index) {
    std::string out(base);
    out += '/';
    out += std::to_string(index);
    return out;
}

namespace {

// Length of the valid UTF-8 sequence of a printable character at the start of `text`, or 0.
std::size_t PrintableUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3fu);
    }
    // The least code point that needs this many bytes. It refuses overlong forms: E0 80 80 decodes
    // to 0, below 0x800, so Quote shows those bytes as escapes.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool valid = code >= least && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    // C1 controls and the BOM print as nothing a reader can see.
    return valid && code >= 0xa0 && code != 0xfeff ? length : 0;
}

}  // namespace

std::string Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // `piece` is the text to print, `used` the source bytes it consumes and `width` the
        // characters it counts for. A two-byte letter has used 2 and width 1; a stray 0xFF prints
        // as \xff with used 1 and width 4, and reading resumes at the very next byte.
        std::string piece;
        std::size_t used = 1;
        std::size_t width = 1;
        if (c == '"' || c == '\\') {
            piece = {'\\', static_cast<char>(c)};
            width = 2;
        } else if (c == '\n' || c == '\t' || c == '\r') {
            piece = {'\\', c == '\n' ? 'n' : c == '\t' ? 't' : 'r'};
            width = 2;
        } else if (c >= 0x20 && c < 0x7f) {
            piece = static_cast<char>(c);
        } else if (const std::size_t length = PrintableUtf8(text.substr(i)); length > 0) {
            piece = std::string(text.substr(i, length));
            used = length;
        } else {
            piece = {'\\', 'x', kHex[c >> 4], kHex[c & 0xfu]};
            width = 4;
        }
        // Tested before the piece is added, so a piece goes in whole or not at all: with 79
        // characters shown, a newline (width 2) would make 81 and ends the text at 79. The dots
        // and the outer quotes are not counted.
        if (shown + width > kQuoteMaxChars) {
            out += "...";
            break;
        }
        out += piece;
        shown += width;
        i += used;
    }
    out += '"';
    return out;
}

std::string ErrorLine(std::string_view file, std::string_view place, std::string_view message) {
    std::string out(file);
    if (!place.empty()) {
        out += ": ";
        out += place;
    }
    out += ": ";
    out += message;
    return out;
}

}  // namespace platform::text
