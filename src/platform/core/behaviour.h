#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

namespace platform {

class Clock;
class Collider;
class Engine;
class Input;
class Log;
class Random;
class Scene;
class SceneObject;
class Transform;
struct Collision;
struct SequenceRun;

/// A running sequence; stop it with `Behaviour::StopSequence`. Tests false once it has finished
/// or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceRun> run) : m_run(std::move(run)) {}
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] explicit operator bool() const { return IsRunning(); }
    [[nodiscard]] std::shared_ptr<SequenceRun> Lock() const { return m_run.lock(); }

private:
    std::weak_ptr<SequenceRun> m_run;
};

/// The base of every component on a scene object: game behaviours and engine components alike.
///
/// Hooks, in the order the engine calls them:
/// - `OnCreate`: once, when the object is first active in the hierarchy (during the scene load, or
///   inside the create / copy call). Runs even if the behaviour itself is disabled.
/// - `OnEnable`: right after `OnCreate`, and on every later activation or enabling.
/// - `OnFirstFrame`: once, at the start of the every-frame phase of the first tick in which the
///   behaviour is enabled on an active object, never inside the create call. No every-frame,
///   late-frame or physics-step hook reaches a behaviour before its first-frame hook, so a
///   behaviour created during a tick's every-frame pass gets its first-frame hook next tick.
/// - `OnUpdate` (every tick), `OnLateUpdate` (after sequences and animation), `OnPhysicsStep`
///   (every fixed step): only while enabled on an active object. At time scale 0 the every-frame
///   and late-frame hooks still run with a frame time of 0.
/// - `OnDisable`: on disabling, on deactivation of the object or an ancestor, and before
///   destruction. `OnDestroy`: at teardown (end of the tick of the destroy, or scene unload), only
///   for behaviours that had `OnCreate`.
/// - Contact hooks are called by the physics world after its step, on every behaviour of both
///   objects, disabled ones included.
/// Within one hook, behaviours run by class priority and then creation order.
class Behaviour : public Referenceable {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    [[nodiscard]] SceneObject& Object() const { return *m_object; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] Scene& GetScene() const;
    [[nodiscard]] Engine& GetEngine() const;
    [[nodiscard]] const TypeDesc& Type() const { return *m_type; }

    // Engine services, shortcuts through the scene.
    [[nodiscard]] Clock& Time() const;
    [[nodiscard]] Log& GetLog() const;
    [[nodiscard]] Random& GetRandom() const;
    [[nodiscard]] Input& GetInput() const;

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // Components on the same object, its children or its parents (see SceneObject).
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    // Timed sequences. Starting one runs it up to its first wait before this call returns. The
    // sequence belongs to THIS behaviour (even if another class defines it): it stops when this
    // behaviour's object is deactivated or destroyed, not when the behaviour is only disabled.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
    [[nodiscard]] int RunningSequenceCount() const;

    // Named scheduled calls of this behaviour's operations (game time). A delay of 0 runs on the
    // next tick. They survive disabling and deactivation; only a cancel or destruction stops them.
    void Invoke(std::string_view operation, float delaySeconds);
    void InvokeRepeating(std::string_view operation, float firstDelaySeconds, float intervalSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    [[nodiscard]] bool IsInvoking() const;
    [[nodiscard]] bool IsInvoking(std::string_view operation) const;

    /// Calls an operation of this behaviour by name. Returns false when it has none of that name
    /// or the argument does not fit.
    bool CallOperation(std::string_view operation, const OpArg& arg = {});

    // Contact hooks (called by the physics world; public so that it can).
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerPersist(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}
    virtual void OnCollisionBegin(const Collision& /*collision*/) {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    // The base versions of these three record that a class does not use them, so the engine
    // stops calling them. An override must not call the Behaviour base version.
    virtual void OnUpdate() { m_unusedHooks |= kUpdate; }
    virtual void OnLateUpdate() { m_unusedHooks |= kLateUpdate; }
    virtual void OnPhysicsStep() { m_unusedHooks |= kPhysicsStep; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    static constexpr std::uint8_t kUpdate = 1, kLateUpdate = 2, kPhysicsStep = 4;

    SceneObject* m_object = nullptr;
    const TypeDesc* m_type = nullptr;
    std::uint64_t m_serial = 0;  // creation order
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_started = false;       // OnFirstFrame ran
    bool m_destroyed = false;
    bool m_torn = false;  // OnDisable/OnDestroy teardown done
    std::uint8_t m_unusedHooks = 0;
    std::uint8_t m_listedHooks = 0;  // the hooks whose run list holds this behaviour
};

}  // namespace platform
