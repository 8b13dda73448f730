#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace platform {
class SceneObject;
}

/// A loop that sounds while its object moves near the hero (a platform, a saw), checked ten times
/// a second. The distance to the hero is measured in the x-y plane.
class PlaySoundWhenObjMovingHelper final : public platform::Behaviour {
public:
    float volume = 0.6f;
    platform::AudioClipRef movingSound;
    /// World units.
    float playDistancePlayer = 6.0f;
    /// The source it adds on its first frame.
    platform::Ref<platform::AudioSource> soundScr;
    /// Position at the previous check.
    platform::Vec3 lastPos;

    static void Describe(platform::TypeInfo<PlaySoundWhenObjMovingHelper>& type);

    /// The repeating check: volume `volume` when the object moved since the last check and the
    /// hero is nearer than `playDistancePlayer`, else 0.
    void CheckingMoving();

private:
    void OnFirstFrame() override;
    platform::Ref<platform::SceneObject> m_hero;
};

/// A loop that sounds while the hero is near, checked ten times a second. The distance is 3D.
class PlaySoundWhenPlayerInRange final : public platform::Behaviour {
public:
    float volume = 0.6f;
    platform::AudioClipRef movingSound;
    /// World units.
    float playDistancePlayer = 6.0f;
    /// The source it adds on its first frame.
    platform::Ref<platform::AudioSource> soundScr;

    static void Describe(platform::TypeInfo<PlaySoundWhenPlayerInRange>& type);

    /// The repeating check: volume `volume` while the hero is nearer than `playDistancePlayer`.
    void CheckingPlayer();

private:
    void OnFirstFrame() override;
    platform::Ref<platform::SceneObject> m_hero;
};

/// Starts a positional loop on its object's audio source; the source's own settings say how it
/// loops and fades with distance.
class Sound3DObject final : public platform::Behaviour {
public:
    platform::AudioClipRef loop3DSound;
    /// The audio source of this scene object, taken on the first frame.
    platform::Ref<platform::AudioSource> ascr;

    static void Describe(platform::TypeInfo<Sound3DObject>& type);

private:
    void OnFirstFrame() override;
};
