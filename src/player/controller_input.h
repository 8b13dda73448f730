#pragma once

#include "game/game_manager.h"
#include "game/interfaces.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/player.h"

/// The in-level input hub the on-screen controls call.
class ControllerInput final : public platform::Behaviour, public IListener {
public:
    static inline platform::Ref<ControllerInput> Instance;

    bool isMovingLeft = false;
    bool isMovingRight = false;

    void StopMove() {
        if (GameManager* manager = GameManager::Instance.Get()) {
            if (::Player* hero = manager->Player()) hero->StopMove();
        }
        isMovingLeft = false;
        isMovingRight = false;
    }

protected:
    void OnCreate() override { Instance = this; }
    void OnEnable() override {
        if (GameManager::Instance) StopMove();
    }
};
