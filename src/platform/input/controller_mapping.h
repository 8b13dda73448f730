#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/key.h"
#include "platform/input/pad.h"

namespace platform {

/// One pad control a key can be bound to: a button, or one direction of an axis.
struct PadControl {
    enum class Kind : unsigned char { Button, AxisNegative, AxisPositive };
    Kind kind = Kind::Button;
    PadButton button = PadButton::A;
    PadAxis axis = PadAxis::LeftX;

    [[nodiscard]] static constexpr PadControl Of(PadButton b) { return {Kind::Button, b, PadAxis::LeftX}; }
    [[nodiscard]] static constexpr PadControl Negative(PadAxis a) {
        return {Kind::AxisNegative, PadButton::A, a};
    }
    [[nodiscard]] static constexpr PadControl Positive(PadAxis a) {
        return {Kind::AxisPositive, PadButton::A, a};
    }
    bool operator==(const PadControl&) const = default;
};

/// "A", "DPadLeft", ... for buttons; "LeftX-", "LeftX+", "LeftY-" (stick up), "LeftY+" (stick down),
/// "TriggerLeft+" for axis directions.
[[nodiscard]] std::string PadControlName(PadControl control);
/// Case-insensitive inverse of `PadControlName`; a trigger may also be named without its "+"
/// ("TriggerLeft"). Empty for an unknown name or a trigger with "-" (triggers only go one way).
[[nodiscard]] std::optional<PadControl> PadControlFromName(std::string_view name);

/// Which keys the pad's controls hold, so a pad plays the game with no code of its own. A control may
/// hold several keys and several controls may hold one key.
class ControllerMapping final {
public:
    struct Binding {
        PadControl control;
        Key key = Key::None;
        bool operator==(const Binding&) const = default;
    };

    /// An axis direction presses its keys once the value passes this (0..1).
    float axisDeadzone = 0.35f;
    /// ... and releases them only once it falls back below `axisDeadzone - axisHysteresis`, so a stick
    /// resting near the threshold does not flicker.
    float axisHysteresis = 0.1f;

    /// D-pad and left stick to the arrows, A to Space, X to J, B to K, Y to L, Start to Escape.
    [[nodiscard]] static ControllerMapping Default();

    /// Builds a mapping from (control, key) name pairs, as a content file lists them. Pairs with an
    /// unknown control or key are skipped and described in `errors` (one line each, naming the entry
    /// by its position from 0 and the bad name); the good pairs still apply.
    [[nodiscard]] static ControllerMapping FromPairs(
        const std::vector<std::pair<std::string, std::string>>& pairs, std::vector<std::string>& errors);

    void Bind(PadControl control, Key key);
    void Clear() { m_bindings.clear(); }
    [[nodiscard]] const std::vector<Binding>& Bindings() const { return m_bindings; }

private:
    std::vector<Binding> m_bindings;
};

}  // namespace platform
