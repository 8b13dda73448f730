#include "platform/data/content_error.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string ContentError::ToString() const {
    std::string out = file;
    if (!place.empty()) out += ": " + place;
    out += ": " + message;
    return out;
}

std::string FormatErrors(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors)
        out += e.ToString() + "\n";
    return out;
}

std::string JsonPointer(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPointer(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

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
        prev2.swap(prev);
        prev.swap(cur);
    }
    return prev[m];
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    int bestDistance = 0;
    for (const std::string& c : candidates) {
        if (c.empty()) continue;
        const int d = EditDistance(name, c);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    if (!best) return {};
    // A third of the longer name, at least 2: "amout" finds "amount", "speed" does not find "damage".
    // Distance 0 is a difference of case only, which is still worth pointing out.
    const int limit = std::max<int>(2, static_cast<int>(std::max(name.size(), best->size()) / 3));
    // A name of one or two letters is "close" to every other short name: no guess then.
    const int shorter = static_cast<int>(std::min(name.size(), best->size()));
    if (bestDistance > limit || bestDistance >= shorter || *best == name) return {};
    return " (did you mean \"" + *best + "\"?)";
}

}  // namespace platform
