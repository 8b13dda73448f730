#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// The speed power: any collider of an object carrying the hero starts the hero's speed boost.
class SpeedItem final : public platform::Behaviour {
public:
    float mulSpeed = 1.5f;
    /// Seconds of boost.
    float time = 10.0f;
    platform::TemplateRef Effect;
    platform::AudioClipRef sound;
    /// Passed to the hero: the after-image trail while boosted.
    bool allowShadowEffect = true;
    float soundVolume = 0.5f;

    static void Describe(platform::TypeInfo<SpeedItem>& type);

    void OnTriggerBegin(platform::Collider& other) override;
};

/// The invincibility power: starts god mode at once, or stores charges for the god button.
class GodItemProp final : public platform::Behaviour {
public:
    bool useImmediately = true;
    /// Charges stored when not used at once.
    int numberAddIfNoUseImmediately = 3;
    platform::AudioClipRef sound;
    bool isWorked = false;

    static void Describe(platform::TypeInfo<GodItemProp>& type);

    void OnTriggerBegin(platform::Collider& other) override;
};
