/*
 * Converts pad buttons and axes to names and back through two tables indexed by enum value, with
 * one shared search for the reverse direction.
 */
#include "platform/input/pad.h"

#include <array>

#include "platform/input/names.h"

namespace platform {
namespace {

// The order must follow PadButton: DPadUp is 11 in both.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight",
};

// Works only for enums numbered from 0 without gaps, because the matching index is cast straight
// to Enum: "triggerleft" is found at 4 and becomes PadAxis::TriggerLeft.
template <typename Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (input_detail::EqualsIgnoreCase(names[i], name)) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    // "?" is in neither table, so it reads back as an empty optional.
    return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{"?"};
}

std::string_view PadAxisName(PadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : std::string_view{"?"};
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return Find<PadButton>(kButtonNames, name);
}
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    return Find<PadAxis>(kAxisNames, name);
}

}  // namespace platform
