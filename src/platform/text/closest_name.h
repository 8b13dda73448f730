#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

/// Optimal string alignment distance, ignoring ASCII case: an insertion, a deletion, a substitution
/// or a swap of two neighbours counts one edit each (the slips of typing a name). Costs
/// O(|a| * |b|) time and O(|b|) memory; callers bound the lengths when the text is untrusted.
[[nodiscard]] int EditDistance(std::string_view a, std::string_view b);

struct Closest {
    /// Points into the candidates given; null when none was compared.
    const std::string* name = nullptr;
    int distance = 0;
};

/// The first of `candidates` at the smallest EditDistance from `word`. Empty candidates and those
/// longer than `maxLength` (bytes) are passed over. Whether the result is close enough to offer as
/// a "did you mean" is the caller's rule.
[[nodiscard]] Closest ClosestName(std::string_view word, const std::vector<std::string>& candidates,
                                  std::size_t maxLength = std::string::npos);

}  // namespace platform::text
