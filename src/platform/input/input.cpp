/*
 * Turns a tick's events into held, pressed and released state per key. `BeginTick` clears the last
 * tick's edges and sends events through `Apply` to a handler for their kind. Keyboard, mouse,
 * touch and pad handlers meet in `Hold` and `Unhold`, which count the holders of a key: the first
 * one presses it and the last one releases it. Queries just read the resulting arrays.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace platform {
namespace {

bool ValidKey(Key key) {
    // The range check also guards the array indexing against values cast to `Key` from outside the
    // enum.
    return key != Key::None && KeyIndex(key) < kKeyCount;
}

}  // namespace

void Input::BeginTick(std::span<const InputEvent> events) {
    m_pressed.fill(false);
    m_released.fill(false);
    // Pointers lifted last tick stayed listed for that tick and go now; held ones keep their
    // order.
    std::erase_if(m_pointers, [](const Pointer& p) { return !p.held; });
    for (Pointer& p : m_pointers) {
        p.downThisTick = false;
        p.upThisTick = false;
    }
    // Order matters: a down and an up in the same tick leave the count at 0 with both the pressed
    // and released flags set.
    for (const InputEvent& event : events)
        Apply(event);
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            ApplyKey(event.key, true);
            break;
        case InputEvent::Kind::KeyUp:
            ApplyKey(event.key, false);
            break;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp:
            ApplyPointer(event);
            break;
        case InputEvent::Kind::PadButtonDown:
            ApplyPadButton(event, true);
            break;
        case InputEvent::Kind::PadButtonUp:
            ApplyPadButton(event, false);
            break;
        case InputEvent::Kind::PadAxisMotion:
            ApplyPadAxis(event);
            break;
        case InputEvent::Kind::PadRemoved:
            RemovePad(event.device);
            break;
        case InputEvent::Kind::FocusLost:
            m_hasFocus = false;
            ReleaseAll();
            break;
        case InputEvent::Kind::FocusGained:
            m_hasFocus = true;
            break;
    }
}

void Input::ApplyKey(Key key, bool down) {
    if (!ValidKey(key)) return;
    // This flag is the keyboard's and mouse buttons' own share of the count, so a stray key up
    // cannot take away a hold that belongs to a pad or touch.
    bool& held = m_keyboardHeld[KeyIndex(key)];
    // Key repeat sends more downs, and an up may arrive for a key focus loss already released.
    if (held == down) return;
    held = down;
    if (down) {
        Hold(key);
    } else {
        Unhold(key);
    }
}

void Input::Hold(Key key) {
    if (!ValidKey(key)) return;
    const std::size_t i = KeyIndex(key);
    // With Space held by the keyboard and then pad A, the count goes 0, 1, 2 and the press is
    // flagged once, on the step from 0.
    if (m_holders[i]++ == 0) m_pressed[i] = true;
}

void Input::Unhold(Key key) {
    if (!ValidKey(key)) return;
    const std::size_t i = KeyIndex(key);
    // The count is unsigned, so going below 0 would wrap to 65535 and leave the key held.
    if (m_holders[i] == 0) return;
    if (--m_holders[i] == 0) m_released[i] = true;
}

void Input::HoldAll(const std::vector<Key>& keys) {
    for (Key k : keys)
        Hold(k);
}

void Input::UnholdAll(std::vector<Key>& keys) {
    for (Key k : keys)
        Unhold(k);
    // Emptying the list means a second call cannot release the same holds twice.
    keys.clear();
}

bool Input::GetKey(Key key) const {
    if (!ValidKey(key)) return false;
    const std::size_t i = KeyIndex(key);
    return m_holders[i] > 0 || m_pressed[i];
}

bool Input::GetKeyDown(Key key) const {
    return ValidKey(key) && m_pressed[KeyIndex(key)];
}

bool Input::GetKeyUp(Key key) const {
    return ValidKey(key) && m_released[KeyIndex(key)];
}

bool Input::AnyKey() const {
    // Starting at 1 relies on index 0 being `Key::None`, which `Hold` refuses.
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (m_holders[i] > 0 || m_pressed[i]) return true;
    }
    return false;
}

bool Input::AnyKeyDown() const {
    return std::find(m_pressed.begin(), m_pressed.end(), true) != m_pressed.end();
}

void Input::ReleaseAll() {
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        // Must run before the counts are zeroed, as they tell which keys were down.
        if (m_holders[i] > 0) m_released[i] = true;
    }
    m_holders.fill(0);
    m_keyboardHeld.fill(false);
    m_touchHoldsMouse = false;
    m_primaryTouch = kMousePointerId;
    for (PadState& pad : m_pads) {
        // The counts are already zero, so the lists are just dropped. If they were kept, a late
        // button up would take away a hold some other source gained since.
        for (auto& keys : pad.buttonKeys)
            keys.clear();
        for (auto& keys : pad.axisKeys)
            keys.clear();
        pad.buttonHeld.fill(false);
        pad.axisDirection.fill(0);
        // The stick may still be pushed, but it must be moved again to count: better than a run the
        // player did not ask for when the window comes back.
        pad.axisValue.fill(0.0f);
    }
    for (Pointer& p : m_pointers) {
        if (!p.held) continue;
        p.held = false;
        p.upThisTick = true;
    }
}

}  // namespace platform
