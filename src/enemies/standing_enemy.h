#pragma once

#include "enemies/enemy.h"

/// The plainest enemy: it stands where it is placed (falling to the ground first), turns to face
/// the hero, flinches at hits and plays its death before it goes. A target for tests and for
/// trying effects in a level; the enemies that walk and attack build on `Enemy` the same way.
class StandingEnemy final : public Enemy {
public:
    /// Seconds from death to removal.
    float removeDelay = 2.0f;

    static void Describe(platform::TypeInfo<StandingEnemy>& type);

    /// Each hit that lands says what it left, so a trace of a practice fight shows it.
    void TakeDamage(float damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec2 hitPosition, BulletFeature bulletType) override;
    using Enemy::TakeDamage;
    void Hit() override;
    void Die() override;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;
};
