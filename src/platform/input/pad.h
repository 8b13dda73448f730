#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

/// Buttons of a standard game pad (the layout SDL's game-controller database maps every known pad to).
enum class PadButton : unsigned char {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr std::size_t kPadButtonCount = static_cast<std::size_t>(PadButton::DPadRight) + 1;

/// Axes of a standard game pad. Sticks report -1..1 with +y pointing DOWN (the pad's own convention);
/// triggers report 0..1.
enum class PadAxis : unsigned char { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
inline constexpr std::size_t kPadAxisCount = static_cast<std::size_t>(PadAxis::TriggerRight) + 1;

/// "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
/// "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight".
[[nodiscard]] std::string_view PadButtonName(PadButton button);
/// "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight".
[[nodiscard]] std::string_view PadAxisName(PadAxis axis);
/// Case-insensitive inverse of `PadButtonName`; empty for an unknown name.
[[nodiscard]] std::optional<PadButton> PadButtonFromName(std::string_view name);
/// Case-insensitive inverse of `PadAxisName`; empty for an unknown name.
[[nodiscard]] std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace platform
