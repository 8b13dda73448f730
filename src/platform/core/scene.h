#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene_system.h"
#include "platform/core/service_table.h"
#include "platform/core/template.h"

namespace platform {

class Engine;

/// The loaded scene: every scene object, the behaviour lists the tick walks, sequences, scheduled
/// calls and scene services. One per engine; loading another scene replaces its contents (objects
/// marked to survive stay).
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] Engine& GetEngine() const { return *m_engine; }
    /// The active scene's name and build index (-1 for a scene built in code without an index).
    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int BuildIndex() const { return m_buildIndex; }

    // --- Creating ----------------------------------------------------------------------------
    /// A new empty object, active, at the origin (local to `parent` when given).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A copy of a template. Its creation hooks (and enable hooks, where active) run before this
    /// returns; first-frame hooks wait for the next every-frame phase. `rotation` empty keeps the
    /// template's own rotation. With a parent, position and rotation are world values unless
    /// `worldPose` is false, in which case the template's local pose is kept under the parent.
    SceneObject* Instantiate(const Template& source, Vec3 position,
                             std::optional<Quat> rotation = Quat::Identity(), SceneObject* parent = nullptr);
    SceneObject* InstantiateUnder(const Template& source, SceneObject& parent);

    /// Holds every creation/enable hook back until the outermost batch ends, then runs them in
    /// class-priority order (then creation order). Scene loads and copies use it; so can tests.
    void BeginBatch();
    void EndBatch();

    // --- Destroying ----------------------------------------------------------------------------
    /// The object (and its children) drop out of finds, references and physics at once; the
    /// disable and destroyed hooks run at the end of this tick. With a delay (game seconds), the
    /// destroy is requested then.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    /// Removes one behaviour; its object's other behaviours keep running.
    void Destroy(Behaviour& behaviour);
    /// Runs the teardown hooks now; memory is still released at the end of the tick.
    void DestroyImmediate(SceneObject& object);
    /// The root object (and its children) survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // --- Finding (active, live objects only) -----------------------------------------------------
    [[nodiscard]] SceneObject* Find(std::string_view name) const;
    [[nodiscard]] SceneObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    /// The first behaviour that is (or implements) T on an active object, in creation order.
    template <class T>
    [[nodiscard]] T* FindObjectOfType() const {
        for (const auto& o : m_objects) {
            if (!o->ActiveInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
            o->AppendComponents<T>(out);
        }
        return out;
    }
    /// Every live object (active or not), in creation order.
    [[nodiscard]] std::vector<SceneObject*> AllObjects() const;
    [[nodiscard]] std::vector<SceneObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const { return m_objects.size(); }

    // --- Services --------------------------------------------------------------------------------
    /// Adds a scene service (exact type T). Services that are SceneSystems join the tick.
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        AddServiceErased(typeid(T), ServiceSlot<T>(), std::shared_ptr<void>(std::move(service)),
                         SystemOf(&ref));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* Service() const {
        return m_services.Find<T>();
    }

    // --- Engine only ---------------------------------------------------------------------------
    void RunPhysicsStepHooks();
    void RunFirstFrameAndUpdate();
    void RunScheduledAndSequences();
    void RunEndOfFrameSequences();
    void RunLateUpdate();
    void ProcessDestroys();
    /// Tears down every object that does not survive loads, then builds the new scene.
    void Replace(std::string name, int buildIndex, const std::function<void(Scene&)>& builder);
    [[nodiscard]] const std::vector<SceneSystem*>& Systems() const { return m_systems; }
    /// Empty when every hook's run list holds exactly the behaviours that would run it, in run
    /// order; otherwise what is wrong (for tests).
    [[nodiscard]] std::string CheckRunLists() const;
    /// From now on, every transform that changes is listed for `TakeMovedTransforms` (the physics
    /// world turns this on so that it resyncs only what moved). Off by default: nothing is listed.
    void TrackMovedTransforms(bool track);
    /// The transforms changed since the last call, each once, in order of their first change;
    /// descendants moved with them but are not listed. Transforms of destroyed objects are left out.
    void TakeMovedTransforms(std::vector<Transform*>& out);
    // Used by Transform.
    void NoteTransformMoved(Transform& transform);

    // Used by Behaviour and SceneObject.
    void OnActiveChanged(SceneObject& object);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void RegisterBehaviour(Behaviour& behaviour);
    SequenceHandle StartSequence(Behaviour& owner, Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences(const Behaviour& owner);
    [[nodiscard]] int RunningSequenceCount(const Behaviour& owner) const;
    void Schedule(Behaviour& owner, std::string_view operation, float delay, float interval);
    void CancelScheduled(const Behaviour& owner, std::optional<std::string_view> operation);
    [[nodiscard]] bool IsScheduled(const Behaviour& owner, std::optional<std::string_view> operation) const;

private:
    struct ScheduledCall;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    static SceneSystem* SystemOf(SceneSystem* s) { return s; }
    static SceneSystem* SystemOf(void*) { return nullptr; }
    void AddServiceErased(std::type_index type, std::size_t slot, std::shared_ptr<void> service,
                          SceneSystem* system);

    void Activate(std::vector<Behaviour*>& behaviours);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    void MarkDestroyed(SceneObject& object);
    void Teardown(SceneObject& object);
    void TeardownBehaviour(Behaviour& behaviour);
    static std::size_t RunListIndex(std::uint8_t hook);
    /// Puts the behaviour into, or takes it out of, each hook's run list as it now would or would
    /// not run. Called after every change to what decides that.
    void RefreshRunLists(Behaviour& behaviour);
    template <class Hook>
    void RunHookPass(std::uint8_t hookBit, Hook hook);
    void Compact();
    void ResumeRun(const std::shared_ptr<SequenceRun>& run);
    void StopRun(SequenceRun& run);
    /// Drops finished and stopped runs from the list, keeping the order of the others.
    void SweepEndedRuns();

    Engine* m_engine;
    std::string m_name;
    int m_buildIndex = -1;
    std::uint64_t m_nextSerial = 1;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    // Per-hook run lists, sorted by (priority, serial): exactly the behaviours that would run the
    // hook now (first frame done, enabled, object active in the hierarchy, not destroyed, and the
    // class not known to leave the hook empty). Levels hold many behaviours on inactive objects
    // (pooled shots, hidden panels, pickups waiting); a pass visits none of them.
    struct RunList {
        std::vector<Behaviour*> entries;
        std::uint64_t changes = 0;  // bumped by every insertion and removal
    };
    RunList m_runLists[3];
    static bool BehaviourRunsBefore(const Behaviour* a, const Behaviour* b);
    static void StableSortBehaviours(std::vector<Behaviour*>& list);

    std::vector<Behaviour*> m_firstFramePending;
    std::vector<Behaviour*> m_firstFrameScratch;  // buffers kept between ticks
    std::vector<ScheduledCall*> m_dueScratch;
    std::vector<std::shared_ptr<SequenceRun>> m_sequences;
    // Whether a run has finished or been stopped since the list was last swept: most ticks none
    // has, and the list holds a run for every waiting sequence of the level.
    bool m_runsEnded = false;
    std::vector<std::unique_ptr<ScheduledCall>> m_scheduled;
    // Finished calls kept for the next Schedule (platforms and traps schedule all game long).
    std::vector<std::unique_ptr<ScheduledCall>> m_spareCalls;
    void DropFinishedCalls();
    std::uint64_t m_scheduleSerial = 0;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<SceneObject*> m_pendingDestroy;
    std::vector<Behaviour*> m_pendingBehaviourDestroy;
    bool m_needsCompaction = false;
    int m_batchDepth = 0;
    std::vector<Behaviour*> m_batchBehaviours;
    std::vector<Behaviour*> m_batchScratch;
    ServiceTable m_services;  // torn down newest first
    std::vector<SceneSystem*> m_systems;
    bool m_trackMoves = false;
    std::vector<Transform*> m_movedTransforms;
};

}  // namespace platform
