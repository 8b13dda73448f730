#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_key.h"
#include "platform/anim/controller_asset.h"

namespace platform {

class Log;

/// Receives the animation events an `Animator::Advance` passes over, in clip order.
class AnimEventSink {
public:
    virtual ~AnimEventSink() = default;
    /// Called during `Advance`. The receiver may set parameters, call `Play`, or disable the
    /// animator; after a `Play` or a disable the rest of this advance's events are dropped.
    virtual void OnAnimEvent(const AnimEvent& event) = 0;
};

/// The run-time side of one animation controller: one per character. It holds the parameter values
/// and the current state, moves clip time, takes transitions and reports animation events.
///
/// One `Advance(dt)`:
///  1. Nothing at all happens while disabled, or when `dt * speed` is not > 0 (time scale 0,
///     playback speed 0): the pose holds and latched triggers stay latched.
///  2. The current state's clip time moves by `dt * speed * state speed`. Every event whose time
///     lies in the stretch passed fires once, in time order. A looping clip passes its end as
///     often as the step covers it; each pass fires each of its events once (an event at the very
///     end of the clip fires as that pass ends). A non-looping clip stops at its end and holds its
///     last frame.
///  3. At most one transition is taken: any-state transitions first, then the current state's,
///     each list in file order; the first whose conditions all hold (and whose exit time, if any,
///     is due) wins. Its trigger conditions are cleared and the new state starts at time 0; the
///     unused rest of the step is dropped (its events at time 0 fire on the next advance).
///
/// Exit time e is due, on a looping clip with e < 1, in an advance whose normalised time passes
/// e, 1 + e, 2 + e, ...; otherwise (non-looping clip, or e >= 1) from the advance in which the
/// normalised time reaches e onwards.
///
/// Normalised time is 1 per pass of the clip. On a looping clip it keeps growing: 2.5 is the middle
/// of the third pass. On a non-looping clip it stops at 1.
///
/// Unknown names, and names used with the wrong type, change nothing and log one warning per name.
/// Calls are legal at any time, including from inside an event; they are not thread-safe.
class Animator final {
public:
    /// Playback speed (multiplies every step; 1 = real clip speed). Values <= 0 pause.
    float speed = 1.0f;
    /// A disabled animator holds its pose, keeps triggers latched and fires no events.
    bool enabled = true;

    Animator() = default;
    /// `log` (may be null) receives the warnings; `label` names this animator in them.
    explicit Animator(AnimControllerRef controller, Log* log = nullptr, std::string label = {});

    /// Switches to another controller: parameters take its defaults, the entry state starts at 0.
    void SetController(AnimControllerRef controller);
    [[nodiscard]] const AnimControllerRef& Controller() const { return m_controller; }
    void SetLog(Log* log, std::string label);

    /// Back to the defaults and the entry state at time 0, as when the controller was set.
    void Reset();

    // Parameters. Inline: behaviours set several every frame.
    void SetFloat(AnimKey name, float value) {
        if (Value* v = Find(name, AnimParamType::Float, "SetFloat")) v->f = value;
    }
    void SetInt(AnimKey name, int value) {
        if (Value* v = Find(name, AnimParamType::Int, "SetInt")) v->i = value;
    }
    void SetBool(AnimKey name, bool value) {
        if (Value* v = Find(name, AnimParamType::Bool, "SetBool")) v->b = value;
    }
    /// Latches the trigger until a transition that tests it is taken, or `ResetTrigger`.
    void SetTrigger(AnimKey name) {
        if (Value* v = Find(name, AnimParamType::Trigger, "SetTrigger")) v->b = true;
    }
    void ResetTrigger(AnimKey name) {
        if (Value* v = Find(name, AnimParamType::Trigger, "ResetTrigger")) v->b = false;
    }
    [[nodiscard]] float GetFloat(AnimKey name) const {
        const Value* v = Find(name, AnimParamType::Float, "GetFloat");
        return v ? v->f : 0.0f;
    }
    [[nodiscard]] int GetInt(AnimKey name) const {
        const Value* v = Find(name, AnimParamType::Int, "GetInt");
        return v ? v->i : 0;
    }
    [[nodiscard]] bool GetBool(AnimKey name) const {
        const Value* v = Find(name, AnimParamType::Bool, "GetBool");
        return v && v->b;
    }
    /// Whether the trigger is latched.
    [[nodiscard]] bool GetTrigger(AnimKey name) const {
        const Value* v = Find(name, AnimParamType::Trigger, "GetTrigger");
        return v && v->b;
    }
    [[nodiscard]] bool HasParameter(AnimKey name) const;

    /// Moves time by `dt` seconds of game time and reports events to `sink` (see the class notes).
    void Advance(float dt, AnimEventSink& sink);
    /// The same, dropping events.
    void Advance(float dt);

    /// Forces a state, from time 0, without taking a transition or clearing triggers. An unknown
    /// name logs a warning and changes nothing. Legal while disabled (the pose changes at once).
    void Play(AnimKey stateName);

    // State queries. With no controller: no state, "" and 0.
    [[nodiscard]] bool IsInState(AnimKey stateName) const;
    /// "" without a controller.
    [[nodiscard]] const std::string& CurrentStateName() const;
    [[nodiscard]] int CurrentStateIndex() const { return m_state; }
    /// 1 per pass of the clip; grows past 1 on looping clips, stops at 1 otherwise.
    [[nodiscard]] double NormalizedTime() const;
    /// Seconds spent in the current state's clip, counting every pass (scaled by speed).
    [[nodiscard]] double StateTime() const;
    /// The sprite frame to show now; "" without a controller.
    [[nodiscard]] const std::string& CurrentFrame() const;
    [[nodiscard]] int CurrentFrameIndex() const;
    /// Seconds of one pass of the named clip; 0 when no state plays a clip of that name.
    [[nodiscard]] float GetClipLength(AnimKey clipName) const;

    /// At most this many passes of a looping clip fire their events in one advance; further
    /// passes in the same step move time silently (a guard against absurd steps or speeds).
    static constexpr int kMaxPassesPerAdvance = 1024;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;                             // bools and triggers
        AnimParamType type = AnimParamType::Float;  // a copy of the controller's, on the value's cache line
    };
    /// The value of a parameter of that name and type, or null after a warning.
    [[nodiscard]] Value* Find(AnimKey name, AnimParamType type, std::string_view verb) {
        const int i = m_controller ? m_controller->FindParameter(name) : -1;
        if (i >= 0 && m_values[static_cast<std::size_t>(i)].type == type)
            return &m_values[static_cast<std::size_t>(i)];
        WarnLookup(name, type, verb, i);
        return nullptr;
    }
    [[nodiscard]] const Value* Find(AnimKey name, AnimParamType type, std::string_view verb) const {
        return const_cast<Animator*>(this)->Find(name, type, verb);
    }
    void WarnLookup(AnimKey name, AnimParamType type, std::string_view verb, int index) const;
    /// True the first time it is asked about `name`.
    [[nodiscard]] bool FirstWarning(std::string_view name) const;
    void Warn(const std::string& line) const;
    [[nodiscard]] std::string Prefix() const;
    void EnterState(int state);
    [[nodiscard]] bool MoveTime(const AnimState& state, double step, AnimEventSink& sink);
    void FireEvents(const AnimClip& clip, double from, double to, bool includeEnd, AnimEventSink& sink,
                    bool& interrupted);
    struct ClipTime {
        std::int64_t passes = 0;
        double clipTime = 0.0;
    };
    [[nodiscard]] static double Normalized(const ClipTime& time, const AnimClip& clip);
    [[nodiscard]] const AnimTransition* ChooseTransition(const ClipTime& before) const;
    [[nodiscard]] bool ConditionsHold(const AnimTransition& t) const;
    [[nodiscard]] static bool ExitTimeDue(const AnimTransition& t, const AnimClip& clip,
                                          const ClipTime& before, const ClipTime& now);
    void Take(const AnimTransition& t);

    AnimControllerRef m_controller;
    // Set while an advance hands out events, so a handler that swaps the controller cannot free
    // the clip being walked. Taken only when an event fires: most advances fire none.
    AnimControllerRef m_eventHold;
    std::vector<Value> m_values;
    int m_state = -1;
    std::int64_t m_passes = 0;        // completed passes of a looping clip
    double m_clipTime = 0.0;          // seconds into the current pass
    std::uint64_t m_stateSerial = 0;  // bumps on every state change, so events can tell
    bool m_advancing = false;
    Log* m_log = nullptr;
    std::string m_label;
    mutable std::vector<std::string> m_warned;
};

}  // namespace platform
