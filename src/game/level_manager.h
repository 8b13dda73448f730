#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// Builds the level scene's map for `GlobalValue::levelPlaying` when it is created. Runs before
/// the game manager (class priority), which looks for the hero and the start point in that map.
class LevelManager final : public platform::Behaviour {
public:
    static inline platform::Ref<LevelManager> Instance;

    /// Built when the level scene is opened without the game-wide default values.
    platform::TemplateRef testLevelMap;

    static void Describe(platform::TypeInfo<LevelManager>& type);

    /// "LevelMap/Final Level/Level Map " followed by the level number.
    [[nodiscard]] static std::string LevelMapName(int level);

protected:
    void OnCreate() override;

private:
    [[nodiscard]] platform::TemplateRef LoadLevelMap(const std::string& name) const;
};
