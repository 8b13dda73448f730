/*
 * Manages what an animator is playing: it loads parameter defaults from the controller, enters
 * states, answers queries about the current clip and reports bad names. The position is held as a
 * state index, a count of finished passes and the seconds into the current pass. An index of -1
 * means no state, and the queries test for it before touching the controller.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace platform {

namespace {
// Lets the queries that return a reference answer "nothing" with a string that outlives the call.
const std::string kEmpty;
}

Animator::Animator(AnimControllerRef controller, Log* log, std::string label)
    : m_log(log), m_label(std::move(label)) {
    SetController(std::move(controller));
}

void Animator::SetController(AnimControllerRef controller) {
    m_controller = std::move(controller);
    // The values are indexed by the controller's parameter positions, so they must be rebuilt
    // whenever the controller changes.
    Reset();
}

void Animator::SetLog(Log* log, std::string label) {
    m_log = log;
    m_label = std::move(label);
}

void Animator::Reset() {
    m_values.clear();
    if (!m_controller || m_controller->states.empty()) {
        m_state = -1;
        m_passes = 0;
        m_clipTime = 0.0;
        // Losing the state counts as a state change too, so the serial moves here as well.
        ++m_stateSerial;
        return;
    }
    m_values.resize(m_controller->parameters.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const AnimParameter& p = m_controller->parameters[i];
        m_values[i].f = p.defaultFloat;
        m_values[i].i = p.defaultInt;
        // Triggers share this flag but start unlatched, whatever defaultBool holds.
        m_values[i].b = p.type == AnimParamType::Bool && p.defaultBool;
        m_values[i].type = p.type;
    }
    const int entry = m_controller->entry;
    // An entry index out of range falls back to state 0, which exists because an empty state list
    // returned above.
    EnterState(entry >= 0 && entry < static_cast<int>(m_controller->states.size()) ? entry : 0);
}

void Animator::EnterState(int state) {
    m_state = state;
    m_passes = 0;
    m_clipTime = 0.0;
    // Moves even when the same state is entered again, so a restart can be told from no change.
    ++m_stateSerial;
}

// --- Warnings ------------------------------------------------------------------------------------

std::string Animator::Prefix() const {
    return m_label.empty() ? std::string("Animator") : "Animator \"" + m_label + "\"";
}

// Records the name as it answers, which is why m_warned is mutable. Neither Reset nor
// SetController clears the list, so a name reported under one controller stays quiet under the
// next.
bool Animator::FirstWarning(std::string_view name) const {
    if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end()) return false;
    m_warned.emplace_back(name);
    return true;
}

void Animator::Warn(const std::string& line) const {
    // With no log the line is dropped, yet its name already counts as warned; a log set later will
    // not receive it.
    if (m_log) m_log->Warning(line);
}

// Tells three failures apart: no controller, a negative index for an unknown name, and a valid
// index whose type differs. The name alone is remembered, so after a bad SetFloat("run") a bad
// GetInt("run") is silent.
void Animator::WarnLookup(AnimKey name, AnimParamType type, std::string_view verb, int index) const {
    if (!FirstWarning(name.Name())) return;
    const std::string quoted = "\"" + std::string(name.Name()) + "\"";
    if (!m_controller) {
        Warn(Prefix() + ": has no controller; " + std::string(verb) + "(" + quoted + ") changes nothing");
    } else if (index < 0) {
        Warn(Prefix() + ": no parameter " + quoted + " in " + m_controller->file + "; " + std::string(verb) +
             " changes nothing");
    } else {
        const AnimParamType actual = m_controller->parameters[static_cast<std::size_t>(index)].type;
        Warn(Prefix() + ": parameter " + quoted + " of " + m_controller->file + " is a " +
             std::string(AnimParamTypeName(actual)) + ", not a " + std::string(AnimParamTypeName(type)) +
             "; " + std::string(verb) + " changes nothing");
    }
}

bool Animator::HasParameter(AnimKey name) const {
    return m_controller && m_controller->FindParameter(name) >= 0;
}

// --- States --------------------------------------------------------------------------------------

void Animator::Play(AnimKey stateName) {
    const int s = m_controller ? m_controller->FindState(stateName) : -1;
    if (s < 0) {
        // The prefix keeps states apart from parameters: a missing state "run" is still reported
        // after a missing parameter "run".
        const std::string key = "state " + std::string(stateName.Name());
        if (FirstWarning(key))
            Warn(Prefix() + ": no state \"" + std::string(stateName.Name()) + "\"" +
                 (m_controller ? " in " + m_controller->file : std::string(" (no controller)")) +
                 "; Play changes nothing");
        return;
    }
    EnterState(s);
}

bool Animator::IsInState(AnimKey stateName) const {
    // An unknown name yields a negative index, which cannot equal a valid m_state. A state also
    // implies a controller, so no null check is needed.
    return m_state >= 0 && m_controller->FindState(stateName) == m_state;
}

const std::string& Animator::CurrentStateName() const {
    return m_state >= 0 ? m_controller->states[static_cast<std::size_t>(m_state)].name : kEmpty;
}

double Animator::NormalizedTime() const {
    if (m_state < 0) return 0.0;
    return Normalized({m_passes, m_clipTime}, m_controller->states[static_cast<std::size_t>(m_state)].clip);
}

double Animator::StateTime() const {
    if (m_state < 0) return 0.0;
    const AnimClip& clip = m_controller->states[static_cast<std::size_t>(m_state)].clip;
    // Three finished passes of a 0.5 second clip plus 0.2 seconds give 1.7.
    return static_cast<double>(m_passes) * clip.Length() + m_clipTime;
}

int Animator::CurrentFrameIndex() const {
    if (m_state < 0) return -1;
    const AnimClip& clip = m_controller->states[static_cast<std::size_t>(m_state)].clip;
    if (clip.frames.empty()) return -1;
    // The epsilon keeps a time of exactly k/fps on frame k despite rounding in the division.
    const double f = std::floor(m_clipTime * static_cast<double>(clip.fps) + 1e-6);
    const int last = static_cast<int>(clip.frames.size()) - 1;
    // The clamp holds the last frame at the clip's end: six frames at 12 fps and 0.5 seconds
    // compute frame 6, which becomes 5.
    return f < 0.0 ? 0 : (f > static_cast<double>(last) ? last : static_cast<int>(f));
}

const std::string& Animator::CurrentFrame() const {
    const int i = CurrentFrameIndex();
    if (i < 0) return kEmpty;
    // Refers to the controller's own string, so it is valid only while that controller lives.
    return m_controller->states[static_cast<std::size_t>(m_state)].clip.frames[static_cast<std::size_t>(i)];
}

float Animator::GetClipLength(AnimKey clipName) const {
    // Looks up by clip name, not state name; the result is the index of a state that plays the
    // clip.
    const int s = m_controller ? m_controller->FindClipState(clipName) : -1;
    return s < 0 ? 0.0f : m_controller->states[static_cast<std::size_t>(s)].clip.Length();
}

}  // namespace platform
