/*
 * Converts pad controls to and from their names and builds the binding list that pad input
 * searches when a control engages. Default and name-pair mappings both start empty and add entries
 * through `Bind`, which keeps out `Key::None` and exact duplicates. Bad names are collected as
 * messages and do not stop the build.
 */
#include "platform/input/controller_mapping.h"

#include <algorithm>

namespace platform {
namespace {

bool IsTrigger(PadAxis axis) {
    return axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
}

}  // namespace

std::string PadControlName(PadControl control) {
    switch (control.kind) {
        case PadControl::Kind::Button:
            return std::string(PadButtonName(control.button));
        case PadControl::Kind::AxisNegative:
            return std::string(PadAxisName(control.axis)) + "-";
        case PadControl::Kind::AxisPositive:
            return std::string(PadAxisName(control.axis)) + "+";
    }
    // Reached only if `kind` holds a value outside its enum.
    return "?";
}

std::optional<PadControl> PadControlFromName(std::string_view name) {
    if (auto button = PadButtonFromName(name)) return PadControl::Of(*button);
    // A bare axis name is enough for a trigger; a stick axis falls through and needs its sign.
    if (auto axis = PadAxisFromName(name); axis && IsTrigger(*axis)) return PadControl::Positive(*axis);
    // Leaves at least one character before the sign and keeps `back()` off an empty string.
    if (name.size() < 2) return std::nullopt;
    const char sign = name.back();
    if (sign != '+' && sign != '-') return std::nullopt;
    // "LeftX-" splits into the axis "LeftX" and the sign '-'.
    const auto axis = PadAxisFromName(name.substr(0, name.size() - 1));
    if (!axis) return std::nullopt;
    if (sign == '+') return PadControl::Positive(*axis);
    if (IsTrigger(*axis)) return std::nullopt;
    return PadControl::Negative(*axis);
}

ControllerMapping ControllerMapping::Default() {
    ControllerMapping m;
    m.Bind(PadControl::Of(PadButton::DPadLeft), Key::Left);
    m.Bind(PadControl::Of(PadButton::DPadRight), Key::Right);
    m.Bind(PadControl::Of(PadButton::DPadUp), Key::Up);
    m.Bind(PadControl::Of(PadButton::DPadDown), Key::Down);
    // Shares `Key::Left` with the D-pad. Holds are counted per key, so the key goes up when the
    // last of its controls lets go.
    m.Bind(PadControl::Negative(PadAxis::LeftX), Key::Left);
    m.Bind(PadControl::Positive(PadAxis::LeftX), Key::Right);
    m.Bind(PadControl::Positive(PadAxis::LeftY), Key::Down);
    m.Bind(PadControl::Of(PadButton::A), Key::Space);
    m.Bind(PadControl::Of(PadButton::X), Key::J);
    m.Bind(PadControl::Of(PadButton::B), Key::K);
    m.Bind(PadControl::Of(PadButton::Y), Key::L);
    m.Bind(PadControl::Of(PadButton::Start), Key::Escape);
    return m;
}

ControllerMapping ControllerMapping::FromPairs(const std::vector<std::pair<std::string, std::string>>& pairs,
                                               std::vector<std::string>& errors) {
    ControllerMapping m;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [controlName, keyName] = pairs[i];
        const auto control = PadControlFromName(controlName);
        const auto key = KeyFromName(keyName);
        const std::string where = "entry " + std::to_string(i) + ": ";
        // Control and key are checked separately, so a pair with two bad names adds two messages.
        // The second pair in the list is reported as "entry 1".
        if (!control) {
            errors.push_back(where + "\"" + controlName +
                             "\" is not a pad control (a button such as \"A\" or \"DPadLeft\", or an axis "
                             "direction such as \"LeftX-\" or \"TriggerRight\")");
        }
        if (!key)
            errors.push_back(where + "\"" + keyName + "\" is not a key name (such as \"Space\" or \"J\")");
        if (control && key) m.Bind(*control, *key);
    }
    return m;
}

void ControllerMapping::Bind(PadControl control, Key key) {
    const Binding binding{control, key};
    if (key == Key::None) return;
    // Equality covers control and key together, so A may hold both Space and J. It also compares
    // the field a control's kind does not use, so build controls with `Of`, `Negative` or
    // `Positive`, which fill that field the same way each time.
    if (std::find(m_bindings.begin(), m_bindings.end(), binding) == m_bindings.end())
        m_bindings.push_back(binding);
}

}  // namespace platform
