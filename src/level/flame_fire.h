#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class AnimatorComponent;
}

/// A fire jet that bursts every `fireRate` seconds and burns the hero once per burst. The burst's
/// animation calls `Stopped` when the flame dies down.
class FlameFire final : public platform::Behaviour {
public:
    /// Seconds between bursts.
    float fireRate = 3.0f;
    int damageToPlayer = 50;
    /// Played with each burst.
    platform::AudioClipRef soundFire;
    platform::Ref<platform::AnimatorComponent> anim;
    bool isFiring = false;

    static void Describe(platform::TypeInfo<FlameFire>& type);

    /// One burst: run every `fireRate` seconds.
    void Fire();
    /// Called by the animation when the burst ends.
    void Stopped();
    void OnTriggerPersist(platform::Collider& other) override;

protected:
    void OnFirstFrame() override;
};
