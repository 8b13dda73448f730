/*
 * Places minions on the ground ahead of the caller and paces the calls. CanCallMinion is the gate
 * to ask first, because CallMinion itself checks neither the pause nor the limit. A call that
 * finds no ground repeats through RetryCallMinion until one does, and isSpawning keeps the gate
 * shut meanwhile.
 */
#include "enemies/enemy_call_minion.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"

void EnemyCallMinion::Describe(platform::TypeInfo<EnemyCallMinion>& type) {
    type.Field("minion", &EnemyCallMinion::minion)
        .Field("layerAsGround", &EnemyCallMinion::layerAsGround)
        .Field("delayCallMin", &EnemyCallMinion::delayCallMin)
        .Field("delayCallMax", &EnemyCallMinion::delayCallMax)
        .Field("distanceMin", &EnemyCallMinion::distanceMin)
        .Field("distanceMax", &EnemyCallMinion::distanceMax)
        .Field("numberMinionMax", &EnemyCallMinion::numberMinionMax)
        .Op("CallMinion", &EnemyCallMinion::CallMinion);
}

void EnemyCallMinion::OnFirstFrame() {
    delaySpawn = GetRandom().Range(delayCallMin, delayCallMax);
}

int EnemyCallMinion::numberEnemyLive() const {
    int alive = 0;
    for (const platform::Ref<platform::SceneObject>& m : listEnemy)
        if (const platform::SceneObject* o = m.Get(); o && o->ActiveInHierarchy()) ++alive;
    return alive;
}

// A call made at 20 s with a drawn pause of 4 s allows the next from 24 s, provided fewer than
// numberMinionMax minions are active.
bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax &&
           static_cast<float>(Time().Time()) >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    isSpawning = true;
    const platform::Vec3 p = GetTransform().Position();
    const float s = isFacingRight ? 1.0f : -1.0f;
    // At x = 10 with distances 1 and 3, the bounds are 11 and 13 facing right, 9 and 7 facing
    // left.
    const float x = GetRandom().Range(p.x + s * distanceMin, p.x + s * distanceMax);
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    // The ray starts 1 unit above the enemy and is 10 long, so it finds ground down to 9 units
    // below it.
    const platform::RaycastHit ground =
        physics ? physics->Raycast({x, p.y + 1.0f}, {0.0f, -1.0f}, 10.0f, layerAsGround)
                : platform::RaycastHit{};
    if (!ground.collider) {
        // Returns with isSpawning still true; only a call that finds ground clears it and starts a
        // new pause.
        StartSequence(RetryCallMinion(isFacingRight));
        return;
    }
    if (minion) {
        if (platform::SceneObject* copy =
                GetScene().Instantiate(*minion, {ground.point.x, ground.point.y + 0.1f, 0.0f}))
            listEnemy.emplace_back(copy);
    }
    // Called minions that died are forgotten, so the list does not grow through a long fight.
    std::erase_if(listEnemy, [](const platform::Ref<platform::SceneObject>& m) { return !m; });
    isSpawning = false;
    lastCallTime = static_cast<float>(Time().Time());
    delaySpawn = GetRandom().Range(delayCallMin, delayCallMax);
}

platform::Sequence EnemyCallMinion::RetryCallMinion(bool isFacingRight) {
    co_await platform::WaitForSeconds{0.1f};
    CallMinion(isFacingRight);
}
