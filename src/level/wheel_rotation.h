#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class AudioSource;
}

/// A wheel that turns as its object moves: clockwise going right or up, counter-clockwise going
/// left or down.
class WheelRotation final : public platform::Behaviour {
public:
    /// Degrees per second.
    float speed = 300.0f;
    platform::Vec2 lastPos;

    static void Describe(platform::TypeInfo<WheelRotation>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// Platforms that come out in turn: every `showTime` seconds the next one appears, and the one
/// before it stays, so two neighbours are always out.
class ShowHidePlatformer final : public platform::Behaviour {
public:
    platform::AudioClipRef sound;
    std::vector<platform::Ref<platform::SceneObject>> platformers;
    /// Seconds each step lasts.
    float showTime = 1.0f;
    float timer = 0.0f;
    int current = 0;
    /// Plays `sound` at each step when set.
    platform::Ref<platform::AudioSource> ASource;
    bool isStop = false;

    static void Describe(platform::TypeInfo<ShowHidePlatformer>& type);

    void ShowPlatformer(int i);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
