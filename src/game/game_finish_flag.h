#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// The trigger at the end of a level map: the hero touching it finishes the level, once.
class GameFinishFlag final : public platform::Behaviour {
public:
    platform::AudioClipRef sound;

    static void Describe(platform::TypeInfo<GameFinishFlag>& type);

    void OnTriggerBegin(platform::Collider& other) override;
};
