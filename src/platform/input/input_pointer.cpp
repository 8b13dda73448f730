/*
 * Keeps the list of pointers in contact and feeds mouse buttons and the first touch into the
 * shared key counts. Events are split by pointer id into a mouse path and a touch path. One touch
 * at a time may be the primary one, which moves the mouse position and holds `Mouse0` until it
 * lifts. Lifted pointers stay listed until the next `BeginTick` removes them.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace platform {

Pointer& Input::PointerFor(int id) {
    for (Pointer& p : m_pointers) {
        if (p.id == id) return p;
    }
    // Adding may move the whole list, so pointers and references taken earlier are no longer valid
    // after this.
    Pointer& p = m_pointers.emplace_back();
    p.id = id;
    return p;
}

const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : m_pointers) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Unlike `PointerFor`, adds nothing, so a stray move or up cannot create a pointer.
Pointer* Input::MutablePointer(int id) {
    for (Pointer& p : m_pointers) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

bool Input::AnyPointerHeld() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.held; });
}

void Input::LiftPointer(Pointer& pointer, Vec2 position) {
    pointer.position = position;
    pointer.held = false;
    pointer.upThisTick = true;
}

void Input::ApplyPointer(const InputEvent& event) {
    if (event.pointerId == kMousePointerId) {
        ApplyMouse(event);
    } else if (event.pointerId >= 0) {
        ApplyTouch(event);
    }
}

void Input::ApplyMouse(const InputEvent& event) {
    m_mousePosition = event.position;
    // A mouse pointer already released this tick keeps the position where it was let go, even if
    // the mouse moves on.
    if (Pointer* existing = MutablePointer(kMousePointerId); existing && existing->held) {
        existing->position = event.position;
    }
    if (event.kind == InputEvent::Kind::PointerMove) return;
    const bool down = event.kind == InputEvent::Kind::PointerDown;
    if (event.mouseButton >= 0 && event.mouseButton <= 2) {
        // Relies on the three mouse keys following one another from `Mouse0`: button 2 becomes the
        // index of `Mouse0` plus 2.
        ApplyKey(static_cast<Key>(KeyIndex(Key::Mouse0) + static_cast<std::size_t>(event.mouseButton)), down);
    }
    // The right and middle buttons act as keys only; the listed mouse pointer follows the left
    // button.
    if (event.mouseButton != 0) return;
    if (down) {
        // A release and a new click within one tick reuse the same entry, which then shows both
        // its down and up flags and is held.
        Pointer& p = PointerFor(kMousePointerId);
        p.position = event.position;
        // A second down without an up is the backend repeating itself, not a new click.
        if (!p.held) p.downThisTick = true;
        p.held = true;
    } else if (Pointer* p = MutablePointer(kMousePointerId); p && p->held) {
        LiftPointer(*p, event.position);
    }
}

void Input::ApplyTouch(const InputEvent& event) {
    const int id = event.pointerId;
    Pointer* existing = MutablePointer(id);
    // Worked out before the switch, so it is false for the down that makes a touch primary.
    // `kMousePointerId` here stands for no primary touch.
    const bool primary = m_primaryTouch != kMousePointerId && id == m_primaryTouch;
    switch (event.kind) {
        case InputEvent::Kind::PointerDown: {
            Pointer& p = existing ? *existing : PointerFor(id);
            p.position = event.position;
            p.held = true;
            p.downThisTick = true;
            // Later fingers do not take over. When the primary one lifts, the mouse stays released
            // until a new touch lands.
            if (touchesActAsMouse && m_primaryTouch == kMousePointerId) {
                m_primaryTouch = id;
                m_mousePosition = event.position;
                m_touchHoldsMouse = true;
                // Calls `Hold` directly and not `ApplyKey`, so the finger counts apart from a real
                // left button and neither release cancels the other.
                Hold(Key::Mouse0);
            } else if (primary) {
                m_mousePosition = event.position;
            }
            break;
        }
        case InputEvent::Kind::PointerMove:
            // A move without a down (the finger landed while the window was away) is not a touch.
            if (!existing || !existing->held) break;
            existing->position = event.position;
            if (primary) m_mousePosition = event.position;
            break;
        case InputEvent::Kind::PointerUp:
            if (existing && existing->held) LiftPointer(*existing, event.position);
            // Does not ask `touchesActAsMouse` again, so turning it off during a touch still lets
            // `Mouse0` go.
            if (primary) {
                m_mousePosition = event.position;
                m_primaryTouch = kMousePointerId;
                // Pairs one `Unhold` with the one `Hold` made at the down.
                if (m_touchHoldsMouse) {
                    m_touchHoldsMouse = false;
                    Unhold(Key::Mouse0);
                }
            }
            break;
        default:
            break;
    }
}

bool Input::GetMouseButton(int button) const {
    // The range is tested before the key is computed, as button 3 would otherwise read the key
    // after the mouse buttons.
    return button >= 0 && button <= 2 && GetKey(static_cast<Key>(KeyIndex(Key::Mouse0) + button));
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button <= 2 && GetKeyDown(static_cast<Key>(KeyIndex(Key::Mouse0) + button));
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button <= 2 && GetKeyUp(static_cast<Key>(KeyIndex(Key::Mouse0) + button));
}

}  // namespace platform
