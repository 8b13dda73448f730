#pragma once

#include "platform/math/vec.h"

namespace platform {

/// One pointer event as a widget receives it. Positions are screen pixels, origin top-left, y down
/// (the same as `Input::Pointers()`).
struct PointerEventData {
    /// `kMousePointerId` (-1) for the mouse, >= 0 for a touch.
    int pointerId = -1;
    Vec2 position;
    /// Where this pointer went down (its position for enter and exit without a press).
    Vec2 pressPosition;
};

/// Implemented by behaviours that react to pointers on their own widget (buttons, bindings, press
/// effects). The UI system finds, for each pointer, the topmost raycast target under it and sends
/// the events to the nearest object at or above it that carries an enabled handler; every enabled
/// handler on that object receives them. Each pointer keeps the object it pressed until it lifts,
/// so several pointers press several widgets at once.
///
/// Order for one pointer: Enter when it comes over the object (a touch on landing), Down when it
/// goes down there, Up on the pressed object when it lifts (wherever it is then), Click right
/// after Up when it lifts over the object it pressed, Exit when it leaves (a touch on lifting).
/// A pressed object that is deactivated gets its Up at once, so no control stays held. Calls
/// arrive in the tick's input phase; a handler may create, destroy or deactivate anything.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
    virtual void OnPointerExit(const PointerEventData& /*event*/) {}
};

}  // namespace platform
