#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Log;

/// The named sorting layers, back to front. An engine service; the content loader sets the names
/// from `content/game.json`. Until then: "Background", "Default", "Foreground", "Top", "UI".
class SortingLayers final {
public:
    SortingLayers();

    /// Replaces the list (back to front). "Default" is added at the front if missing, since every
    /// renderer falls back to it; duplicates after the first are dropped.
    void SetNames(std::vector<std::string> names);
    [[nodiscard]] const std::vector<std::string>& Names() const { return m_names; }
    /// The layer's position (0 = drawn first), or -1 for an unknown name.
    [[nodiscard]] int IndexOf(std::string_view name) const;
    /// Like `IndexOf`, but an unknown name sorts as "Default" and is reported to `log` once per name.
    [[nodiscard]] int Resolve(std::string_view name, Log& log);

    /// The engine's sorting layers, created with the defaults on first use.
    static SortingLayers& Of(Engine& engine);

private:
    std::vector<std::string> m_names;
    std::set<std::string, std::less<>> m_warned;
};

}  // namespace platform
