/*
 * Starts and ends the freeze, burn and shock effects of an enemy. Each start method ignores a
 * repeat of its own effect, clears either of the other two, checks whether the enemy accepts the
 * effect, and then starts a timer sequence. The handles of these sequences are kept so that the
 * next effect can stop them.
 */
#include "enemies/enemy.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

// One effect at a time. A new effect ends the one in force together with its timer, so that a
// stale timer can never cut a later effect of the same kind short.

void Enemy::Freeze(platform::SceneObject* /*instigator*/) {
    // A repeat neither restarts the timer nor extends the freeze.
    if (enemyEffect == ENEMYEFFECT::FREEZE) return;
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        // The timer is stopped separately because UnShock only clears the effect and the shaking.
        StopSequence(m_unShock);
        UnShock();
    }
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        StopSequence(m_burnOut);
        BurnOut();
    }
    // Checked after the clearing above, so an enemy that cannot be frozen still loses its burn or
    // shock.
    if (!canBeFreeze) return;
    SetEnemyEffect(ENEMYEFFECT::FREEZE);
    if (platform::AnimatorComponent* a = anim.Get()) a->SetEnabled(false);
    m_unFreeze = StartSequence(UnFreezeCo());
}

platform::Sequence Enemy::UnFreezeCo() {
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    // With timeFreeze at 5 the effect ends after 4 seconds.
    co_await platform::WaitForSeconds{timeFreeze - 1.0f};
    if (enemyEffect == ENEMYEFFECT::FREEZE) SetEnemyEffect(ENEMYEFFECT::NONE);
}

void Enemy::Burning(float damage, platform::SceneObject* /*instigator*/) {
    // The damage of the first burn stays in force; a stronger one arriving meanwhile is dropped.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        StopSequence(m_unShock);
        UnShock();
    }
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        StopSequence(m_unFreeze);
        UnFreeze();
    }
    if (!canBeBurn) return;
    damageBurningPerFrame = damage;
    SetEnemyEffect(ENEMYEFFECT::BURNING);
    m_burnOut = StartSequence(BurnOutCo());
}

platform::Sequence Enemy::BurnOutCo() {
    // With timeBurn at 2 the wait is 1 second. The death test comes after it, so an enemy that
    // dies while burning is caught too.
    if (enemyEffect == ENEMYEFFECT::BURNING) co_await platform::WaitForSeconds{timeBurn - 1.0f};
    if (enemyState == ENEMYSTATE::DEATH) {
        // Burnt to death: the body goes when the fire does.
        BurnOut();
        GetScene().Destroy(Object());
    }
    BurnOut();
}

void Enemy::Shoking(float damage, platform::SceneObject* /*instigator*/) {
    if (enemyEffect == ENEMYEFFECT::SHOKING) return;
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        StopSequence(m_burnOut);
        BurnOut();
    }
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        StopSequence(m_unFreeze);
        UnFreeze();
    }
    if (!canBeShock) return;
    damageShockingPerFrame = damage;
    SetEnemyEffect(ENEMYEFFECT::SHOKING);
    if (platform::Behaviour* shaker = shakingHelper.Get()) {
        // UnShock leaves the shaker disabled, so it has to be enabled again before the next shake.
        if (!shaker->Enabled()) shaker->SetEnabled(true);
        shaker->CallOperation("DoShake", true);
    }
    m_unShock = StartSequence(UnShockCo());
}

platform::Sequence Enemy::UnShockCo() {
    if (enemyEffect != ENEMYEFFECT::SHOKING) co_return;
    co_await platform::WaitForSeconds{timeShocking};
    UnShock();
}

void Enemy::UnShock() {
    if (enemyEffect == ENEMYEFFECT::SHOKING) SetEnemyEffect(ENEMYEFFECT::NONE);
    if (platform::Behaviour* shaker = shakingHelper.Get()) {
        shaker->CallOperation("StopShake");
        shaker->SetEnabled(false);
    }
}

void Enemy::UnFreeze() {
    if (enemyEffect == ENEMYEFFECT::FREEZE) SetEnemyEffect(ENEMYEFFECT::NONE);
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) SetEnemyEffect(ENEMYEFFECT::NONE);
}
