#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class AnimatorComponent;
}

/// Launches the hero that lands on it straight up at `pushUp`, keeping its run and giving back its
/// air jumps.
class Spring final : public platform::Behaviour, public IStandOnEvent {
public:
    /// Launch speed, units/s.
    float pushUp = 0.0f;
    platform::AudioClipRef soundEffect;
    /// Editor marker only.
    float centerOffset = 0.2f;
    float soundEffectVolume = 0.5f;
    platform::Ref<platform::AnimatorComponent> anim;

    static void Describe(platform::TypeInfo<Spring>& type);

    void Push();
    void StandOnEvent(platform::SceneObject* instigator) override;

protected:
    void OnFirstFrame() override;

private:
    platform::Ref<class Player> m_hero;
};
