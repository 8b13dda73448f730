/*
 * Lets the keyboard work a panel's buttons by keeping one of them highlighted through its scale.
 * Arrow keys move the highlight, the submit key presses the highlighted button and the cancel key
 * presses cancelButton. The list of usable buttons is collected afresh for each handled key press,
 * since buttons can change state while the panel is open. Select alone changes scales, and
 * m_restScale holds the size to give back.
 */
#include "ui/menu_keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_binding.h"

void MenuKeys::Describe(platform::TypeInfo<MenuKeys>& type) {
    std::vector<std::string> keys;
    // Names are added in enum order, so a name's index equals its key's value.
    for (std::size_t i = 0; i < platform::kKeyCount; ++i)
        keys.emplace_back(platform::KeyName(static_cast<platform::Key>(i)));
    type.Field("submitKey", &MenuKeys::submitKey, keys)
        .Field("cancelKey", &MenuKeys::cancelKey, keys)
        .Field("cancelButton", &MenuKeys::cancelButton)
        .Field("highlightScale", &MenuKeys::highlightScale);
}

std::vector<platform::Button*> MenuKeys::Buttons() const {
    std::vector<platform::Button*> out = Object().GetComponentsInChildren<platform::Button>();
    std::erase_if(out, [](const platform::Button* b) { return !b->IsInteractable(); });
    return out;
}

void MenuKeys::Press(platform::Button& button) {
    if (!button.IsInteractable()) return;
    button.Click();
    for (platform::EventBinding* binding : button.Object().GetComponents<platform::EventBinding>()) {
        if (binding->Enabled() && binding->event == platform::EventBinding::Trigger::Click) binding->Fire();
    }
}

void MenuKeys::Select(platform::Button* button) {
    // The old button must be restored before the new scale is read. If the same button is selected
    // again, its enlarged scale would otherwise become the rest scale and it would grow each time.
    if (platform::Button* old = m_selected.Get()) old->GetTransform().SetLocalScale(m_restScale);
    m_selected = button;
    if (!button) return;
    m_restScale = button->GetTransform().LocalScale();
    button->GetTransform().SetLocalScale(m_restScale * highlightScale);
}

void MenuKeys::OnEnable() {
    // Buttons made usable by another panel's enable hook this frame are picked up on the first key.
    const std::vector<platform::Button*> buttons = Buttons();
    Select(buttons.empty() ? nullptr : buttons.front());
}

void MenuKeys::OnDisable() {
    // Gives the button its own size back, so the next OnEnable does not measure an enlarged one.
    Select(nullptr);
}

void MenuKeys::OnUpdate() {
    const platform::Input& input = GetInput();
    const bool next = input.GetKeyDown(platform::Key::Right) || input.GetKeyDown(platform::Key::Down);
    const bool back = input.GetKeyDown(platform::Key::Left) || input.GetKeyDown(platform::Key::Up);
    const bool submit = submitKey != platform::Key::None && input.GetKeyDown(submitKey);
    const bool cancel = cancelKey != platform::Key::None && input.GetKeyDown(cancelKey);
    if (!next && !back && !submit && !cancel) return;
    const std::vector<platform::Button*> buttons = Buttons();
    if (cancel) {
        if (platform::Button* b = cancelButton.Get()) Press(*b);
        return;
    }
    const auto at = std::find(buttons.begin(), buttons.end(), m_selected.Get());
    if (next || back) {
        if (buttons.empty()) return Select(nullptr);
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        // A selection not in the list starts at -1 for next, giving 0, or at 0 for back, giving
        // the last button. Adding n before the second remainder handles negatives: with 3 buttons,
        // back from 0 gives -1, then 2, and next from 2 gives 3, then 0.
        std::ptrdiff_t i = at == buttons.end() ? (next ? -1 : 0) : at - buttons.begin();
        i = ((i + (next ? 1 : -1)) % n + n) % n;
        Select(buttons[static_cast<std::size_t>(i)]);
        return;
    }
    // The highlighted one may have become unusable since (a coin button after a purchase).
    if (at == buttons.end()) {
        // The first usable button takes over the highlight and is pressed by this same key press.
        if (buttons.empty()) return;
        Select(buttons.front());
    }
    if (platform::Button* b = m_selected.Get()) Press(*b);
}
