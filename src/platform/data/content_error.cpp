#include "platform/data/content_error.h"

#include <algorithm>

#include "platform/text/closest_name.h"

namespace platform {

std::string ContentError::ToString() const {
    return text::ErrorLine(file, place, message);
}

std::string FormatErrors(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors)
        out += e.ToString() + "\n";
    return out;
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    const text::Closest closest = text::ClosestName(name, candidates);
    if (!closest.name) return {};
    const std::string& best = *closest.name;
    // A third of the longer name, at least 2: "amout" finds "amount", "speed" does not find "damage".
    // Distance 0 is a difference of case only, which is still worth pointing out.
    const int limit = std::max<int>(2, static_cast<int>(std::max(name.size(), best.size()) / 3));
    // A name of one or two letters is "close" to every other short name: no guess then.
    const int shorter = static_cast<int>(std::min(name.size(), best.size()));
    if (closest.distance > limit || closest.distance >= shorter || best == name) return {};
    return " (did you mean \"" + best + "\"?)";
}

}  // namespace platform
