#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

/// Shakes an object (position and a little rotation) with a decaying random jitter, once or until
/// stopped. Enemies use it when hit.
class ShakingHelper final : public platform::Behaviour {
public:
    bool playOnStart = false;
    platform::AudioClipRef sound;
    bool Shaking = false;
    /// Jitter lost per frame, and the jitter a shake starts with, world units.
    float shakeDecay = 0.02f;
    float shakeIntensity = 0.2f;
    /// Rotation jitter as a fraction of the position jitter.
    float wide = 0.2f;
    float ShakeDecay = 0.0f;
    float ShakeIntensity = 0.0f;
    platform::Vec3 OriginalPos;
    platform::Quat OriginalRot;
    /// The object that shakes; this one when empty.
    platform::Ref<platform::SceneObject> Target;
    bool isLoop = false;

    static void Describe(platform::TypeInfo<ShakingHelper>& type);

    /// Ignored while shaking.
    void DoShake(bool loop);
    /// Lets a running shake decay out.
    void StopShake();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override { StopShake(); }
};
