/*
 * Turns keys into names and names into keys with two tables: one indexed by the key's number and
 * used both ways, and a list of extra spellings used only for reading.
 */
#include "platform/input/key.h"

#include <array>
#include <utility>

#include "platform/input/names.h"

namespace platform {
namespace {

// Each name must stand at the number of its Key, since both lookups convert between index and key:
// Space is 37 in the enum and here. A key added to the enum needs its name at the same place; a
// list left too short still compiles, with empty names at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",    "A",         "B",          "C",           "D",
    "E",       "F",         "G",          "H",           "I",
    "J",       "K",         "L",          "M",           "N",
    "O",       "P",         "Q",          "R",           "S",
    "T",       "U",         "V",          "W",           "X",
    "Y",       "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",  "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",  "Alpha9",    "Space",      "Return",      "Escape",
    "Tab",     "Backspace", "Left",       "Right",       "Up",
    "Down",    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "F1",         "F2",          "F3",
    "F4",      "F5",        "F6",         "F7",          "F8",
    "F9",      "F10",       "F11",        "F12",         "Delete",
    "Home",    "End",       "PageUp",     "PageDown",    "Comma",
    "Period",  "Slash",     "Minus",      "Equals",      "Mouse0",
    "Mouse1",  "Mouse2",
};

// KeyName never returns these, so "Esc" is read as Key::Escape but written back as "Escape".
constexpr std::pair<std::string_view, Key> kAliases[] = {
    {"0", Key::Alpha0},
    {"1", Key::Alpha1},
    {"2", Key::Alpha2},
    {"3", Key::Alpha3},
    {"4", Key::Alpha4},
    {"5", Key::Alpha5},
    {"6", Key::Alpha6},
    {"7", Key::Alpha7},
    {"8", Key::Alpha8},
    {"9", Key::Alpha9},
    {"Enter", Key::Return},
    {"Esc", Key::Escape},
    {"LeftArrow", Key::Left},
    {"RightArrow", Key::Right},
    {"UpArrow", Key::Up},
    {"DownArrow", Key::Down},
    {"LeftCtrl", Key::LeftControl},
    {"RightCtrl", Key::RightControl},
    {",", Key::Comma},
    {".", Key::Period},
    {"/", Key::Slash},
    {"-", Key::Minus},
    {"=", Key::Equals},
};

}  // namespace

std::string_view KeyName(Key key) {
    const std::size_t index = KeyIndex(key);
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view{"None"};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        // "None" matches at index 0 and gives Key::None, not an empty optional, so a caller that
        // needs a real key must test for it.
        if (input_detail::EqualsIgnoreCase(kKeyNames[i], name)) return static_cast<Key>(i);
    }
    for (const auto& [alias, key] : kAliases) {
        if (input_detail::EqualsIgnoreCase(alias, name)) return key;
    }
    return std::nullopt;
}

}  // namespace platform
