/*
 * Lists the level settings for the type system and makes the newest map's settings the shared
 * Instance.
 */
#include "game/level_map_type.h"

#include "game/instance.h"

void LevelMapType::Describe(platform::TypeInfo<LevelMapType>& type) {
    // The names stand in the order of the enumerator values: Normal is 0, BossFight is 1.
    type.Field("levelType", &LevelMapType::levelType, {"Normal", "BossFight"})
        .Field("playerNoLimitLife", &LevelMapType::playerNoLimitLife)
        .Field("controllerType", &LevelMapType::controllerType, {"PLATFORM", "RUNNER"})
        .Field("forceLoadScene", &LevelMapType::forceLoadScene)
        .Field("sceneName", &LevelMapType::sceneName);
}

void LevelMapType::OnCreate() {
    ReplaceInstance(Instance, *this);
}
