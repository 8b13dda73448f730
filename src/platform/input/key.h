#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

/// Every key the game can read or a designer can bind. Mouse buttons are keys too, so a binding may
/// name one. `None` is the unbound key: it is never held.
enum class Key : unsigned char {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Comma,
    Period,
    Slash,
    Minus,
    Equals,
    Mouse0,
    Mouse1,
    Mouse2,
    Enter = Return,
};

/// Number of distinct keys, `None` included; every `Key` converts to an index below this.
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Mouse2) + 1;

[[nodiscard]] constexpr std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

/// The name a key has in bindings and replay files: "None", "A".."Z", "Alpha0".."Alpha9", "Space",
/// "Return", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down", "LeftShift", "RightShift",
/// "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1".."F12", "Delete", "Home", "End", "PageUp",
/// "PageDown", "Comma", "Period", "Slash", "Minus", "Equals", "Mouse0", "Mouse1", "Mouse2".
[[nodiscard]] std::string_view KeyName(Key key);

/// The key named `name`, ignoring case. Accepts every `KeyName` and these aliases: "0".."9" for the
/// digits, "Enter" for Return, "Esc", "LeftArrow"/"RightArrow"/"UpArrow"/"DownArrow", "LeftCtrl"/
/// "RightCtrl", and the characters ",", ".", "/", "-", "=". Empty optional for anything else.
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
