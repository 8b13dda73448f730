#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

enum class LEVELTYPE { Normal = 0, BossFight = 1 };

/// PLATFORM: the player steers the hero. RUNNER: the hero runs forward by itself.
enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };

/// The per-level settings on the root of every level map.
class LevelMapType final : public platform::Behaviour {
public:
    static inline platform::Ref<LevelMapType> Instance;

    LEVELTYPE levelType = LEVELTYPE::Normal;
    bool playerNoLimitLife = false;
    CONTROLLER controllerType = CONTROLLER::PLATFORM;
    bool forceLoadScene = false;
    std::string sceneName = "story end game";

    static void Describe(platform::TypeInfo<LevelMapType>& type);

protected:
    void OnCreate() override;
};
