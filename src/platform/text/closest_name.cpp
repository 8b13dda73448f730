/*
 * Finds the candidate nearest to a typed word by building a row-by-row edit distance table for
 * each eligible candidate and keeping the smallest result.
 */
#include "platform/text/closest_name.h"

#include <algorithm>
#include <cctype>

namespace platform::text {

int EditDistance(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const std::size_t n = a.size(), m = b.size();
    // Three rows are enough for the neighbour swap.
    std::vector<int> prev2(m + 1), prev(m + 1), cur(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        prev[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        cur[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
        }
        // After both swaps prev is the row just finished, prev2 the one before it, and cur an old
        // row that the next pass overwrites. The result is therefore read from prev, which also
        // covers an empty `a`: prev is then still 0..m and gives m.
        prev2.swap(prev);
        prev.swap(cur);
    }
    return prev[m];
}

Closest ClosestName(std::string_view word, const std::vector<std::string>& candidates,
                    std::size_t maxLength) {
    Closest best;
    for (const std::string& c : candidates) {
        if (c.empty() || c.size() > maxLength) continue;
        const int d = EditDistance(word, c);
        if (!best.name || d < best.distance) best = {&c, d};
    }
    return best;
}

}  // namespace platform::text
