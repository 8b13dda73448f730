#include "platform/text/error_text.h"

namespace platform::text {

void AppendPointerToken(std::string& out, std::string_view key) {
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

std::string Quote(std::string_view text) {
    std::string out = "\"";
    if (text.size() > kQuoteMaxBytes) {
        out.append(text.substr(0, kQuoteMaxBytes));
        out += "...";
    } else {
        out.append(text);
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
