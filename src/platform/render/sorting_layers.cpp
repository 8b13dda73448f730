/*
 * Maps layer names to their position in a list without duplicates. `Resolve` can rely on finding
 * "Default", since both the constructor and `SetNames` keep it there.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace platform {

SortingLayers::SortingLayers() : m_names{"Background", "Default", "Foreground", "Top", "UI"} {}

void SortingLayers::SetNames(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (auto& n : names) {
        // A name is moved only once it is known to be new: "A", "B", "A" becomes "A", "B", and
        // then "Default" goes in front.
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
    }
    if (std::find(unique.begin(), unique.end(), "Default") == unique.end())
        unique.insert(unique.begin(), "Default");
    m_names = std::move(unique);
    // Names are judged against the new list, so an unknown one may be reported again.
    m_warned.clear();
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int SortingLayers::Resolve(std::string_view name, Log& log) {
    const int index = IndexOf(name);
    if (index >= 0) return index;
    // `second` is true only when the name was not yet in the set.
    if (m_warned.emplace(name).second) {
        log.Warning("unknown sorting layer \"" + std::string(name) + "\": drawn on \"Default\"");
    }
    return IndexOf("Default");
}

SortingLayers& SortingLayers::Of(Engine& engine) {
    if (SortingLayers* s = engine.Service<SortingLayers>()) return *s;
    return engine.SetService(std::make_unique<SortingLayers>());
}

}  // namespace platform
