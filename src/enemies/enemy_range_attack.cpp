/*
 * Fires pooled projectiles in bursts, paced by lastShoot and multiShootCounter. AllowAction
 * consumes the gate when it succeeds, and Shoot starts a sequence that launches one projectile
 * without checking the gate. Between shots of a burst that sequence only reopens the gate; the
 * caller must pass AllowAction and call Shoot again for the next one.
 */
#include "enemies/enemy_range_attack.h"

#include "audio/sound_manager.h"
#include "enemies/aim_helper_enemy.h"
#include "enemies/projectile.h"
#include "game/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/quat.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "player/player.h"

void EnemyRangeAttack::Describe(platform::TypeInfo<EnemyRangeAttack>& type) {
    type.Field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer)
        .Field("firePoint", &EnemyRangeAttack::firePoint)
        .Field("bulletSpeed", &EnemyRangeAttack::bulletSpeed)
        .Field("damage", &EnemyRangeAttack::damage)
        .Field("bullet", &EnemyRangeAttack::bullet)
        .Field("shootingRate", &EnemyRangeAttack::shootingRate)
        .Field("multiShoot", &EnemyRangeAttack::multiShoot)
        .Field("multiShootRate", &EnemyRangeAttack::multiShootRate)
        .Field("soundAttack", &EnemyRangeAttack::soundAttack)
        .Op("Shoot", &EnemyRangeAttack::Shoot);
}

bool EnemyRangeAttack::AllowAction() {
    const float now = static_cast<float>(Time().Time());
    if (now - lastShoot > shootingRate) {
        lastShoot = now;
        return true;
    }
    return false;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
    StartSequence(ShootCo(isFacingRight));
}

platform::Sequence EnemyRangeAttack::ShootCo(bool isFacingRight) {
    // Fallback angle in degrees, right or left, kept when aiming is off or there is no hero.
    float angle = isFacingRight ? 0.0f : 180.0f;
    const ::Player* hero = GameManager::Instance ? GameManager::Instance->Player() : nullptr;
    if (allowAimPlayer && hero)
        angle = AimHelperEnemy::Aim(GetTransform(), hero->GetTransform(), isFacingRight);
    const platform::SceneObject* muzzle = firePoint.Get();
    const platform::Vec3 at = muzzle ? muzzle->GetTransform().Position() : GetTransform().Position();
    if (bullet) {
        // The projectile is taken inactive so that its rotation, owner, damage and speed are set
        // before SetActive starts it.
        if (platform::SceneObject* shot = platform::EffectPool::Of(GetScene()).Take(bullet, at, {}, false)) {
            shot->GetTransform().SetRotation(platform::Quat::Euler(0.0f, 0.0f, angle));
            if (Projectile* p = shot->GetComponent<Projectile>())
                p->Initialize(&Object(), {isFacingRight ? 1.0f : -1.0f, 0.0f}, {1.0f, 1.0f}, false, false,
                              damage, bulletSpeed);
            shot->SetActive(true);
            SoundManager::PlaySfx(soundAttack);
        }
    }
    // Counts even when no projectile came out, so a missing template still advances the burst.
    // With multiShoot 3, calls one and two wait and reopen the gate; the third resets the counter
    // and leaves lastShoot as AllowAction set it, so the full shootingRate applies.
    ++multiShootCounter;
    if (multiShootCounter < multiShoot) {
        co_await platform::WaitForSeconds{multiShootRate};
        // Opens the gate at once, even in the first `shootingRate` seconds of a run (a plain 0
        // would keep it shut then).
        lastShoot = -shootingRate;
        co_return;
    }
    multiShootCounter = 0;
}
