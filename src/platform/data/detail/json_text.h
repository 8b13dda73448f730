#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/content_error.h"

namespace platform::data_detail {

/// Parses content JSON (comments allowed). On failure appends one error for `file` that says the
/// line and column, and returns nothing. Never throws.
[[nodiscard]] std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                                      std::vector<ContentError>& errors);

}  // namespace platform::data_detail
