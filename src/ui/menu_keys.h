#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/input/key.h"

namespace platform {
class Button;
}

/// Keyboard use of a panel's buttons: the arrows move a highlight among the usable buttons below
/// this object (in hierarchy order), the submit key clicks the highlighted one and the cancel key
/// clicks `cancelButton`. The highlighted button is drawn a little larger.
class MenuKeys final : public platform::Behaviour {
public:
    platform::Key submitKey = platform::Key::Return;
    /// None: no cancel key. Leave it unbound on panels that the pause key already toggles.
    platform::Key cancelKey = platform::Key::None;
    platform::Ref<platform::Button> cancelButton;
    /// Scale of the highlighted button.
    float highlightScale = 1.12f;

    static void Describe(platform::TypeInfo<MenuKeys>& type);

    /// The usable buttons, in the order the arrows visit them.
    [[nodiscard]] std::vector<platform::Button*> Buttons() const;
    /// The highlighted button, or null.
    [[nodiscard]] platform::Button* Selected() const { return m_selected.Get(); }
    /// What a click does on `button`: its listeners and its Click bindings (when usable).
    static void Press(platform::Button& button);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Select(platform::Button* button);

    platform::Ref<platform::Button> m_selected;
    platform::Vec3 m_restScale{1.0f, 1.0f, 1.0f};
};
