#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class Collider;
class SpriteRenderer;
}  // namespace platform

/// A platform that cracks when landed on, breaks `timeLive` later and comes back `goBackIn` after
/// that. Landing on it again while it is cracked changes nothing.
class DestroyPlatform final : public platform::Behaviour, public IStandOnEvent {
public:
    platform::SpriteRef crackedImage;
    /// Seconds from the first contact to breaking.
    float timeLive = 2.0f;
    /// Created where it breaks; must be set.
    platform::TemplateRef destroyFX;
    /// Taken from the effect pool on contact, when set.
    platform::TemplateRef smokeFX;
    platform::AudioClipRef contactSound;
    bool isWorking = false;
    /// Seconds from breaking to coming back.
    float goBackIn = 3.0f;
    platform::SpriteRef oriSprite;
    platform::Ref<platform::SpriteRenderer> spriteRen;
    platform::Ref<platform::Collider> col;

    static void Describe(platform::TypeInfo<DestroyPlatform>& type);

    void StandOnEvent(platform::SceneObject* instigator) override;
    void GoBack();

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence BreakCo();
};
