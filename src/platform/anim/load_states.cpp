/*
 * Builds the controller's states, with their clips, events and transitions, and the any-state
 * transitions from JSON. Names in the file are resolved to indices through the two NameLists, so
 * out.parameters and both lists must be filled before either entry point runs. Within a state the
 * clip is loaded before the transitions, because an exit time is checked against the clip's loop
 * flag. A bad value is reported and its field mostly keeps its initial value, while its siblings
 * are still checked.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/load_support.h"

namespace platform::anim_detail {

namespace {

constexpr std::size_t kMaxFrames = 10000;
constexpr float kMaxFps = 1000.0f;
// Times written with a few decimals may land a hair past the clip's end.
constexpr float kTimeSlack = 1e-4f;

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
    return text;
}

// What a transition or condition needs to resolve names. It holds references only, so it must not
// outlive the call that made it.
struct Context {
    Diagnostics& d;
    const NameList& parameters;
    const NameList& states;
    const AnimatorControllerAsset& out;
};

// `length` is the clip's length in seconds, or 0 when it is unknown because the frames or fps were
// bad. The past-the-end check is then skipped, so one bad fps does not also raise an error for
// every event.
void LoadEvent(Diagnostics& d, const Json& item, const std::string& at, float length, AnimEvent& e) {
    if (!item.is_object()) {
        d.Error(at, "expected an event object {\"time\": ..., \"op\": ...}, found " + Describe(item));
        return;
    }
    CheckKeys(d, item, at, {"time", "normalizedTime", "op", "arg"});
    const bool hasTime = Member(item, "time") != nullptr;
    const bool hasNormalized = Member(item, "normalizedTime") != nullptr;
    if (hasTime && hasNormalized) {
        d.Error(Child(at, "normalizedTime"),
                "give either \"time\" (seconds) or \"normalizedTime\", not both");
    } else if (!hasTime && !hasNormalized) {
        d.Error(at, "missing \"time\" (seconds into the clip) or \"normalizedTime\" (0..1)");
    } else if (hasTime) {
        float t = 0.0f;
        if (ReadNumber(d, item, at, "time", t, true)) {
            if (t < 0.0f) {
                d.Error(Child(at, "time"), "must not be negative");
            } else if (length > 0.0f && t > length + kTimeSlack) {
                d.Error(Child(at, "time"), "is past the clip's end (" + Seconds(length) + ")");
            } else {
                // A time within the slack is pulled back to the end: with a length of 0.5, a time
                // of 0.50005 is accepted and stored as 0.5, while 0.51 is an error.
                e.time = length > 0.0f ? std::min(t, length) : t;
            }
        }
    } else {
        float n = 0.0f;
        // Converted to seconds, so that both spellings end up in the same field: 0.25 in a clip of
        // 0.8 s gives 0.2.
        if (ReadNumber(d, item, at, "normalizedTime", n, true)) {
            if (n < 0.0f || n > 1.0f)
                d.Error(Child(at, "normalizedTime"), "must lie between 0 and 1 (one pass of the clip)");
            else
                e.time = std::min(length, n * length);
        }
    }
    // Checked even when the time was wrong, so both mistakes show up in one run.
    if (ReadString(d, item, at, "op", e.operation, true) && e.operation.empty())
        d.Error(Child(at, "op"), "must name an operation");
    // Optional. The JSON spelling picks the stored type: 3 is kept as an int, 3.0 as a float. A
    // whole number outside the int range, such as 3000000000, is refused rather than rounded to a
    // float.
    if (const Json* arg = Member(item, "arg")) {
        int i = 0;
        if (AsInt(*arg, i))
            e.arg = i;
        else if (arg->is_number_float() && std::isfinite(arg->get<double>()) &&
                 std::fabs(arg->get<double>()) < 1e30)
            e.arg = static_cast<float>(arg->get<double>());
        else if (arg->is_string())
            e.arg = arg->get<std::string>();
        else
            d.Error(Child(at, "arg"), "expected an int, a number or a string, found " + Describe(*arg));
    }
}

// `clipNames` is shared by all states of the controller, which makes clip names unique across it.
void LoadClip(Diagnostics& d, const Json& item, const std::string& at, const std::string& stateName,
              NameList& clipNames, AnimClip& clip) {
    if (!item.is_object()) {
        d.Error(at, "expected a clip object {\"frames\": [...], \"fps\": ...}, found " + Describe(item));
        return;
    }
    CheckKeys(d, item, at, {"name", "frames", "fps", "loop", "events"});
    // The default when the clip has no "name": ReadString leaves its output untouched if the key
    // is absent.
    clip.name = stateName;
    if (ReadString(d, item, at, "name", clip.name, false) && clip.name.empty())
        d.Error(Child(at, "name"), "must not be empty");
    if (!clip.name.empty()) {
        // This also catches a clip that took its state's name. If state "run" has an unnamed clip
        // and a later clip is called "run", the later one is reported.
        const int earlier = clipNames.Find(clip.name);
        if (earlier >= 0)
            d.Error(Child(at, "name"), "clip " + Quote(clip.name) + " is already defined at " +
                                           clipNames.pointers[static_cast<std::size_t>(earlier)]);
        clipNames.Add(clip.name, at);
    }

    // Cleared by errors that make the clip's length meaningless; it only decides whether event
    // times are compared with the end.
    bool lengthKnown = true;
    const Json* frames = Member(item, "frames");
    const std::string framesAt = Child(at, "frames");
    if (!frames) {
        d.Error(framesAt, "missing; expected a list of sprite frame names");
        lengthKnown = false;
    } else if (!frames->is_array() || frames->empty()) {
        d.Error(framesAt, "expected a non-empty list of sprite frame names, found " + Describe(*frames));
        lengthKnown = false;
    } else if (frames->size() > kMaxFrames) {
        // The frames stay unread here, so an oversized list costs neither memory nor one error per
        // entry.
        d.Error(framesAt, "more than " + std::to_string(kMaxFrames) + " frames");
        lengthKnown = false;
    } else {
        for (std::size_t i = 0; i < frames->size(); ++i) {
            const Json& f = (*frames)[i];
            if (!f.is_string() || f.get_ref<const std::string&>().empty()) {
                d.Error(At(framesAt, i), "expected a sprite frame name, found " + Describe(f));
                // The placeholder keeps the count and the positions of the frames as they are in
                // the file, so the remaining checks still work with the right number. An error has
                // been recorded, so no controller is handed out with it.
                clip.frames.emplace_back("?");
            } else {
                clip.frames.push_back(f.get<std::string>());
            }
        }
    }
    // An absent fps keeps the clip's initial value and is not range-checked. The test uses the
    // stored float, so a number so small that it rounds to 0 is refused as well; 1000 passes, 1001
    // does not.
    if (ReadNumber(d, item, at, "fps", clip.fps, false) && !(clip.fps > 0.0f && clip.fps <= kMaxFps)) {
        d.Error(Child(at, "fps"),
                "frames per second must be above 0 and at most " + std::to_string(static_cast<int>(kMaxFps)));
        lengthKnown = false;
    }
    (void)ReadBool(d, item, at, "loop", clip.loop, false);

    const Json* events = Member(item, "events");
    if (!events) return;
    const std::string eventsAt = Child(at, "events");
    if (!events->is_array()) {
        d.Error(eventsAt, "expected a list of events, found " + Describe(*events));
        return;
    }
    const float length = lengthKnown ? clip.Length() : 0.0f;
    // One slot per entry, so a broken event keeps its slot with whatever was read before the
    // error.
    clip.events.resize(events->size());
    for (std::size_t i = 0; i < events->size(); ++i)
        LoadEvent(d, (*events)[i], At(eventsAt, i), length, clip.events[i]);
    // Sorted only after loading, because the error pointers need the file's order. The stable sort
    // keeps events with equal times in file order: times 0.3, 0.1 (a), 0.1 (b) become a, b, 0.3.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// One operator word as written in the file and the mode it selects. There is one table per
// parameter type, and the same table drives both the lookup and the error text, so a new row
// updates both.
struct OpInfo {
    std::string_view word;
    AnimConditionMode mode;
};
constexpr OpInfo kFloatOps[] = {{"greater", AnimConditionMode::Greater}, {"less", AnimConditionMode::Less}};
constexpr OpInfo kIntOps[] = {{"equals", AnimConditionMode::Equals},
                              {"notEquals", AnimConditionMode::NotEquals},
                              {"greater", AnimConditionMode::Greater},
                              {"less", AnimConditionMode::Less}};
constexpr OpInfo kBoolOps[] = {{"true", AnimConditionMode::True}, {"false", AnimConditionMode::False}};
constexpr OpInfo kTriggerOps[] = {{"set", AnimConditionMode::Set}};

// Lists a table's words for an error message, with commas and a final "or": the int table gives
// "equals", "notEquals", "greater" or "less", and a table of one gives just its word.
template <std::size_t N>
std::string OpList(const OpInfo (&ops)[N]) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i)
        out += (i == 0 ? "" : (i + 1 == N ? " or " : ", ")) + Quote(ops[i].word);
    return out;
}

// The match is exact and case-sensitive; `out` is unchanged when nothing matches.
template <std::size_t N>
bool FindOp(const OpInfo (&ops)[N], std::string_view word, AnimConditionMode& out) {
    for (const OpInfo& o : ops) {
        if (o.word == word) {
            out = o.mode;
            return true;
        }
    }
    return false;
}

// Resolves the parameter first, since its type decides which operators are allowed and whether a
// value is required or forbidden.
void LoadCondition(const Context& c, const Json& item, const std::string& at, AnimCondition& cond) {
    Diagnostics& d = c.d;
    if (!item.is_object()) {
        d.Error(at, "expected a condition object {\"param\": ..., \"op\": ...}, found " + Describe(item));
        return;
    }
    CheckKeys(d, item, at, {"param", "op", "value"});
    std::string param;
    if (!ReadString(d, item, at, "param", param, true)) return;
    cond.parameter = c.parameters.Find(param);
    if (cond.parameter < 0) {
        d.Error(Child(at, "param"),
                "unknown parameter " + Quote(param) + Suggest(param, c.parameters.Known()));
        return;
    }
    // Valid because the name list has one entry for each element of out.parameters, in the same
    // order.
    const AnimParamType type = c.out.parameters[static_cast<std::size_t>(cond.parameter)].type;
    std::string op;
    const bool hasOp = ReadString(d, item, at, "op", op, false);
    // Without this, an "op" of the wrong type would be reported a second time as missing or be
    // replaced by a default.
    if (!hasOp && Member(item, "op")) return;  // wrong type, reported
    const Json* value = Member(item, "value");
    const std::string kind = "the " + std::string(AnimParamTypeName(type)) + " parameter " + Quote(param);
    // Words the error for both cases: a wrong op gives "... does not apply to the float parameter
    // ...; use ...", an absent one "missing; the float parameter ... takes ...".
    auto badOp = [&](const std::string& allowed) {
        d.Error(Child(at, "op"), (hasOp ? Quote(op) + " does not apply to " : "missing; ") + kind +
                                     (hasOp ? "; use " : " takes ") + allowed);
    };

    // Float and int need an op and a value, and return from their case. Bool and trigger break out
    // of the switch to reach the check that forbids a value.
    switch (type) {
        case AnimParamType::Float:
            if (!hasOp || !FindOp(kFloatOps, op, cond.mode)) return badOp(OpList(kFloatOps));
            (void)ReadNumber(d, item, at, "value", cond.floatThreshold, true);
            return;
        case AnimParamType::Int:
            if (!hasOp || !FindOp(kIntOps, op, cond.mode)) return badOp(OpList(kIntOps));
            (void)ReadInt(d, item, at, "value", cond.intThreshold, true);
            return;
        case AnimParamType::Bool:
            // A bool condition without an op tests for true, so naming the parameter is enough.
            if (!hasOp) op = "true";
            if (!FindOp(kBoolOps, op, cond.mode)) return badOp(OpList(kBoolOps));
            break;
        case AnimParamType::Trigger:
            // "set" is the only operator a trigger has, so it may be left out.
            if (!hasOp) op = "set";
            if (!FindOp(kTriggerOps, op, cond.mode)) return badOp(OpList(kTriggerOps));
            break;
    }
    if (value) d.Error(Child(at, "value"), kind + " takes no value; the op says it all");
}

// `from` is the state that owns the transition, or null for an any-state transition. That choice
// decides whether "toSelf" and "notFrom" are allowed and whether the exit time can be checked
// against a clip.
void LoadTransition(const Context& c, const Json& item, const std::string& at, const AnimState* from,
                    AnimTransition& t) {
    Diagnostics& d = c.d;
    if (!item.is_object()) {
        d.Error(at,
                "expected a transition object {\"to\": ..., \"conditions\": [...]}, found " + Describe(item));
        return;
    }
    if (from) {
        for (std::string_view key : {"toSelf", "notFrom"}) {
            if (Member(item, key))
                d.Error(Child(at, key), "only any-state transitions take " + Quote(key) +
                                            " (a state's own transition may simply name its state)");
        }
    }
    // Lists the any-state keys for both kinds of transition, because the loop above has already
    // reported them for a state's own; otherwise they would be reported twice.
    CheckKeys(d, item, at, {"to", "conditions", "exitTime", "toSelf", "notFrom"});

    std::string to;
    if (ReadString(d, item, at, "to", to, true)) {
        // Find gives -1 for an unknown name.
        t.to = c.states.Find(to);
        if (t.to < 0) d.Error(Child(at, "to"), "unknown state " + Quote(to) + Suggest(to, c.states.Known()));
    }
    if (ReadNumber(d, item, at, "exitTime", t.exitTime, false)) {
        // Set even if the value turns out to be out of bounds, so the transition is not also
        // reported as having neither condition nor exit time.
        t.hasExitTime = true;
        if (t.exitTime < 0.0f) {
            // For example, 1.5 is fine on a looping clip but an error on one that plays once;
            // exactly 1 is accepted for both. Any-state transitions have no single source clip, so
            // they skip this test.
            d.Error(Child(at, "exitTime"), "must not be negative");
        } else if (from && !from->clip.loop && t.exitTime > 1.0f) {
            d.Error(Child(at, "exitTime"), "the clip of state " + Quote(from->name) +
                                               " does not loop, so its normalised time stops at 1; this exit "
                                               "time would never come");
        }
    }
    if (!from) {
        (void)ReadBool(d, item, at, "toSelf", t.toSelf, false);
        if (const Json* notFrom = Member(item, "notFrom")) {
            const std::string nfAt = Child(at, "notFrom");
            if (!notFrom->is_array()) {
                d.Error(nfAt, "expected a list of state names, found " + Describe(*notFrom));
            } else {
                for (std::size_t i = 0; i < notFrom->size(); ++i) {
                    const Json& n = (*notFrom)[i];
                    // -1 stands for both a non-string and an unknown name, so the type test below
                    // has to come first.
                    const int s = n.is_string() ? c.states.Find(n.get_ref<const std::string&>()) : -1;
                    if (!n.is_string())
                        d.Error(At(nfAt, i), "expected a state name, found " + Describe(n));
                    else if (s < 0)
                        d.Error(At(nfAt, i), "unknown state " + Quote(n.get_ref<const std::string&>()) +
                                                 Suggest(n.get_ref<const std::string&>(), c.states.Known()));
                    else
                        t.notFrom.push_back(s);
                }
            }
        }
    }

    const Json* conditions = Member(item, "conditions");
    if (conditions) {
        const std::string condAt = Child(at, "conditions");
        if (!conditions->is_array()) {
            d.Error(condAt, "expected a list of conditions, found " + Describe(*conditions));
            return;
        }
        // Sized to the list before reading, so a broken condition still counts as one and does not
        // trigger the "needs a condition" error below. An empty list counts as no condition.
        t.conditions.resize(conditions->size());
        for (std::size_t i = 0; i < conditions->size(); ++i)
            LoadCondition(c, (*conditions)[i], At(condAt, i), t.conditions[i]);
    }
    if (t.conditions.empty() && !t.hasExitTime && !(conditions && !conditions->is_array())) {
        d.Error(at,
                "a transition needs a condition or an exitTime; without either it would be taken on "
                "every advance");
    }
}

// Shared by a state's own list and the any-state list; `from` is passed on and is null for the
// latter.
void LoadTransitions(const Context& c, const Json& list, const std::string& pointer, const AnimState* from,
                     std::vector<AnimTransition>& out) {
    if (!list.is_array()) {
        c.d.Error(pointer, "expected a list of transitions, found " + Describe(list));
        return;
    }
    out.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        LoadTransition(c, list[i], At(pointer, i), from, out[i]);
}

}  // namespace

void LoadStates(Diagnostics& d, const Json& list, const std::string& pointer, const NameList& parameters,
                const NameList& states, AnimatorControllerAsset& out) {
    if (!list.is_array() || list.empty()) {
        d.Error(pointer, "expected a non-empty list of states, found " + Describe(list));
        return;
    }
    const Context c{d, parameters, states, out};
    NameList clipNames;
    // Sized once, before the loop. The transitions get a pointer to their state, which growing the
    // vector would invalidate, and state i must stay at index i to match the name list.
    out.states.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string at = At(pointer, i);
        AnimState& s = out.states[i];
        if (!item.is_object()) {
            d.Error(at, "expected a state object {\"name\": ..., \"clip\": {...}}, found " + Describe(item));
            // The slot stays in place with its initial values, so the indices of later states do
            // not shift.
            continue;
        }
        CheckKeys(d, item, at, {"name", "clip", "speed", "transitions"});
        if (ReadString(d, item, at, "name", s.name, true) && s.name.empty())
            d.Error(Child(at, "name"), "must not be empty");
        // Must stay ahead of the transitions, which read the clip's loop flag.
        if (const Json* clip = Member(item, "clip"))
            LoadClip(d, *clip, Child(at, "clip"), s.name, clipNames, s.clip);
        else
            d.Error(Child(at, "clip"), "missing; expected a clip {\"frames\": [...], \"fps\": ...}");
        if (ReadNumber(d, item, at, "speed", s.speed, false) && s.speed < 0.0f)
            d.Error(Child(at, "speed"), "must not be negative (0 holds the pose)");
        if (const Json* transitions = Member(item, "transitions"))
            LoadTransitions(c, *transitions, Child(at, "transitions"), &s, s.transitions);
    }
}

void LoadAnyState(Diagnostics& d, const Json& list, const std::string& pointer, const NameList& parameters,
                  const NameList& states, AnimatorControllerAsset& out) {
    // The null passed below marks these transitions as having no owning state.
    const Context c{d, parameters, states, out};
    LoadTransitions(c, list, pointer, nullptr, out.anyState);
}

}  // namespace platform::anim_detail
