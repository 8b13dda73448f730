/*
 * Runs the bomber's proximity check, fuse and blast. OnUpdate looks for a target only while armed,
 * then hands over to the BlowUpCo sequence, which waits out the fuse and calls Detonate. BlowUp is
 * the direct way in from outside, and isBlewUp keeps the two paths from setting off two bombs.
 */
#include "enemies/enemy_bomber_attack.h"

#include "enemies/enemy.h"
#include "enemies/enemy_spawn_item.h"
#include "enemies/grenade.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"

void EnemyBomberAttack::Describe(platform::TypeInfo<EnemyBomberAttack>& type) {
    type.Field("targetPlayer", &EnemyBomberAttack::targetPlayer)
        .Field("checkPoint", &EnemyBomberAttack::checkPoint)
        .Field("checkRadius", &EnemyBomberAttack::checkRadius)
        .Field("enemyBomb", &EnemyBomberAttack::enemyBomb)
        .Field("damageMax", &EnemyBomberAttack::damageMax)
        .Field("damageRadius", &EnemyBomberAttack::damageRadius)
        .Field("allowCheckTarget", &EnemyBomberAttack::allowCheckTarget)
        .Field("delayBlowUp", &EnemyBomberAttack::delayBlowUp)
        .Field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb)
        .Op("Attack", &EnemyBomberAttack::Attack)
        .Op("BlowUp", &EnemyBomberAttack::BlowUp);
}

void EnemyBomberAttack::OnFirstFrame() {
    ownerEnemy = GetComponent<Enemy>();
}

// Tests the circle every frame until the first hit, which disarms the check. A later Attack can
// arm it again, but isBlowingUp then blocks a second fuse.
void EnemyBomberAttack::OnUpdate() {
    if (!allowCheckTarget || isBlowingUp) return;
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    const platform::SceneObject* point = checkPoint.Get();
    const platform::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    if (!physics || !physics->OverlapCircle({at.x, at.y}, checkRadius, targetPlayer)) return;
    allowCheckTarget = false;
    if (enemyBomb)
        StartSequence(BlowUpCo());
    else
        GetLog().Error("MUST PLACE THE EXPLOSION BOMB");
}

platform::Sequence EnemyBomberAttack::BlowUpCo() {
    isBlowingUp = true;
    if (Enemy* owner = ownerEnemy.Get()) {
        owner->SetEnemyState(ENEMYSTATE::IDLE);
        owner->AnimSetTrigger("bomberBlinking");
    }
    auto& fuse = Object().AddComponent<platform::AudioSource>();
    fuse.clip = soundActiveBomb;
    fuse.Play();
    co_await platform::WaitForSeconds{delayBlowUp};
    // Nothing more is done if the bomb went off during the wait.
    if (isBlewUp) co_return;
    // Not `BlowUp`: stopping the module's sequences would end this one while it runs.
    Detonate();
    // Takes the bomber along with a blast effect and no death of its own.
    if (Enemy* owner = ownerEnemy.Get())
        owner->TakeDamage(2147483648.0f, {0.0f, 0.0f}, &Object(), {0.0f, 0.0f}, BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
    if (isBlewUp) return;
    // Ends a running fuse first, so that its wait cannot finish later and damage the owner as
    // well.
    StopAllSequences();
    Detonate();
}

void EnemyBomberAttack::Detonate() {
    if (isBlewUp) return;
    // Set before anything is spawned, so a call that leads back here during the steps below
    // returns at once.
    isBlewUp = true;
    const platform::Vec3 p = GetTransform().Position();
    if (enemyBomb) {
        if (platform::SceneObject* bomb = GetScene().Instantiate(*enemyBomb, p)) {
            if (Grenade* blast = bomb->GetComponentInChildren<Grenade>())
                blast->Init(0.0f, damageMax, damageRadius, true);
        }
    }
    // Drops do not depend on the bomb template: they are spawned even when enemyBomb is not set.
    if (EnemySpawnItem* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
}
