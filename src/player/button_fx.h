#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/pointer_events.h"

namespace platform {
class AnimatorComponent;
}

/// A button that shows a dart hitting where it was touched and sends `functionCall` to
/// `targetScript` a moment later (the hit lands first). Pressing again restarts the wait.
class BtnShowDartHitFX final : public platform::Behaviour {
public:
    /// Created as a child of the button at the touch.
    platform::TemplateRef dartFX;
    platform::Ref<platform::SceneObject> targetScript;
    float timeCallFunction = 0.25f;
    std::string functionCall = "Play";

    static void Describe(platform::TypeInfo<BtnShowDartHitFX>& type);

    void OnClick();
    void CallFunction();

protected:
    void OnFirstFrame() override;
    void OnDisable() override;
};

/// Sets the animation bool "holding" while a pointer is on the button.
class BtnPressFX final : public platform::Behaviour, public platform::IPointerHandler {
public:
    platform::Ref<platform::AnimatorComponent> btnAnim;

    static void Describe(platform::TypeInfo<BtnPressFX>& type);

    void OnPointerEnter(const platform::PointerEventData& event) override;
    void OnPointerExit(const platform::PointerEventData& event) override;
};
