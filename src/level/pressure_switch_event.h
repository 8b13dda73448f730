#pragma once

#include <string>

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

namespace platform {
class AnimatorComponent;
}

/// A floor switch. Something landing on it turns it on and sends `eventOnMessage` to
/// `targetObject`; a loose object keeps it on for good, the hero only until it leaves the ground,
/// which sends `eventOffMessage`. It can also slide a `target` between its off and on offsets.
class PressureSwitchEvent final : public platform::Behaviour, public IStandOnEvent {
public:
    bool moveTarget = false;
    platform::Ref<platform::SceneObject> target;
    /// Offsets of `target` from where it starts, on and off (units).
    platform::Vec2 localActive;
    platform::Vec2 localDisactive{1.0f, 1.0f};
    platform::Vec3 targetA;
    platform::Vec3 targetD;
    /// Fraction of the way per second, toward on and toward off.
    float moveSpeedA = 1.0f;
    float moveSpeedD = 3.0f;
    float movePercent = 0.0f;
    platform::Ref<platform::SceneObject> targetObject;
    std::string eventOnMessage = "On";
    std::string eventOffMessage = "Off";
    platform::AudioClipRef soundOn;
    platform::AudioClipRef soundOff;
    platform::Ref<platform::AnimatorComponent> anim;
    /// Pressed.
    bool state = false;

    static void Describe(platform::TypeInfo<PressureSwitchEvent>& type);

    void StandOnEvent(platform::SceneObject* instigator) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    platform::Sequence PressCo(bool isPlayer);
    void Switch(bool on);
};
