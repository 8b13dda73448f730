/*
 * Two pickups that act when a collider of an object carrying the hero's component enters their
 * trigger, and then remove themselves. Each must pay out once even if several colliders touch it:
 * the speed item asks its object whether it is already destroyed, the god item keeps its own flag.
 */
#include "level/power_items.h"

#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "player/player.h"

void SpeedItem::Describe(platform::TypeInfo<SpeedItem>& type) {
    type.Field("mulSpeed", &SpeedItem::mulSpeed)
        .Field("time", &SpeedItem::time)
        .Field("Effect", &SpeedItem::Effect)
        .Field("sound", &SpeedItem::sound)
        .Field("allowShadowEffect", &SpeedItem::allowShadowEffect)
        .Field("soundVolume", &SpeedItem::soundVolume);
}

void SpeedItem::OnTriggerBegin(platform::Collider& other) {
    ::Player* hero = other.Object().GetComponent<::Player>();
    // Two of the hero's colliders may touch in one step; the first takes the pickup.
    if (!hero || Object().IsDestroyed()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    // The item is gone after this call, so the hero receives everything the boost needs here.
    hero->SpeedBoost(mulSpeed, time, allowShadowEffect);
    if (Effect) GetScene().Instantiate(*Effect, GetTransform().Position(), GetTransform().Rotation());
    GetScene().Destroy(Object());
}

void GodItemProp::Describe(platform::TypeInfo<GodItemProp>& type) {
    type.Field("useImmediately", &GodItemProp::useImmediately)
        .Field("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately)
        .Field("sound", &GodItemProp::sound);
}

void GodItemProp::OnTriggerBegin(platform::Collider& other) {
    ::Player* hero = other.Object().GetComponent<::Player>();
    if (!hero || isWorked) return;
    // Set before the reward, so a second touch cannot repeat it: 2 stored charges plus the default
    // 3 make 5, not 8.
    isWorked = true;
    if (useImmediately)
        hero->InitGodmode();
    else
        GlobalValue::storeGod(GlobalValue::storeGod() + numberAddIfNoUseImmediately);
    SoundManager::PlaySfx(sound);
    GetScene().Destroy(Object());
}
