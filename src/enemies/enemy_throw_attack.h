#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// Thrown grenades: a copy of `_Grenade` pushed along the throw angle at the throw's keyframe; it
/// lights its fuse when it lands.
class EnemyThrowAttack final : public platform::Behaviour {
public:
    enum class ThrowAction { WaitPlayerInRange = 0, ThrowAuto = 1 };

    ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
    /// Degrees, facing right; a left throw always leaves at 135.
    float angleThrow = 60.0f;
    /// Force along the throw, applied for one physics step.
    float throwForce = 300.0f;
    float addTorque = 100.0f;
    /// Seconds between throws.
    float throwRate = 0.5f;
    /// Where the grenade appears; the own transform when unset.
    platform::Ref<platform::SceneObject> throwPosition;
    /// A `Grenade` template with a rigid body.
    platform::TemplateRef _Grenade;
    /// The grenade's fuse after it lands, seconds.
    float delayWhenContactGround = 0.0f;
    int makeDamage = 100;
    /// Blast radius, world units.
    float radius = 3.0f;
    platform::TemplateRef fireFX;
    /// Game time of the last throw.
    float lastShoot = 0.0f;
    platform::LayerMask targetPlayer;
    /// Centre of the range check; the own transform when unset.
    platform::Ref<platform::SceneObject> checkPoint;
    float radiusDetectPlayer = 5.0f;

    static void Describe(platform::TypeInfo<EnemyThrowAttack>& type);

    [[nodiscard]] bool AllowAction() const;
    [[nodiscard]] bool CheckPlayer() const;
    void Action();
    /// Animation event, through the enemy.
    void Throw(bool isFacingRight);
};
