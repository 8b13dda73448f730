#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace platform {
class SceneObject;
}

/// A trigger that changes the music, looping, the first time the hero touches it in a scene.
class ChangeGameMusic final : public platform::Behaviour {
public:
    platform::AudioClipRef gameMusic;
    /// Becomes true after the first use.
    bool isWorked = false;

    static void Describe(platform::TypeInfo<ChangeGameMusic>& type);

    /// A trigger contact began with `other` (the scene object of the other collider).
    void Touched(platform::SceneObject& other);
    void OnTriggerBegin(platform::Collider& other) override;
};
