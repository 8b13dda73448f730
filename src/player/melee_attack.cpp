#include "player/melee_attack.h"

#include "audio/sound_manager.h"
#include "game/interfaces.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/effect_pool.h"
#include "platform/services/screen_shake.h"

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

void MeleeAttack::Attack() {
    if (currentCombo + 1 <= combo) currentCombo = currentCombo + 1;
    if (currentCombo < 1) currentCombo = 1;
}

void MeleeAttack::PlaySoundAttack(int comboStage) {
    if (comboStage == 1) SoundManager::PlaySfx(soundCombo1);
    if (comboStage == 2) SoundManager::PlaySfx(soundCombo2);
}

void MeleeAttack::ComboEnd() {
    currentCombo = 0;
    if (auto* anim = GetComponent<platform::AnimatorComponent>()) anim->SetInt("combo_", 0);
}

void MeleeAttack::Check4Hit() {
    const platform::SceneObject* point = MeleePoint.Get();
    const platform::Vec3 c = point ? point->GetTransform().Position() : GetTransform().Position();
    const std::vector<platform::RaycastHit> hits =
        platform::PhysicsWorld::Install(GetScene())
            .CircleCastAll({c.x, c.y}, areaSize, {1.0f, 0.0f}, 0.0f, CollisionMask);
    for (const platform::RaycastHit& hit : hits) {
        const platform::Collider* collider = hit.collider.Get();
        ICanTakeDamage* target = collider ? collider->GetComponent<ICanTakeDamage>() : nullptr;
        if (!target) continue;
        // Turning enemy projectiles back belongs with the projectiles; until then they take the hit.
        target->TakeDamage(damageToGive + extraDamage, pushObject, &Object(), {});
        if (playEarthQuakeOnHit) platform::ScreenShake(GetScene(), _eqTime, _eqSpeed, _eqSize);
        if (hitEffect) platform::EffectPool::Of(GetScene()).Take(hitEffect, {hit.point.x, hit.point.y, 0.0f});
        if (!multiDamage) break;
    }
}
