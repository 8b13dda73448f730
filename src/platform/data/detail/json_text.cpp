#include "platform/data/detail/json_text.h"

#include "platform/text/fast_json.h"
#include "platform/text/json_error.h"

namespace platform::data_detail {

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        std::vector<ContentError>& errors) {
    // Every error is left to nlohmann, which words it as it always has.
    if (nlohmann::json value; text::FastParseJson(text, value, text::FastJsonOptions{.comments = true}))
        return value;
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        errors.push_back({file, "", "malformed JSON: " + text::JsonErrorText(e.what())});
        return std::nullopt;
    }
}

}  // namespace platform::data_detail
