/*
 * Cracks a platform on first contact, hides it after a delay and later restores it. StandOnEvent
 * starts BreakCo, which ends by scheduling GoBack. The object itself is never destroyed here, just
 * its renderer and collider are switched off, so the same instance can return with the sprite
 * saved on the first frame.
 */
#include "level/destroy_platform.h"

#include "audio/sound_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/effect_pool.h"

void DestroyPlatform::Describe(platform::TypeInfo<DestroyPlatform>& type) {
    type.Field("crackedImage", &DestroyPlatform::crackedImage)
        .Field("timeLive", &DestroyPlatform::timeLive)
        .Field("destroyFX", &DestroyPlatform::destroyFX)
        .Field("smokeFX", &DestroyPlatform::smokeFX)
        .Field("contactSound", &DestroyPlatform::contactSound)
        .Field("goBackIn", &DestroyPlatform::goBackIn)
        .Op("GoBack", &DestroyPlatform::GoBack);
}

void DestroyPlatform::OnFirstFrame() {
    spriteRen = GetComponent<platform::SpriteRenderer>();
    // Must be read before any contact, since BreakCo overwrites the sprite with the cracked one.
    if (spriteRen) oriSprite = spriteRen->sprite;
    col = GetComponent<platform::Collider>();
    if (!destroyFX)
        GetLog().Warning("DestroyPlatform on \"" + Object().Name() +
                         "\" has no destroyFX: it breaks without one");
}

void DestroyPlatform::StandOnEvent(platform::SceneObject* /*instigator*/) {
    if (isWorking) return;
    isWorking = true;
    StartSequence(BreakCo());
}

platform::Sequence DestroyPlatform::BreakCo() {
    SoundManager::PlaySfx(contactSound);
    if (platform::SpriteRenderer* renderer = spriteRen.Get(); renderer && crackedImage)
        renderer->sprite = crackedImage;
    if (smokeFX) platform::EffectPool::Of(GetScene()).Take(smokeFX, GetTransform().Position());
    // The collider stays on during this wait, so the cracked platform still carries the hero. With
    // the defaults it breaks 2 s after contact and returns at 5 s.
    co_await platform::WaitForSeconds{timeLive};
    if (destroyFX) GetScene().Instantiate(*destroyFX, GetTransform().Position());
    if (platform::SpriteRenderer* renderer = spriteRen.Get()) renderer->SetEnabled(false);
    if (platform::Collider* collider = col.Get()) collider->SetEnabled(false);
    Invoke("GoBack", goBackIn);
}

void DestroyPlatform::GoBack() {
    if (platform::SpriteRenderer* renderer = spriteRen.Get()) {
        // The whole sprite goes back before the renderer is enabled, so the cracked picture
        // doesn't show again.
        renderer->sprite = oriSprite;
        renderer->SetEnabled(true);
    }
    if (platform::Collider* collider = col.Get()) collider->SetEnabled(true);
    // Cleared last, once the platform is whole; from here a new landing starts the next cycle.
    isWorking = false;
}
