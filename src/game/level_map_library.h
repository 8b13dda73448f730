#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/type_registry.h"

namespace platform {
class Engine;
}

/// Level map templates by resource name ("LevelMap/Final Level/Level Map 12"). An engine service
/// filled by whoever loads content (the app, tests); the level bootstrap reads it through
/// `LevelManager::LoadLevelMap`, the one place that knows where level maps come from.
class LevelMapLibrary final {
public:
    /// The engine's library, created empty on first use.
    static LevelMapLibrary& Of(platform::Engine& engine);

    void Add(std::string name, platform::TemplateRef map) { m_maps[std::move(name)] = std::move(map); }
    /// Null when no map has that name.
    [[nodiscard]] platform::TemplateRef Find(std::string_view name) const {
        auto it = m_maps.find(name);
        return it == m_maps.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, platform::TemplateRef, std::less<>> m_maps;
};
