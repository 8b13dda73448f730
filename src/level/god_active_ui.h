#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class Text;
}

/// The heads-up god-mode control: the button shows while charges are stored, the text counts
/// them, and the god key (or the button's click, bound in the scene) spends one.
class GodActiveUI final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> godLeftTxt;
    platform::Ref<platform::SceneObject> godBtn;

    static void Describe(platform::TypeInfo<GodActiveUI>& type);

    /// Spends a stored charge on god mode, unless god mode is on or nothing is stored.
    void Active();

protected:
    void OnUpdate() override;
};
