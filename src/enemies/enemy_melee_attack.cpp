/*
 * Gives an enemy a close strike in separate steps: a cooldown test, a reach ray and a blow that
 * damages what it overlaps. AllowAction only reads the cooldown and Action restarts it, so a
 * caller has to call Action once it commits to a strike. Check4Hit tests neither cooldown nor
 * reach; it looks for a target afresh when it runs.
 */
#include "enemies/enemy_melee_attack.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "game/interfaces.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/time/clock.h"

namespace {

[[nodiscard]] platform::Vec3 PositionOf(const platform::Ref<platform::SceneObject>& point,
                                        const platform::Behaviour& self) {
    const platform::SceneObject* o = point.Get();
    return o ? o->GetTransform().Position() : self.GetTransform().Position();
}

}  // namespace

void EnemyMeleeAttack::Describe(platform::TypeInfo<EnemyMeleeAttack>& type) {
    type.Field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
        .Field("checkPoint", &EnemyMeleeAttack::checkPoint)
        .Field("meleePoint", &EnemyMeleeAttack::meleePoint)
        .Field("detectDistance", &EnemyMeleeAttack::detectDistance)
        .Field("meleeRate", &EnemyMeleeAttack::meleeRate)
        .Field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
        .Field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone)
        .Field("meleeDamage", &EnemyMeleeAttack::meleeDamage)
        .Field("soundAttacks", &EnemyMeleeAttack::soundAttacks)
        .Op("Check4Hit", &EnemyMeleeAttack::Check4Hit)
        .Op("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit)
        .Op("EndAttack", &EnemyMeleeAttack::EndAttack);
}

// The comparison is strict and lastShoot starts at 0, so with a meleeRate of 1 the first strike is
// allowed only after game time 1.
bool EnemyMeleeAttack::AllowAction() const {
    return static_cast<float>(Time().Time()) - lastShoot > meleeRate;
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) const {
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    if (!physics) return false;
    const platform::Vec3 from = PositionOf(checkPoint, *this);
    return static_cast<bool>(
        physics->Raycast({from.x, from.y}, {isFacingRight ? 1.0f : -1.0f, 0.0f}, detectDistance, targetPlayer)
            .collider);
}

void EnemyMeleeAttack::Action() {
    lastShoot = static_cast<float>(Time().Time());
}

// OverlapCircle yields a single collider, so one blow damages at most one target. The sound plays
// on a miss too.
void EnemyMeleeAttack::Check4Hit() {
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    const platform::Vec3 at = PositionOf(meleePoint, *this);
    if (platform::Collider* hit =
            physics ? physics->OverlapCircle({at.x, at.y}, meleeAttackZone, targetPlayer) : nullptr) {
        if (ICanTakeDamage* target = hit->GetComponent<ICanTakeDamage>()) {
            // The contact point: the target's nearest point to the centre of the strike.
            const platform::Rect b = hit->Bounds();
            // Clamping per axis gives the nearest point: a centre at x 2.0 against bounds 2.3 to
            // 3.1 gives 2.3, while a centre inside the bounds is kept.
            const platform::Vec3 contact{std::clamp(at.x, b.min.x, b.max.x),
                                         std::clamp(at.y, b.min.y, b.max.y), 0.0f};
            target->TakeDamage(meleeDamage, {0.0f, 0.0f}, &Object(), contact);
        }
    }
    SoundManager::PlaySfx(soundAttacks);
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Dropping pending calls first leaves one EndAttack scheduled, a second after the latest
    // event.
    CancelInvoke();
    Invoke("EndAttack", 1.0f);
}
