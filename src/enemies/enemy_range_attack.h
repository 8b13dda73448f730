#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

/// Straight shots from the effect pool, in bursts of `multiShoot`: within a burst the rate gate
/// opens again after `multiShootRate`; after it, `shootingRate` passes before the next.
class EnemyRangeAttack final : public platform::Behaviour {
public:
    /// Turn each shot towards the hero.
    bool allowAimPlayer = true;
    /// The muzzle; the own transform when unset.
    platform::Ref<platform::SceneObject> firePoint;
    /// Units/s.
    float bulletSpeed = 10.0f;
    int damage = 30;
    /// A `Projectile` template.
    platform::TemplateRef bullet;
    /// Seconds between bursts.
    float shootingRate = 2.0f;
    /// Shots per burst.
    int multiShoot = 1;
    /// Seconds between the shots of a burst.
    float multiShootRate = 0.2f;
    platform::AudioClipRef soundAttack;
    /// Game time of the last allowed shot.
    float lastShoot = 0.0f;
    int multiShootCounter = 0;

    static void Describe(platform::TypeInfo<EnemyRangeAttack>& type);

    /// True (and the shot is counted from now) once `shootingRate` has passed.
    [[nodiscard]] bool AllowAction();
    /// Animation event, through the enemy.
    void Shoot(bool isFacingRight);

private:
    platform::Sequence ShootCo(bool isFacingRight);
};
