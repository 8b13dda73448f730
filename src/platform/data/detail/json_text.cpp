#include "platform/data/detail/json_text.h"

namespace platform::data_detail {

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        std::vector<ContentError>& errors) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the prefix.
        std::string what = e.what();
        if (const auto cut = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
            what = what.substr(cut + 2);
        errors.push_back({file, "", "malformed JSON: " + what});
        return std::nullopt;
    }
}

}  // namespace platform::data_detail
