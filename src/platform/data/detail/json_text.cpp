#include "platform/data/detail/json_text.h"

#include "platform/text/json_error.h"

namespace platform::data_detail {

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        std::vector<ContentError>& errors) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({file, "", "malformed JSON: " + text::JsonErrorText(e.what())});
        return std::nullopt;
    }
}

}  // namespace platform::data_detail
