/*
 * Moves an animator through time. Advance scales the time step and passes it to MoveTime, which
 * walks the current clip and has FireEvents call the sink for the events it crosses. If no handler
 * changed the state or disabled the animator, ChooseTransition compares the clip time before and
 * after the move, and Take follows the first transition that fits. Handlers may call back into the
 * animator, so m_stateSerial is compared with an earlier copy to notice a changed state.
 */
#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"

namespace platform {

namespace {

// Lets Advance(dt) share the full walk: clip time, passes and transitions behave as with a real
// sink, and only the events go nowhere.
class DropEvents final : public AnimEventSink {
public:
    void OnAnimEvent(const AnimEvent& /*event*/) override {}
};

}  // namespace

void Animator::Advance(float dt) {
    DropEvents drop;
    Advance(dt, drop);
}

void Animator::Advance(float dt, AnimEventSink& sink) {
    // An event handler that advances its own animator would re-enter the walk below.
    if (!enabled || m_advancing || m_state < 0) return;
    const double step = static_cast<double>(dt) * static_cast<double>(speed);
    // The negated test also rejects NaN, which would pass a plain step <= 0 check. With a step of
    // zero not even transitions are tried, so a paused animator stays in its state.
    if (!(step > 0.0) || !std::isfinite(step)) return;

    const AnimState& state = m_controller->states[static_cast<std::size_t>(m_state)];
    const std::uint64_t serial = m_stateSerial;
    m_advancing = true;
    // Normalised times are only worked out when an exit time asks for them.
    const ClipTime before{m_passes, m_clipTime};
    const bool interrupted = MoveTime(state, step * static_cast<double>(state.speed), sink);
    if (!interrupted && enabled && serial == m_stateSerial) {
        // At most one transition is taken per advance, and time left over is not carried into the
        // new state.
        if (const AnimTransition* t = ChooseTransition(before)) Take(*t);
    }
    m_advancing = false;
    // The walk is over, so nothing here refers to the old controller's clip or events any longer.
    m_eventHold.reset();
}

// Returns true when a handler changed the state or disabled the animator. m_clipTime is then left
// alone, because it may already belong to another state. An empty clip or a state speed of 0
// returns false without moving, so Advance still tries the transitions.
bool Animator::MoveTime(const AnimState& state, double step, AnimEventSink& sink) {
    const AnimClip& clip = state.clip;
    const double length = clip.Length();
    if (length <= 0.0 || !(step > 0.0)) return false;
    bool interrupted = false;

    if (!clip.loop) {
        if (m_clipTime >= length) return false;  // finished: holds the last frame
        const double from = m_clipTime;
        const double end = std::min(length, from + step);
        // An event placed exactly at the clip's end has to fire in this step, because the next
        // advance returns at the finished check above. With length 1.0, from 0.9 and step 0.2, end
        // is 1.0 and an event at 1.0 is included.
        const bool reachesEnd = from + step >= length;
        FireEvents(clip, from, end, reachesEnd, sink, interrupted);
        if (!interrupted) m_clipTime = end;
        return interrupted;
    }

    double remaining = step;
    int passes = 0;
    // Each turn covers the rest of one pass. With length 1.0, m_clipTime 0.75 and remaining 0.5,
    // the first turn fires events from 0.75 through 1.0 and counts a pass; the second covers 0 to
    // 0.25 and stops there.
    while (remaining > 0.0) {
        const double end = m_clipTime + remaining;
        if (end < length) {
            FireEvents(clip, m_clipTime, end, false, sink, interrupted);
            if (interrupted) return true;
            m_clipTime = end;
            break;
        }
        FireEvents(clip, m_clipTime, length, true, sink, interrupted);
        if (interrupted) return true;
        remaining = end - length;
        m_clipTime = 0.0;
        ++m_passes;
        // A huge step on a short clip must not replay every pass. Beyond the limit, whole passes
        // are counted but their events are not fired: length 0.5 with 1.75 remaining adds 3 passes
        // and leaves 0.25.
        if (++passes >= kMaxPassesPerAdvance && remaining >= length) {
            const double skipped = std::floor(remaining / length);
            m_passes += static_cast<std::int64_t>(skipped);
            remaining = std::fmod(remaining, length);
        }
    }
    return false;
}

void Animator::FireEvents(const AnimClip& clip, double from, double to, bool includeEnd, AnimEventSink& sink,
                          bool& interrupted) {
    const std::uint64_t serial = m_stateSerial;
    for (const AnimEvent& e : clip.events) {
        const double t = e.time;
        if (t < from) continue;
        if (t > to || (t == to && !includeEnd)) break;
        // The loop holds references into the controller asset, and a handler may switch
        // controllers. This extra reference keeps the asset alive until Advance ends.
        if (!m_eventHold) m_eventHold = m_controller;
        // Inside the handler, queries see the time of the event itself.
        m_clipTime = t;
        sink.OnAnimEvent(e);
        if (serial != m_stateSerial || !enabled) {
            interrupted = true;
            return;
        }
    }
}

// Looping clips count whole passes, so 2 passes plus 0.25 s of a 0.5 s clip give 2.5; others stop
// at 1. An empty clip stays at 0, so an exit time above 0 never comes due on it.
double Animator::Normalized(const ClipTime& time, const AnimClip& clip) {
    const double length = clip.Length();
    if (length <= 0.0) return 0.0;
    if (!clip.loop) return std::min(1.0, time.clipTime / length);
    return static_cast<double>(time.passes) + time.clipTime / length;
}

// The first match in TransitionsFrom order wins. `before` must come from the same state as the
// current time, which Advance ensures by checking the serial first.
const AnimTransition* Animator::ChooseTransition(const ClipTime& before) const {
    const AnimatorControllerAsset& c = *m_controller;
    const AnimState& current = c.states[static_cast<std::size_t>(m_state)];
    const ClipTime now{m_passes, m_clipTime};
    for (const AnimTransition* t : c.TransitionsFrom(m_state)) {
        if (t->hasExitTime && !ExitTimeDue(*t, current.clip, before, now)) continue;
        if (ConditionsHold(*t)) return t;
    }
    return nullptr;
}

bool Animator::ExitTimeDue(const AnimTransition& t, const AnimClip& clip, const ClipTime& beforeTime,
                           const ClipTime& nowTime) {
    const double before = Normalized(beforeTime, clip);
    const double after = Normalized(nowTime, clip);
    const double e = t.exitTime;
    if (after < e) return false;
    // Here the exit time stays due once reached, so conditions may become true in a later advance.
    // The looping case below gives one chance per pass: with e 0.75, moving from 1.5 to 1.8 is
    // due, from 1.8 to 1.9 is not.
    if (!clip.loop || e >= 1.0) return true;
    // Looping, e < 1: due once per pass, in the advance that passes e, 1 + e, 2 + e, ...
    return std::floor(after - e) > std::floor(before - e);
}

// An empty list holds, so a transition may depend on its exit time alone. Parameter indices are
// used unchecked and must be valid for m_values.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        const Value& v = m_values[static_cast<std::size_t>(c.parameter)];
        const bool isFloat = v.type == AnimParamType::Float;
        bool ok = false;
        switch (c.mode) {
            case AnimConditionMode::Greater:
                ok = isFloat ? v.f > c.floatThreshold : v.i > c.intThreshold;
                break;
            case AnimConditionMode::Less:
                ok = isFloat ? v.f < c.floatThreshold : v.i < c.intThreshold;
                break;
            case AnimConditionMode::Equals:
                ok = v.i == c.intThreshold;
                break;
            case AnimConditionMode::NotEquals:
                ok = v.i != c.intThreshold;
                break;
            case AnimConditionMode::True:
            case AnimConditionMode::Set:
                ok = v.b;
                break;
            case AnimConditionMode::False:
                ok = !v.b;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Only the triggers this transition tested are cleared, and only now that it is taken; a trigger
// whose transition failed another condition stays latched.
void Animator::Take(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions) {
        if (c.mode == AnimConditionMode::Set) m_values[static_cast<std::size_t>(c.parameter)].b = false;
    }
    EnterState(t.to);
}

}  // namespace platform
