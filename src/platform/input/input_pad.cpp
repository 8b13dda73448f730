/*
 * Tracks connected pads and turns their buttons and axes into key holds. A control that engages
 * looks up its keys in the current mapping, holds them and stores the list; letting go releases
 * that stored list. Axes first pass through a deadzone with hysteresis, which reduces them to a
 * direction. Unplugging a pad releases whatever its lists still hold.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool IsTrigger(PadAxis axis) {
    return axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
}

// Keys are looked up when a control engages and remembered until it lets go, so a mapping replaced
// while a button is held still releases what that button pressed.
std::vector<Key> KeysFor(const ControllerMapping& mapping, PadControl control) {
    std::vector<Key> keys;
    for (const auto& binding : mapping.Bindings()) {
        if (binding.control == control) keys.push_back(binding.key);
    }
    // Empty for an unbound control, which is still tracked but holds no key.
    return keys;
}

// -1, 0 or +1: which way the axis counts as pushed, given which way it counted before.
signed char AxisDirection(float value, signed char previous, float deadzone, float hysteresis) {
    // With the defaults 0.35 and 0.1, an axis engages above 0.35 and lets go at about 0.25. A
    // value of 0.30 therefore stays 0 coming from rest but stays +1 once pushed. Negative settings
    // count as 0.
    const float press = std::max(deadzone, 0.0f);
    const float release = std::max(press - std::max(hysteresis, 0.0f), 0.0f);
    if (previous > 0 && value > release) return 1;
    if (previous < 0 && -value > release) return -1;
    // A swing from 0.8 to -0.5 in one event fails the hold tests above and returns -1 here, with
    // no 0 in between.
    if (value > press) return 1;
    if (-value > press) return -1;
    return 0;
}

}  // namespace

Input::PadState& Input::Pad(int device) {
    for (PadState& pad : m_pads) {
        if (pad.device == device) return pad;
    }
    // A pad gets its state with its first event. Adding one may move the others in memory, so do
    // not keep a returned reference across another call.
    PadState& pad = m_pads.emplace_back();
    pad.device = device;
    return pad;
}

void Input::ApplyPadButton(const InputEvent& event, bool down) {
    const auto index = static_cast<std::size_t>(event.padButton);
    if (index >= kPadButtonCount) return;
    PadState& pad = Pad(event.device);
    // A repeated down would hold the keys twice, while the up releases them once and would leave
    // them stuck.
    if (pad.buttonHeld[index] == down) return;
    pad.buttonHeld[index] = down;
    if (down) {
        pad.buttonKeys[index] = KeysFor(controllerMapping, PadControl::Of(event.padButton));
        HoldAll(pad.buttonKeys[index]);
    } else {
        UnholdAll(pad.buttonKeys[index]);
    }
}

void Input::ApplyPadAxis(const InputEvent& event) {
    const auto index = static_cast<std::size_t>(event.padAxis);
    // NaN would slip through the clamp and fail the comparisons in `AxisDirection`, releasing the
    // axis's keys.
    if (index >= kPadAxisCount || std::isnan(event.value)) return;
    const float lo = IsTrigger(event.padAxis) ? 0.0f : -1.0f;
    const float value = std::clamp(event.value, lo, 1.0f);
    PadState& pad = Pad(event.device);
    // Stored before the deadzone applies, so `PadAxisValue` also reports small movements.
    pad.axisValue[index] = value;
    const signed char before = pad.axisDirection[index];
    const signed char after =
        AxisDirection(value, before, controllerMapping.axisDeadzone, controllerMapping.axisHysteresis);
    if (after == before) return;
    pad.axisDirection[index] = after;
    // An axis has one key list for both directions, so the old direction's keys must be released
    // before the list is overwritten.
    UnholdAll(pad.axisKeys[index]);
    if (after == 0) return;
    const PadControl control =
        after > 0 ? PadControl::Positive(event.padAxis) : PadControl::Negative(event.padAxis);
    pad.axisKeys[index] = KeysFor(controllerMapping, control);
    HoldAll(pad.axisKeys[index]);
}

void Input::RemovePad(int device) {
    const auto it = std::find_if(m_pads.begin(), m_pads.end(),
                                 [device](const PadState& p) { return p.device == device; });
    if (it == m_pads.end()) return;
    // Releases go through the counts, so a key that the keyboard or another pad also holds stays
    // down.
    for (auto& keys : it->buttonKeys)
        UnholdAll(keys);
    for (auto& keys : it->axisKeys)
        UnholdAll(keys);
    m_pads.erase(it);
}

float Input::PadAxisValue(PadAxis axis) const {
    const auto index = static_cast<std::size_t>(axis);
    if (index >= kPadAxisCount) return 0.0f;
    float best = 0.0f;
    for (const PadState& pad : m_pads) {
        // Compares size but keeps the sign: -0.8 beats 0.5. On a tie the pad listed first wins.
        if (std::fabs(pad.axisValue[index]) > std::fabs(best)) best = pad.axisValue[index];
    }
    return best;
}

}  // namespace platform
