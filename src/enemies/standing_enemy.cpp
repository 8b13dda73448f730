/*
 * Keeps an enemy on its spot: each update turns it towards the hero, and the late update lets only
 * gravity move it through the controller. Damage, hits and death pass through `Enemy` first, and
 * the overrides add a log line, the animation triggers and the removal.
 */
#include "enemies/standing_enemy.h"

#include <algorithm>
#include <string>

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

void StandingEnemy::Describe(platform::TypeInfo<StandingEnemy>& type) {
    type.Field("removeDelay", &StandingEnemy::removeDelay);
}

void StandingEnemy::OnUpdate() {
    Enemy::OnUpdate();
    if (!isPlaying || isDead || enemyEffect == ENEMYEFFECT::FREEZE) return;
    const ::Player* hero = GameManager::Instance ? GameManager::Instance->Player() : nullptr;
    if (!hero) return;
    const bool heroRight = hero->GetTransform().Position().x > GetTransform().Position().x;
    // Flips only on a mismatch, so the facing does not flicker. A hero at exactly the same x
    // counts as being on the left.
    if (heroRight != isFacingRight()) Flip();
}

void StandingEnemy::OnLateUpdate() {
    Controller2D* c = controller.Get();
    if (!c) return;
    const float dt = Time().DeltaTime();
    // Cleared every frame, so a sideways push never moves it.
    velocity.x = 0.0f;
    velocity.y -= gravity * dt;
    c->Move(velocity * dt, false);
    if (c->collisions.below || c->collisions.above) velocity.y = 0.0f;
}

void StandingEnemy::TakeDamage(float damage, platform::Vec2 force, platform::SceneObject* instigator,
                               platform::Vec2 hitPosition, BulletFeature bulletType) {
    if (isDead) return;
    Enemy::TakeDamage(damage, force, instigator, hitPosition, bulletType);
    // The log drops fractions and hides overkill: 12.7 damage that leaves health at -5 reads as 12
    // hit and 0 left.
    GetLog().Info(Object().Name() + " hit for " + std::to_string(static_cast<int>(damage)) + ", " +
                  std::to_string(std::max(currentHealth, 0)) + " left");
}

void StandingEnemy::Hit() {
    Enemy::Hit();
    AnimSetTrigger("hit");
}

void StandingEnemy::Die() {
    if (isDead) return;
    Enemy::Die();
    CancelInvoke();
    // Every collider goes, so the body blocks nothing while its death animation plays.
    for (platform::Collider* collider : GetComponents<platform::Collider>())
        collider->SetEnabled(false);
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        // Frozen solid, it shatters.
        Object().SetActive(false);
        return;
    }
    AnimSetTrigger("die");
    // A burning body goes when its fire does.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    GetScene().Destroy(Object(), removeDelay);
}
