/*
 * Turns pointer events into click callbacks and a tint on the target graphic. Presses are counted,
 * and that count together with IsInteractable picks the colour. The tint is set again on each late
 * update because interactability can change without a pointer event.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace platform {

void Button::Describe(TypeInfo<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Op("Click", &Button::Click);
}

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(Object(), m_groups);
}

void Button::AddClickListener(Behaviour& owner, std::function<void()> call) {
    // An empty function is dropped here, since calling it in Click would throw.
    if (call) m_listeners.push_back({&owner, std::move(call)});
}

void Button::RemoveClickListeners(const Behaviour& owner) {
    std::erase_if(m_listeners, [&owner](const Listener& l) { return l.owner.Get() == &owner; });
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener may add or remove listeners, or destroy this button: run a snapshot and stop
    // once this button is gone.
    const std::vector<Listener> snapshot = m_listeners;
    const Ref<Button> self = this;
    for (const Listener& l : snapshot) {
        if (!self) return;
        // The owner is tested at call time because an earlier listener may have destroyed it; a
        // listener removed during the loop still runs from the snapshot.
        if (l.owner) l.call();
    }
    if (self) std::erase_if(m_listeners, [](const Listener& l) { return !l.owner; });
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    ++m_pressCount;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    // OnDisable zeroes the count while a pointer may still be down; without the clamp its late
    // release would give -1 and the next press would show as 0.
    m_pressCount = std::max(0, m_pressCount - 1);
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    Click();
}

void Button::OnLateUpdate() {
    ApplyTint();
}

void Button::OnDisable() {
    m_pressCount = 0;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Unusable wins over pressed, so a held button that gets disabled shows disabledColor.
    if (!IsInteractable())
        g->SetTint(disabledColor);
    else
        g->SetTint(m_pressCount > 0 ? pressedColor : normalColor);
}

}  // namespace platform
