#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/input/controller_mapping.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace platform {

/// A pointer seen this tick: a touch in contact, the mouse while its left button is held, or either of
/// them released during this tick (listed for that one tick, so a widget sees where it was let go).
struct Pointer {
    /// `kMousePointerId` for the mouse, >= 0 for a touch.
    int id = kMousePointerId;
    /// Screen pixels, origin top-left, y down.
    Vec2 position{};
    /// Still in contact after this tick's events.
    bool held = false;
    bool downThisTick = false;
    bool upThisTick = false;
};

/// What the player holds, pressed and released, as of the current tick. The engine owns one and feeds it
/// each tick's events through `BeginTick`; queries are legal at any time and answer for the current tick.
/// Keyboard, mouse buttons, touches and pads combine: a key is held while any of them holds it.
class Input final {
public:
    /// Which pad controls hold which keys; may be replaced between ticks.
    ControllerMapping controllerMapping = ControllerMapping::Default();
    /// On touch screens the first touch also acts as the mouse (left button and `MousePosition`), so
    /// code written for the mouse works with a finger.
    bool touchesActAsMouse = true;

    /// Starts a tick: forgets last tick's presses, releases and lifted pointers, then applies `events`
    /// in order. Call once per tick, before anything reads input.
    void BeginTick(std::span<const InputEvent> events);

    /// Held now, or pressed at some point during this tick (a tap within one tick is never lost).
    [[nodiscard]] bool GetKey(Key key) const;
    /// Went down during this tick.
    [[nodiscard]] bool GetKeyDown(Key key) const;
    /// Went up during this tick.
    [[nodiscard]] bool GetKeyUp(Key key) const;
    /// Some key or mouse button is held (as `GetKey`).
    [[nodiscard]] bool AnyKey() const;
    /// Some key or mouse button went down during this tick.
    [[nodiscard]] bool AnyKeyDown() const;

    /// Number of `Pointers()`.
    [[nodiscard]] int PointerCount() const { return static_cast<int>(m_pointers.size()); }
    /// Pointers of this tick, in the order they went down.
    [[nodiscard]] std::span<const Pointer> Pointers() const { return m_pointers; }
    /// The pointer with `id` this tick, or null.
    [[nodiscard]] const Pointer* FindPointer(int id) const;
    /// Some pointer is in contact now.
    [[nodiscard]] bool AnyPointerHeld() const;
    /// Last position of the mouse (or of the first touch, see `touchesActAsMouse`), in screen pixels.
    [[nodiscard]] Vec2 MousePosition() const { return m_mousePosition; }
    /// Button 0 left, 1 right, 2 middle; any other number is never held.
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;

    /// Latest raw value of a pad axis (-1..1, triggers 0..1); with several pads, the one pushed
    /// furthest. 0 with no pad.
    [[nodiscard]] float PadAxisValue(PadAxis axis) const;

    /// False between a focus-lost and the next focus-gained event.
    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }

    /// Releases every key and pointer as if the player had let go of everything this tick. Focus loss
    /// does this, so no key stays stuck while the window is away.
    void ReleaseAll();

private:
    struct PadState {
        int device = 0;
        std::array<std::vector<Key>, kPadButtonCount> buttonKeys{};
        std::array<bool, kPadButtonCount> buttonHeld{};
        std::array<float, kPadAxisCount> axisValue{};
        std::array<signed char, kPadAxisCount> axisDirection{};  // -1, 0, +1 as seen through the deadzone
        std::array<std::vector<Key>, kPadAxisCount> axisKeys{};
    };

    void Apply(const InputEvent& event);
    void ApplyKey(Key key, bool down);
    void ApplyPointer(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void ApplyMouse(const InputEvent& event);
    void ApplyPadButton(const InputEvent& event, bool down);
    void ApplyPadAxis(const InputEvent& event);
    void RemovePad(int device);
    PadState& Pad(int device);

    void Hold(Key key);
    void Unhold(Key key);
    void HoldAll(const std::vector<Key>& keys);
    void UnholdAll(std::vector<Key>& keys);
    Pointer& PointerFor(int id);
    Pointer* MutablePointer(int id);
    void LiftPointer(Pointer& pointer, Vec2 position);

    // How many sources (keyboard, touch-as-mouse, each pad control) hold each key.
    std::array<std::uint16_t, kKeyCount> m_holders{};
    std::array<bool, kKeyCount> m_keyboardHeld{};
    std::array<bool, kKeyCount> m_pressed{};
    std::array<bool, kKeyCount> m_released{};
    std::vector<Pointer> m_pointers;
    std::vector<PadState> m_pads;
    Vec2 m_mousePosition{};
    int m_primaryTouch = kMousePointerId;  // the touch acting as the mouse, or -1 for none
    bool m_touchHoldsMouse = false;
    bool m_hasFocus = true;
};

}  // namespace platform
