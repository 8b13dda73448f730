/*
 * Works as a lever: each hit flips `isStop` and passes it to the target platform and the animator,
 * whose "open" means running. Either may be absent; the flag still flips.
 */
#include "level/platform_controller_switcher.h"

#include "audio/sound_manager.h"
#include "level/platform_controller_new.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"

void PlatformControllerSwitcher::Describe(platform::TypeInfo<PlatformControllerSwitcher>& type) {
    type.Field("sound", &PlatformControllerSwitcher::sound)
        .Field("targetControl", &PlatformControllerSwitcher::targetControl)
        .Field("isStop", &PlatformControllerSwitcher::isStop);
}

void PlatformControllerSwitcher::OnCreate() {
    anim = GetComponent<platform::AnimatorComponent>();
    // `SetStop` also puts the platform under manual control, so its delayed `Play` has no effect
    // and a false `isStop` lets it run without the start delay.
    if (PlatformControllerNEW* platform = targetControl.Get()) platform->SetStop(isStop);
    // The lever starts in the position that matches the platform.
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool("open", !isStop);
}

void PlatformControllerSwitcher::TakeDamage(int /*damage*/, platform::Vec2 /*force*/,
                                            platform::SceneObject* /*instigator*/,
                                            platform::Vec3 /*hitPoint*/) {
    // The amount of damage does not matter; two hits restore the first state.
    isStop = !isStop;
    if (PlatformControllerNEW* platform = targetControl.Get()) platform->SetStop(isStop);
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool("open", !isStop);
    SoundManager::PlaySfx(sound);
}
