#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace platform {

namespace {
const std::string kEmpty;
}

Animator::Animator(AnimControllerRef controller, Log* log, std::string label)
    : m_log(log), m_label(std::move(label)) {
    SetController(std::move(controller));
}

void Animator::SetController(AnimControllerRef controller) {
    m_controller = std::move(controller);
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
        ++m_stateSerial;
        return;
    }
    m_values.resize(m_controller->parameters.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const AnimParameter& p = m_controller->parameters[i];
        m_values[i].f = p.defaultFloat;
        m_values[i].i = p.defaultInt;
        m_values[i].b = p.type == AnimParamType::Bool && p.defaultBool;
    }
    const int entry = m_controller->entry;
    EnterState(entry >= 0 && entry < static_cast<int>(m_controller->states.size()) ? entry : 0);
}

void Animator::EnterState(int state) {
    m_state = state;
    m_passes = 0;
    m_clipTime = 0.0;
    ++m_stateSerial;
}

// --- Warnings ------------------------------------------------------------------------------------

std::string Animator::Prefix() const {
    return m_label.empty() ? std::string("Animator") : "Animator \"" + m_label + "\"";
}

bool Animator::FirstWarning(std::string_view name) const {
    if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end()) return false;
    m_warned.emplace_back(name);
    return true;
}

void Animator::Warn(const std::string& line) const {
    if (m_log) m_log->Warning(line);
}

int Animator::Lookup(AnimKey name, AnimParamType type, std::string_view verb) const {
    if (!m_controller) {
        if (FirstWarning(name.Name()))
            Warn(Prefix() + ": has no controller; " + std::string(verb) + "(\"" + std::string(name.Name()) +
                 "\") changes nothing");
        return -1;
    }
    const int i = m_controller->FindParameter(name);
    if (i < 0) {
        if (FirstWarning(name.Name()))
            Warn(Prefix() + ": no parameter \"" + std::string(name.Name()) + "\" in " + m_controller->file +
                 "; " + std::string(verb) + " changes nothing");
        return -1;
    }
    const AnimParamType actual = m_controller->parameters[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        if (FirstWarning(name.Name()))
            Warn(Prefix() + ": parameter \"" + std::string(name.Name()) + "\" of " + m_controller->file +
                 " is a " + std::string(AnimParamTypeName(actual)) + ", not a " +
                 std::string(AnimParamTypeName(type)) + "; " + std::string(verb) + " changes nothing");
        return -1;
    }
    return i;
}

// --- Parameters ----------------------------------------------------------------------------------

void Animator::SetFloat(AnimKey name, float value) {
    const int i = Lookup(name, AnimParamType::Float, "SetFloat");
    if (i >= 0) m_values[static_cast<std::size_t>(i)].f = value;
}

void Animator::SetInt(AnimKey name, int value) {
    const int i = Lookup(name, AnimParamType::Int, "SetInt");
    if (i >= 0) m_values[static_cast<std::size_t>(i)].i = value;
}

void Animator::SetBool(AnimKey name, bool value) {
    const int i = Lookup(name, AnimParamType::Bool, "SetBool");
    if (i >= 0) m_values[static_cast<std::size_t>(i)].b = value;
}

void Animator::SetTrigger(AnimKey name) {
    const int i = Lookup(name, AnimParamType::Trigger, "SetTrigger");
    if (i >= 0) m_values[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(AnimKey name) {
    const int i = Lookup(name, AnimParamType::Trigger, "ResetTrigger");
    if (i >= 0) m_values[static_cast<std::size_t>(i)].b = false;
}

float Animator::GetFloat(AnimKey name) const {
    const int i = Lookup(name, AnimParamType::Float, "GetFloat");
    return i >= 0 ? m_values[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::GetInt(AnimKey name) const {
    const int i = Lookup(name, AnimParamType::Int, "GetInt");
    return i >= 0 ? m_values[static_cast<std::size_t>(i)].i : 0;
}

bool Animator::GetBool(AnimKey name) const {
    const int i = Lookup(name, AnimParamType::Bool, "GetBool");
    return i >= 0 && m_values[static_cast<std::size_t>(i)].b;
}

bool Animator::GetTrigger(AnimKey name) const {
    const int i = Lookup(name, AnimParamType::Trigger, "GetTrigger");
    return i >= 0 && m_values[static_cast<std::size_t>(i)].b;
}

bool Animator::HasParameter(AnimKey name) const {
    return m_controller && m_controller->FindParameter(name) >= 0;
}

// --- States --------------------------------------------------------------------------------------

void Animator::Play(AnimKey stateName) {
    const int s = m_controller ? m_controller->FindState(stateName) : -1;
    if (s < 0) {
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
    return m_state >= 0 && m_controller->FindState(stateName) == m_state;
}

const std::string& Animator::CurrentStateName() const {
    return m_state >= 0 ? m_controller->states[static_cast<std::size_t>(m_state)].name : kEmpty;
}

double Animator::NormalizedTime() const {
    if (m_state < 0) return 0.0;
    const AnimClip& clip = m_controller->states[static_cast<std::size_t>(m_state)].clip;
    const double length = clip.Length();
    if (length <= 0.0) return 0.0;
    if (!clip.loop) return std::min(1.0, m_clipTime / length);
    return static_cast<double>(m_passes) + m_clipTime / length;
}

double Animator::StateTime() const {
    if (m_state < 0) return 0.0;
    const AnimClip& clip = m_controller->states[static_cast<std::size_t>(m_state)].clip;
    return static_cast<double>(m_passes) * clip.Length() + m_clipTime;
}

int Animator::CurrentFrameIndex() const {
    if (m_state < 0) return -1;
    const AnimClip& clip = m_controller->states[static_cast<std::size_t>(m_state)].clip;
    if (clip.frames.empty()) return -1;
    // The epsilon keeps a time of exactly k/fps on frame k despite rounding in the division.
    const double f = std::floor(m_clipTime * static_cast<double>(clip.fps) + 1e-6);
    const int last = static_cast<int>(clip.frames.size()) - 1;
    return f < 0.0 ? 0 : (f > static_cast<double>(last) ? last : static_cast<int>(f));
}

const std::string& Animator::CurrentFrame() const {
    const int i = CurrentFrameIndex();
    if (i < 0) return kEmpty;
    return m_controller->states[static_cast<std::size_t>(m_state)].clip.frames[static_cast<std::size_t>(i)];
}

float Animator::GetClipLength(AnimKey clipName) const {
    const int s = m_controller ? m_controller->FindClipState(clipName) : -1;
    return s < 0 ? 0.0f : m_controller->states[static_cast<std::size_t>(s)].clip.Length();
}

}  // namespace platform
