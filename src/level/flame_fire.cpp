/*
 * Fires a flame on a repeating timer and hurts the hero at most once per burst, with isFiring as
 * the open window between Fire and either Stopped or the first hit.
 */
#include "level/flame_fire.h"

#include "audio/sound_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "player/player.h"

void FlameFire::Describe(platform::TypeInfo<FlameFire>& type) {
    type.Field("fireRate", &FlameFire::fireRate)
        .Field("damageToPlayer", &FlameFire::damageToPlayer)
        .Field("soundFire", &FlameFire::soundFire)
        .Op("Fire", &FlameFire::Fire)
        .Op("Stopped", &FlameFire::Stopped);
}

void FlameFire::OnFirstFrame() {
    anim = GetComponent<platform::AnimatorComponent>();
    // The first burst waits a full interval too: with 3 s they come at 3, 6 and 9 s.
    InvokeRepeating("Fire", fireRate, fireRate);
}

void FlameFire::Fire() {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger("fire");
    isFiring = true;
    SoundManager::PlaySfx(soundFire);
}

void FlameFire::Stopped() {
    isFiring = false;
}

// Checked for as long as contact lasts, so a hero already standing in the jet when it fires is
// burnt as well.
void FlameFire::OnTriggerPersist(platform::Collider& other) {
    if (!isFiring) return;
    Player* hero = other.Object().GetComponent<Player>();
    if (!hero) return;
    hero->TakeDamage(damageToPlayer, {5.0f, 5.0f}, &Object(), {});
    isFiring = false;  // one hit per burst
}
