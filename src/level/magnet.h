#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

/// The attraction area that travels with the hero. While it works, every physics step in which a
/// "Coin"-tagged collider stays inside its trigger adds one more `Star` to that coin, so a coin
/// left in the area is pulled faster each step.
class Magnet final : public platform::Behaviour {
public:
    static inline platform::Ref<Magnet> Instance;

    /// Shown while the magnet works.
    platform::Ref<platform::SceneObject> icon;
    bool isWorking = false;

    static void Describe(platform::TypeInfo<Magnet>& type);

    /// Starts (or restarts, for the full time) `timeUse` seconds of attraction.
    void ActiveMagnet(float timeUse);

    void OnTriggerPersist(platform::Collider& other) override;

protected:
    void OnCreate() override;

private:
    platform::Sequence ActiveMagnetCo(float timeUse);
    void ShowIcon(bool shown);
};

/// The magnet pickup: any collider of an object carrying the hero starts the magnet.
class MagnetItem final : public platform::Behaviour {
public:
    /// Seconds of attraction.
    float timeUse = 10.0f;
    platform::TemplateRef Effect;
    platform::AudioClipRef sound;
    float soundVolume = 0.5f;

    static void Describe(platform::TypeInfo<MagnetItem>& type);

    void OnTriggerBegin(platform::Collider& other) override;
};

/// Added to an attracted coin: flies it straight to the hero, never past it.
class Star final : public platform::Behaviour {
public:
    /// World units per second.
    float speed = 2.0f;

    static void Describe(platform::TypeInfo<Star>& type);

protected:
    void OnUpdate() override;
};
