#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class AnimatorComponent;
}
class PlatformControllerNEW;

/// A lever that starts and stops a moving platform each time it is hit (a sword stroke, a dart,
/// anything that deals damage). From its creation on, the platform moves only when the lever says.
class PlatformControllerSwitcher final : public platform::Behaviour, public ICanTakeDamage {
public:
    platform::AudioClipRef sound;
    platform::Ref<PlatformControllerNEW> targetControl;
    /// The platform is stopped.
    bool isStop = true;
    /// Bool "open": the platform moves.
    platform::Ref<platform::AnimatorComponent> anim;

    static void Describe(platform::TypeInfo<PlatformControllerSwitcher>& type);

    /// Flips the platform between moving and stopped; the arguments are ignored.
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnCreate() override;
};
