#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"

namespace platform {

class Graphic;

/// A widget that can be clicked. It tints its target graphic (normal, pressed, disabled) and runs
/// its click listeners when a pointer that pressed it lifts over it while it is usable. Designer
/// bindings on the same object (`EventBinding`) call named operations on clicks, presses and
/// releases; they too respect `IsInteractable` for clicks and presses.
class Button final : public Behaviour, public IPointerHandler {
public:
    bool interactable = true;
    /// Tinted by the states below; the graphic on this object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(TypeInfo<Button>& type);

    /// `interactable`, active and enabled, and every panel group above allows interaction.
    [[nodiscard]] bool IsInteractable() const;
    /// Some pointer holds it down now.
    [[nodiscard]] bool IsPressed() const { return m_pressCount > 0; }

    /// Adds a click listener that runs while `owner` is alive (a destroyed owner's listener is
    /// dropped, never called). Listeners run in the order added.
    void AddClickListener(Behaviour& owner, std::function<void()> call);
    /// Removes every listener `owner` added.
    void RemoveClickListeners(const Behaviour& owner);
    [[nodiscard]] int ClickListenerCount() const { return static_cast<int>(m_listeners.size()); }
    /// Runs the click listeners now when usable (what a click does). Designer bindings are not
    /// run: they answer pointers.
    void Click();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Listener {
        Ref<Behaviour> owner;
        std::function<void()> call;
    };
    void ApplyTint();

    std::vector<Listener> m_listeners;
    int m_pressCount = 0;
    mutable CanvasGroup::Above m_groups;  // asked every frame
};

}  // namespace platform
