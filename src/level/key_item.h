#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// The level's key. The hero's own object picks it up on touch; the gate it opens spends it.
class KeyItem final : public platform::Behaviour {
public:
    platform::AudioClipRef sound;
    /// Copied at the key's position when it is taken.
    platform::TemplateRef effect;

    static void Describe(platform::TypeInfo<KeyItem>& type);

    void OnTriggerBegin(platform::Collider& other) override;
};
