#pragma once

#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/math/vec.h"

namespace platform {

/// The pointer id of the mouse; touches have ids >= 0.
inline constexpr int kMousePointerId = -1;

/// One thing the player did, as the platform layer reports it. Positions are screen pixels, origin
/// top-left, y down. Build events with the named constructors; fields a kind does not use keep their
/// defaults and are ignored.
struct InputEvent {
    enum class Kind : unsigned char {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion,
        PadRemoved,
        FocusLost,
        FocusGained,
    };

    Kind kind = Kind::FocusGained;
    Key key = Key::None;
    /// `kMousePointerId` for the mouse, >= 0 for a touch.
    int pointerId = kMousePointerId;
    /// Mouse button of a mouse pointer down/up: 0 left, 1 right, 2 middle. Unused for touches.
    int mouseButton = 0;
    Vec2 position{};
    PadButton padButton = PadButton::A;
    PadAxis padAxis = PadAxis::LeftX;
    /// Axis value: -1..1 for sticks, 0..1 for triggers; out-of-range values are clamped.
    float value = 0.0f;
    /// Which pad (the backend's instance id); several pads may be connected at once.
    int device = 0;

    [[nodiscard]] static constexpr InputEvent KeyDown(Key k) { return Make(Kind::KeyDown, k); }
    [[nodiscard]] static constexpr InputEvent KeyUp(Key k) { return Make(Kind::KeyUp, k); }
    [[nodiscard]] static constexpr InputEvent PointerDown(int id, Vec2 pos, int button = 0) {
        return MakePointer(Kind::PointerDown, id, pos, button);
    }
    [[nodiscard]] static constexpr InputEvent PointerMove(int id, Vec2 pos) {
        return MakePointer(Kind::PointerMove, id, pos, 0);
    }
    [[nodiscard]] static constexpr InputEvent PointerUp(int id, Vec2 pos, int button = 0) {
        return MakePointer(Kind::PointerUp, id, pos, button);
    }
    [[nodiscard]] static constexpr InputEvent PadDown(PadButton b, int device = 0) {
        return MakePad(Kind::PadButtonDown, b, device);
    }
    [[nodiscard]] static constexpr InputEvent PadUp(PadButton b, int device = 0) {
        return MakePad(Kind::PadButtonUp, b, device);
    }
    [[nodiscard]] static constexpr InputEvent PadAxisMoved(PadAxis axis, float v, int device = 0) {
        InputEvent e;
        e.kind = Kind::PadAxisMotion;
        e.padAxis = axis;
        e.value = v;
        e.device = device;
        return e;
    }
    /// The pad was unplugged: whatever it held is released.
    [[nodiscard]] static constexpr InputEvent PadDisconnected(int device) {
        InputEvent e;
        e.kind = Kind::PadRemoved;
        e.device = device;
        return e;
    }
    [[nodiscard]] static constexpr InputEvent FocusLostEvent() { return Make(Kind::FocusLost, Key::None); }
    [[nodiscard]] static constexpr InputEvent FocusGainedEvent() {
        return Make(Kind::FocusGained, Key::None);
    }

    constexpr bool operator==(const InputEvent&) const = default;

private:
    static constexpr InputEvent Make(Kind kind, Key k) {
        InputEvent e;
        e.kind = kind;
        e.key = k;
        return e;
    }
    static constexpr InputEvent MakePointer(Kind kind, int id, Vec2 pos, int button) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        e.position = pos;
        e.mouseButton = button;
        return e;
    }
    static constexpr InputEvent MakePad(Kind kind, PadButton b, int device) {
        InputEvent e;
        e.kind = kind;
        e.padButton = b;
        e.device = device;
        return e;
    }
};

}  // namespace platform
