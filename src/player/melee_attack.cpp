/*
 * Tracks the stage of a sword combo and applies a swing to whatever overlaps a circle at the
 * moment of the strike. `Player::MeleeAttack` calls `Attack` and copies `currentCombo` into the
 * animator's "combo_" parameter; the strike, sound and end operations are registered by name for
 * the animation to call. `ComboEnd` returns both the counter and the parameter to 0, so the two
 * stay in step. The strike does not read the stage: each one deals `damageToGive` plus
 * `extraDamage`.
 */
#include "player/melee_attack.h"

#include <vector>

#include "audio/sound_manager.h"
#include "enemies/projectile.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/interfaces.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/effect_pool.h"
#include "platform/services/screen_shake.h"
#include "player/player.h"

void MeleeAttack::Describe(platform::TypeInfo<MeleeAttack>& type) {
    type.Field("CollisionMask", &MeleeAttack::CollisionMask)
        .Field("multiDamage", &MeleeAttack::multiDamage)
        .Field("damageToGive", &MeleeAttack::damageToGive)
        .Field("pushObject", &MeleeAttack::pushObject)
        .Field("MeleePoint", &MeleeAttack::MeleePoint)
        .Field("areaSize", &MeleeAttack::areaSize)
        .Field("soundCombo1", &MeleeAttack::soundCombo1)
        .Field("soundCombo2", &MeleeAttack::soundCombo2)
        .Field("hitEffect", &MeleeAttack::hitEffect)
        .Field("combo", &MeleeAttack::combo)
        .Field("playEarthQuakeOnHit", &MeleeAttack::playEarthQuakeOnHit)
        .Field("_eqTime", &MeleeAttack::_eqTime)
        .Field("_eqSpeed", &MeleeAttack::_eqSpeed)
        .Field("_eqSize", &MeleeAttack::_eqSize)
        .Op("Attack", &MeleeAttack::Attack)
        .Op("Check4Hit", &MeleeAttack::Check4Hit)
        .Op("PlaySoundAttack", &MeleeAttack::PlaySoundAttack)
        .Op("ComboEnd", &MeleeAttack::ComboEnd);
}

// The cast drops the fraction, so a stored 7.9 adds 7. The value is read once here, not at each
// strike.
void MeleeAttack::OnFirstFrame() {
    // The stored bonus is a real number; the sword deals whole damage.
    extraDamage = static_cast<int>(GlobalValue::UpgradeItemPower("sword"));
}

void MeleeAttack::Attack() {
    // With `combo` at 2, three presses give stages 1, 2 and 2; the counter then stays at 2 until
    // `ComboEnd` clears it.
    if (currentCombo + 1 <= combo) currentCombo = currentCombo + 1;
    // Matters when `combo` is 0 or less: the line above then never advances, and the press still
    // gives stage 1.
    if (currentCombo < 1) currentCombo = 1;
}

void MeleeAttack::PlaySoundAttack(int comboStage) {
    if (comboStage == 1) SoundManager::PlaySfx(soundCombo1);
    if (comboStage == 2) SoundManager::PlaySfx(soundCombo2);
}

void MeleeAttack::ComboEnd() {
    currentCombo = 0;
    // The hero's animator comes first because `Player::MeleeAttack` writes "combo_" there; the one
    // on this object is a fallback.
    const Player* hero = GetComponentInParent<Player>();
    platform::AnimatorComponent* anim = hero ? hero->anim.Get() : nullptr;
    if (!anim) anim = GetComponent<platform::AnimatorComponent>();
    if (anim) anim->SetInt("combo_", 0);
}

void MeleeAttack::Check4Hit() {
    const platform::SceneObject* point = MeleePoint.Get();
    const platform::Vec3 c = point ? point->GetTransform().Position() : GetTransform().Position();
    // A cast of zero distance is an overlap test of the circle, so the direction passed has no
    // effect on what is found.
    const std::vector<platform::RaycastHit> hits =
        platform::PhysicsWorld::Install(GetScene())
            .CircleCastAll(c.xy(), areaSize, {1.0f, 0.0f}, 0.0f, CollisionMask);
    // The hero is the instigator; a hit may end this behaviour (a scene switch), so keep a guard.
    const platform::Ref<MeleeAttack> self = this;
    Player* player = GetComponentInParent<Player>();
    // Without a `Player` above it, this object counts as the wielder, both for the self-hit test
    // and as the instigator.
    platform::SceneObject& hero = player ? player->Object() : Object();
    for (const platform::RaycastHit& hit : hits) {
        if (!self) return;
        platform::Collider* collider = hit.collider.Get();
        if (!collider) continue;  // destroyed by an earlier hit of this swing
        platform::SceneObject& other = collider->Object();
        // A swing never cuts its own wielder, whatever layers the mask names.
        if (other.GetTransform().IsChildOf(hero.GetTransform()) || &other == &hero) continue;
        // Looked up on the collider's own object. Something that cannot take damage is passed over
        // without using up a single-target swing.
        ICanTakeDamage* target = other.GetComponent<ICanTakeDamage>();
        if (!target) continue;
        if (Projectile* projectile = other.GetComponent<Projectile>()) {
            // Deflected: it flies back the way it came and can now hit the enemies.
            projectile->Speed = -projectile->Speed;
            // Added to the mask rather than assigned, so the projectile keeps the layers it could
            // already hit.
            if (const GameManager* manager = GameManager::Instance.Get())
                projectile->LayerCollision.value |= manager->enemyLayer.value;
        } else {
            target->TakeDamage(damageToGive + extraDamage, pushObject, &hero, {0.0f, 0.0f, 0.0f});
        }
        // Checked again because `TakeDamage` may have ended this behaviour, and the lines below
        // read its fields.
        if (!self) return;
        if (playEarthQuakeOnHit) platform::ScreenShake(GetScene(), _eqTime, _eqSpeed, _eqSize);
        if (hitEffect) platform::EffectPool::Of(GetScene()).Take(hitEffect, {hit.point.x, hit.point.y, 0.0f});
        // Reached after a target that counted, so with `multiDamage` off a deflected projectile
        // also uses up the swing.
        if (!multiDamage) break;
    }
}
