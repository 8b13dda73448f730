/*
 * Places the map of the current level in the scene as soon as this behaviour is created. The map
 * comes from the engine's resources when the game-wide default values exist, and from testLevelMap
 * otherwise.
 */
#include "game/level_manager.h"

#include "game/default_value.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "game/level_map_type.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/data/resources.h"

void LevelManager::Describe(platform::TypeInfo<LevelManager>& type) {
    type.Field("testLevelMap", &LevelManager::testLevelMap).Priority(-200);
}

std::string LevelManager::LevelMapName(int level) {
    return "LevelMap/Final Level/Level Map " + std::to_string(level);
}

void LevelManager::OnCreate() {
    GlobalValue::Bind(GetEngine());
    ReplaceInstance(Instance, *this);
    // A scene that already holds a map keeps it, and none is added.
    if (GetScene().FindObjectOfType<LevelMapType>()) {
        GetLog().Error("Notice: There are a Level on this scene!");
        return;
    }
    platform::TemplateRef map;
    if (DefaultValue::Instance) {
        // levelPlaying is read during creation, so it must be set before the scene loads; 12 gives
        // "LevelMap/Final Level/Level Map 12".
        const std::string name = LevelMapName(GlobalValue::levelPlaying);
        map = LoadLevelMap(name);
    } else {
        map = testLevelMap;
    }
    // map is null when loading failed or no test map was set; nothing is placed then.
    if (map) GetScene().Instantiate(*map, {0.0f, 0.0f, 0.0f}, platform::Quat::Identity());
}

platform::TemplateRef LevelManager::LoadLevelMap(const std::string& name) const {
    // A missing or broken map is reported by the resources, naming the file; without a map the
    // scene has no hero and cannot be played.
    if (platform::Resources* resources = GetEngine().Service<platform::Resources>()) {
        return resources->LoadTemplate(name);
    }
    GetLog().Error("LevelManager: no resources to load \"" + name + "\" from");
    return nullptr;
}
