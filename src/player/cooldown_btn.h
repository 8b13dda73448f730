#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
}  // namespace platform

/// The dodge button: a press (or the dodge key) dodges, then the button rests for `coolDown`
/// seconds, its fill showing the recharge and its group unusable meanwhile. The dodge upgrade
/// shortens the rest.
class CooldownBtn final : public platform::Behaviour {
public:
    /// Seconds of rest after a dodge; the stored upgrade is taken off on the first frame.
    float coolDown = 3.0f;
    /// The upgrade's reduction, read from the store.
    float reduceTime = 0.0f;
    float coolDownCounter = 0.0f;
    /// Fill showing the recharge; found on this object or below when not set.
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Button> btn;
    /// Ready to dodge.
    bool allowWork = true;
    /// Usable: interactable and taking touches.
    bool canUse = true;
    float holdCounter = 0.0f;
    /// Its interactable flag shows the rest; added when the button has none.
    platform::Ref<platform::CanvasGroup> canvasGroup;

    static void Describe(platform::TypeInfo<CooldownBtn>& type);

    void OnBtnPress();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void StartCooldown();
};
