/*
 * Gives a behaviour its reach into the rest of the engine. Transform and scene come from the
 * owning object, the engine from the scene, and clock, log, random numbers and input from the
 * engine. Sequences and scheduled calls are handed to the scene together with this behaviour, so
 * the scene does that bookkeeping. m_object starts as null, so none of this works in a subclass's
 * constructor.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence_run.h"

namespace platform {

// A default handle, or one whose run has been freed, locks to null and counts as not running.
bool SequenceHandle::IsRunning() const {
    auto run = m_run.lock();
    return run && !run->done && !run->stopped;
}

Transform& Behaviour::GetTransform() const {
    return m_object->GetTransform();
}
Scene& Behaviour::GetScene() const {
    return m_object->GetScene();
}
Engine& Behaviour::GetEngine() const {
    return GetScene().GetEngine();
}
Clock& Behaviour::Time() const {
    return GetEngine().GetClock();
}
Log& Behaviour::GetLog() const {
    return GetEngine().GetLog();
}
Random& Behaviour::GetRandom() const {
    return GetEngine().GetRandom();
}
Input& Behaviour::GetInput() const {
    return GetEngine().GetInput();
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled || m_destroyed) return;
    // Set before the scene is told, so IsActiveAndEnabled already gives the new answer during that
    // call.
    m_enabled = enabled;
    GetScene().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_object->ActiveInHierarchy();
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    return GetScene().StartSequence(*this, std::move(sequence));
}
void Behaviour::StopSequence(const SequenceHandle& handle) {
    GetScene().StopSequence(handle);
}
void Behaviour::StopAllSequences() {
    GetScene().StopAllSequences(*this);
}
int Behaviour::RunningSequenceCount() const {
    return GetScene().RunningSequenceCount(*this);
}

void Behaviour::Invoke(std::string_view operation, float delaySeconds) {
    // The -1 stands where InvokeRepeating passes its interval, and marks a call that does not
    // repeat.
    GetScene().Schedule(*this, operation, delaySeconds, -1.0f);
}
void Behaviour::InvokeRepeating(std::string_view operation, float firstDelaySeconds, float intervalSeconds) {
    GetScene().Schedule(*this, operation, firstDelaySeconds, intervalSeconds);
}
void Behaviour::CancelInvoke() {
    // No name means every operation, not one with an empty name.
    GetScene().CancelScheduled(*this, std::nullopt);
}
void Behaviour::CancelInvoke(std::string_view operation) {
    GetScene().CancelScheduled(*this, operation);
}
bool Behaviour::IsInvoking() const {
    return GetScene().IsScheduled(*this, std::nullopt);
}
bool Behaviour::IsInvoking(std::string_view operation) const {
    return GetScene().IsScheduled(*this, operation);
}

// Looks the operation up in the type's description and converts the argument to the kind it
// declares before calling. An unknown name returns false silently; an argument that does not
// convert also logs a warning.
bool Behaviour::CallOperation(std::string_view operation, const OpArg& arg) {
    const OpDesc* op = m_type->FindOp(operation);
    if (!op) return false;
    OpArg converted;
    if (!ConvertArg(arg, op->arg, converted)) {
        GetLog().Warning(std::string(m_type->name) + "." + std::string(operation) + " takes " +
                         std::string(ArgKindName(op->arg)) + "; the argument given does not fit");
        return false;
    }
    op->call(*this, converted);
    return true;
}

}  // namespace platform
