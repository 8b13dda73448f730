#pragma once

#include "game/interfaces.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class Text;
}
class Player;

/// The in-level input hub that the on-screen controls call on press and release. Movement, jump
/// and attacks act only while the run is Playing; letting go of the hold-fire, the dodge and
/// showing or hiding buttons act in any state. A held direction button re-applies its intent
/// every frame, so the hero faces the held way again after anything turned it. Also the pause key
/// and Left Control + R (restart).
class ControllerInput final : public platform::Behaviour, public IListener {
public:
    static inline platform::Ref<ControllerInput> Instance;

    /// Shows the stored power-dart count.
    platform::Ref<platform::Text> powerAmount;
    /// The control layouts of platform and runner levels; the level's controller type shows one.
    platform::Ref<platform::SceneObject> PLATFORM;
    platform::Ref<platform::SceneObject> RUNNER;
    /// The hero, found on the first frame.
    platform::Ref<::Player> Player;
    platform::Ref<platform::SceneObject> btnJump;
    platform::Ref<platform::SceneObject> btnMelee;
    platform::Ref<platform::SceneObject> btnRange;
    platform::Ref<platform::SceneObject> btnDash;
    bool isMovingLeft = false;
    bool isMovingRight = false;

    static void Describe(platform::TypeInfo<ControllerInput>& type);

    void MoveLeft();
    void MoveRight();
    void StopMove();
    void FallDown();
    void Jump();
    /// The jump button let go: cuts the jump short.
    void JumpOff();
    void MeleeAttack();
    /// A normal throw also starts holding fire (hold-to-shoot levels).
    void RangeAttack(bool power);
    void NoHoldingNormalBullet();
    void Dogge();
    void TurnJump(bool isOn);
    void TurnMelee(bool isOn);
    void TurnRange(bool isOn);
    void TurnDash(bool isOn);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    /// The hero, when the run is Playing; null otherwise.
    [[nodiscard]] ::Player* PlayingHero() const;
    /// The hero whatever the state.
    [[nodiscard]] ::Player* Hero() const;
};
