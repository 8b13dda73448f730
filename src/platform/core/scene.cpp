/*
 * Owns the objects of a scene and decides when their behaviours' hooks run and when their memory
 * goes. New behaviours gather in a batch, activation gives them their creation and enable hooks,
 * and the first-frame pass puts them on the sorted run lists that the later passes walk.
 * Destroying has two stages: a mark takes effect at once, while freeing waits for a compaction
 * after the teardown hooks, so pointers held by a running pass stay valid. Scheduled calls and
 * timed sequences sit in lists of their own, are tied to an owning behaviour and are checked
 * against the clock once a tick.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <iterator>

#include "platform/core/engine.h"
#include "platform/core/sequence_run.h"
#include "platform/time/block_pool.h"

namespace platform {

namespace {
// The smaller priority runs first, and the smaller serial settles ties: priority 0 with serial 7
// comes before priority 5 with serial 2, but after priority 0 with serial 2. Serials are unique,
// so no two behaviours compare equal, and the binary searches in the run lists rely on that.
bool RunsBefore(const Behaviour* a, int pa, std::uint64_t sa, const Behaviour* b, int pb, std::uint64_t sb) {
    (void)a;
    (void)b;
    return pa != pb ? pa < pb : sa < sb;
}

// Run records share the sequences' frame pool (record and count in one block).
std::shared_ptr<SequenceRun> NewRun() {
    return std::allocate_shared<SequenceRun>(detail::BlockPoolAllocator<SequenceRun>{});
}

}  // namespace

bool Scene::BehaviourRunsBefore(const Behaviour* a, const Behaviour* b) {
    return RunsBefore(a, a->m_type->priority, a->m_serial, b, b->m_type->priority, b->m_serial);
}

// std::stable_sort takes a scratch buffer from the heap; the short lists of a steady tick are
// insertion-sorted in place instead (stable too).
void Scene::StableSortBehaviours(std::vector<Behaviour*>& list) {
    constexpr std::size_t kInPlace = 32;
    if (list.size() > kInPlace) {
        std::stable_sort(list.begin(), list.end(), BehaviourRunsBefore);
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        Behaviour* b = list[i];
        std::size_t j = i;
        for (; j > 0 && BehaviourRunsBefore(b, list[j - 1]); --j)
            list[j] = list[j - 1];
        list[j] = b;
    }
}

struct Scene::ScheduledCall {
    Ref<Behaviour> target;
    // The owner's bare address, used for comparing only. It still identifies the owner after a
    // destroy, when the target already reads as null.
    const Behaviour* key = nullptr;
    std::string operation;
    double due = 0.0;
    float interval = -1.0f;  // < 0: once
    // A call runs only in a later frame than this one, so even a zero delay cannot fire in the
    // pass that scheduled it.
    std::int64_t scheduledFrame = 0;
    std::uint64_t serial = 0;
    bool cancelled = false;
};

Scene::Scene(Engine& engine) : m_engine(&engine) {}

Scene::~Scene() {
    // Nothing may read the journal of moves once objects start to go.
    TrackMovedTransforms(false);
    // Objects first (their behaviours may talk to services), then services newest first.
    for (auto& o : m_objects)
        MarkDestroyed(*o);
    for (auto& o : m_objects) {
        // Teardown walks the whole subtree, so starting at the roots covers the children.
        if (!o->Parent()) Teardown(*o);
    }
    // Coroutine frames are destroyed while the objects still exist, because locals in a frame may
    // refer to them.
    for (auto& run : m_sequences)
        StopRun(*run);
    m_sequences.clear();
    m_objects.clear();
    m_systems.clear();
    m_services.TearDown();
}

// --- Creating ----------------------------------------------------------------------------------

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref.m_serial = m_nextSerial++;
    m_objects.push_back(std::move(obj));
    if (parent) {
        ref.m_transform.SetParent(&parent->GetTransform(), false);
    }
    return ref;
}

SceneObject* Scene::Instantiate(const Template& source, Vec3 position, std::optional<Quat> rotation,
                                SceneObject* parent) {
    // The batch holds back the creation hooks until the tree is built, parented and placed, so the
    // hooks see the final position. Inside an outer batch they wait for that one to end.
    BeginBatch();
    SceneObject& root = CreateObject(source.Name());
    source.Build(root);
    if (parent) root.m_transform.SetParent(&parent->GetTransform(), false);
    root.GetTransform().SetPosition(position);
    if (rotation) root.GetTransform().SetRotation(*rotation);
    EndBatch();
    // A creation hook may have destroyed the root. Reading it is still possible because a destroy
    // only marks the object and Compact frees it later.
    return root.IsDestroyed() ? nullptr : &root;
}

SceneObject* Scene::InstantiateUnder(const Template& source, SceneObject& parent) {
    BeginBatch();
    SceneObject& root = CreateObject(source.Name());
    source.Build(root);
    root.m_transform.SetParent(&parent.GetTransform(), false);
    EndBatch();
    return root.IsDestroyed() ? nullptr : &root;
}

void Scene::BeginBatch() {
    ++m_batchDepth;
}

void Scene::EndBatch() {
    // A call without a matching BeginBatch is ignored. With nesting, a depth of 2 drops to 1 and
    // returns, and only the outermost end runs the hooks.
    if (m_batchDepth == 0) return;
    if (--m_batchDepth > 0) return;
    // The batch list and its scratch trade buffers; a batch begun by a hook takes a fresh one.
    std::vector<Behaviour*> pending = std::move(m_batchScratch);
    pending.clear();
    pending.swap(m_batchBehaviours);
    Activate(pending);
    pending.clear();
    // A batch run by one of the hooks may have left its own buffer here, so the larger of the two
    // is kept.
    if (pending.capacity() > m_batchScratch.capacity()) m_batchScratch = std::move(pending);
}

void Scene::RegisterBehaviour(Behaviour& b) {
    b.m_serial = m_nextSerial++;
    // Outside a batch the hooks run before this returns. On an inactive object nothing runs yet;
    // OnActiveChanged picks the behaviour up when the object is switched on.
    if (m_batchDepth > 0) {
        m_batchBehaviours.push_back(&b);
    } else if (b.m_object->ActiveInHierarchy()) {
        std::vector<Behaviour*> one{&b};
        Activate(one);
    }
}

void Scene::Activate(std::vector<Behaviour*>& behaviours) {
    // Creation and enable hooks alternate: a behaviour gets both before the next one in run order
    // gets its first. A disabled behaviour is still created and queued for its first frame, but
    // its enable hook waits until it is enabled.
    StableSortBehaviours(behaviours);
    for (Behaviour* b : behaviours) {
        // Every hook may change what follows: re-check before each call.
        if (b->m_destroyed || !b->m_object->ActiveInHierarchy()) continue;
        if (!b->m_created) {
            // The flag goes up before the hook, so a hook that switches its own object off and on
            // and so gets back here is not created twice.
            b->m_created = true;
            m_firstFramePending.push_back(b);
            b->OnCreate();
        }
        if (b->m_enabled && !b->m_enableCalled && !b->m_destroyed && b->m_object->ActiveInHierarchy()) {
            b->m_enableCalled = true;
            b->OnEnable();
        }
    }
}

void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    // Parents come before their children, depth first, and teardown hooks run in that order.
    out.push_back(&root);
    for (Transform* c : root.m_transform.Children())
        CollectSubtree(c->Object(), out);
}

void Scene::OnActiveChanged(SceneObject& object) {
    // Pooled lists: effects and signs switch on and off all through play.
    const Scratch<SceneObject*> onList, offList;
    std::vector<SceneObject*>& on = *onList;
    std::vector<SceneObject*>& off = *offList;
    // Fills the two lists with the objects whose effective state changed. All run lists are
    // brought up to date before the first hook is called, so a hook pass in progress already works
    // with the new state; the disable hooks then come before the enable hooks.
    object.RefreshActiveInHierarchy(on, off);
    for (auto* changed : {&off, &on}) {
        for (SceneObject* o : *changed) {
            for (auto& b : o->m_behaviours)
                RefreshRunLists(*b);
        }
    }
    for (SceneObject* o : off) {
        for (auto& b : o->m_behaviours) {
            if (b->m_destroyed) continue;
            // Sequences end for good when their object is switched off; switching it on again does
            // not bring them back.
            StopAllSequences(*b);
            if (b->m_enableCalled) {
                b->m_enableCalled = false;
                b->OnDisable();
            }
        }
    }
    if (on.empty() || m_batchDepth > 0) {
        // Inside a batch the hooks of objects activated now run when the batch ends.
        if (m_batchDepth > 0) {
            for (SceneObject* o : on) {
                for (auto& b : o->m_behaviours) {
                    if (std::find(m_batchBehaviours.begin(), m_batchBehaviours.end(), b.get()) ==
                        m_batchBehaviours.end())
                        m_batchBehaviours.push_back(b.get());
                }
            }
        }
        return;
    }
    // The behaviours of all the objects go into one list, so that Activate can order them by
    // priority across the subtree and not object by object.
    const Scratch<Behaviour*> scratch;
    std::vector<Behaviour*>& list = *scratch;
    for (SceneObject* o : on) {
        for (auto& b : o->m_behaviours)
            list.push_back(b.get());
    }
    Activate(list);
}

void Scene::OnBehaviourEnabledChanged(Behaviour& b) {
    RefreshRunLists(b);
    // Before creation, on an inactive object or in a batch, only the flag is recorded, and
    // Activate reads it later. Unlike switching off the object, disabling a behaviour leaves its
    // sequences running.
    if (!b.m_created || !b.m_object->ActiveInHierarchy() || m_batchDepth > 0) return;
    if (b.m_enabled && !b.m_enableCalled) {
        b.m_enableCalled = true;
        b.OnEnable();
    } else if (!b.m_enabled && b.m_enableCalled) {
        b.m_enableCalled = false;
        b.OnDisable();
    }
}

// --- Destroying ----------------------------------------------------------------------------------

void Scene::MarkDestroyed(SceneObject& object) {
    // Marks the whole subtree without calling teardown hooks. From here on each Ref to these
    // objects and behaviours reads as null, their run list entries are gone and their sequences
    // are stopped. Parts that were marked earlier are skipped, so overlapping destroys do no harm.
    const Scratch<SceneObject*> scratch;
    std::vector<SceneObject*>& subtree = *scratch;
    CollectSubtree(object, subtree);
    SceneObject::NoteStructureChanged();
    for (SceneObject* o : subtree) {
        if (o->m_destroyed) continue;
        o->m_destroyed = true;
        o->MarkDead();
        for (auto& b : o->m_behaviours) {
            if (b->m_destroyed) continue;
            b->m_destroyed = true;
            b->MarkDead();
            RefreshRunLists(*b);
            StopAllSequences(*b);
        }
    }
    m_needsCompaction = true;
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
    if (object.m_destroyed) return;
    // The target stays fully alive until it is due in game time: at time 10 a delay of 2.5 takes
    // effect in the first scheduled pass at 12.5 or later. The entry holds a Ref, so a target
    // destroyed sooner is simply dropped. A delay of zero or less destroys now.
    if (delaySeconds > 0.0f) {
        m_delayedDestroys.push_back({Ref<SceneObject>(&object), m_engine->GetClock().Time() + delaySeconds});
        return;
    }
    MarkDestroyed(object);
    m_pendingDestroy.push_back(&object);
}

void Scene::Destroy(Behaviour& behaviour) {
    if (behaviour.m_destroyed) return;
    behaviour.m_destroyed = true;
    behaviour.MarkDead();
    SceneObject::NoteStructureChanged();
    RefreshRunLists(behaviour);
    StopAllSequences(behaviour);
    m_pendingBehaviourDestroy.push_back(&behaviour);
    m_needsCompaction = true;
}

// The teardown hooks run before this returns, but the memory stays until the next compaction, so
// callers further up may still hold the object. It is queued like any other destroy; the second
// teardown finds m_torn set and does nothing.
void Scene::DestroyImmediate(SceneObject& object) {
    if (object.m_destroyed) return;
    MarkDestroyed(object);
    Teardown(object);
    m_pendingDestroy.push_back(&object);
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().Object();
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // Replace asks only the root of a tree for this flag. The children get it too so that one
    // detached later, and so a root itself, still survives.
    for (SceneObject* o : subtree)
        o->m_survivesLoad = true;
}

void Scene::TeardownBehaviour(Behaviour& b) {
    // Several paths lead here for the same behaviour, and this flag lets the hooks run once. The
    // hooks mirror what was called before: no OnDisable without an OnEnable, and no OnDestroy for
    // a behaviour whose object was never active.
    if (b.m_torn) return;
    b.m_torn = true;
    if (b.m_enableCalled) {
        b.m_enableCalled = false;
        b.OnDisable();
    }
    if (b.m_created) b.OnDestroy();
    CancelScheduled(b, std::nullopt);
}

void Scene::Teardown(SceneObject& object) {
    const Scratch<SceneObject*> scratch;
    std::vector<SceneObject*>& subtree = *scratch;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) {
        // Goes by index and reads the size again each time, so the walk holds if a hook adds a
        // behaviour to the object.
        for (std::size_t i = 0; i < o->m_behaviours.size(); ++i)
            TeardownBehaviour(*o->m_behaviours[i]);
    }
}

void Scene::ProcessDestroys() {
    // Teardown hooks may destroy more; a few rounds settle every chain a game makes.
    for (int round = 0; round < 8 && (!m_pendingDestroy.empty() || !m_pendingBehaviourDestroy.empty());
         ++round) {
        // Pooled lists, so that the pending lists keep a buffer for the next destroys.
        const Scratch<SceneObject*> objectList;
        const Scratch<Behaviour*> behaviourList;
        std::vector<SceneObject*>& objects = *objectList;
        std::vector<Behaviour*>& behaviours = *behaviourList;
        // Emptying the pending lists first lets destroys requested by the hooks below collect in
        // them for the next round.
        objects.swap(m_pendingDestroy);
        behaviours.swap(m_pendingBehaviourDestroy);
        for (SceneObject* o : objects)
            Teardown(*o);
        for (Behaviour* b : behaviours)
            TeardownBehaviour(*b);
    }
    if (m_needsCompaction) Compact();
}

// Frees what was marked, in an order that matters: lists of bare pointers are cleaned, remaining
// teardown hooks run, links between transforms are cut, and only then does memory go.
void Scene::Compact() {
    m_needsCompaction = false;
    SceneObject::NoteStructureChanged();  // parent links of destroyed objects are cut below
    // Destroyed behaviours left the run lists when they were marked.
    auto deadBehaviour = [](const Behaviour* b) { return b->m_destroyed; };
    std::erase_if(m_firstFramePending, deadBehaviour);
    std::erase_if(m_batchBehaviours, deadBehaviour);
    SweepEndedRuns();
    DropFinishedCalls();
    // Make sure every destroyed behaviour has been torn down before its memory goes.
    for (auto& o : m_objects) {
        if (o->m_destroyed) {
            for (auto& b : o->m_behaviours)
                TeardownBehaviour(*b);
        } else {
            for (auto& b : o->m_behaviours) {
                if (b->m_destroyed) TeardownBehaviour(*b);
            }
        }
    }
    for (auto& o : m_objects) {
        // Only living objects are gone through here; the behaviours of a destroyed object are
        // freed together with it.
        if (!o->m_destroyed) std::erase_if(o->m_behaviours, [](const auto& b) { return b->m_destroyed; });
    }
    // Children go before parents so no transform points at freed memory.
    for (auto& o : m_objects) {
        if (o->m_destroyed) {
            for (Transform* c : std::vector<Transform*>(o->m_transform.Children())) {
                c->m_parent = nullptr;
                // A live child (re-parented here after the destroy) loses its parent without a
                // new version, so no kept world matrix can be trusted any more.
                if (!c->Object().m_destroyed) Transform::ForgetWorldMatrices();
            }
            o->m_transform.DetachFromParent();
        }
    }
    // This must come before the objects are erased, since the test reads each transform's object.
    std::erase_if(m_movedTransforms, [](const Transform* t) { return t->Object().m_destroyed; });
    std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return o->m_destroyed; });
}

void Scene::Replace(std::string name, int buildIndex, const std::function<void(Scene&)>& builder) {
    // The whole old scene goes, hooks and memory, before the new one's first creation hook.
    std::vector<SceneObject*> roots;
    for (auto& o : m_objects) {
        // Survival belongs to the tree: children added after DontDestroyOnLoad survive with it.
        const bool survives = o->GetTransform().Root().Object().m_survivesLoad;
        // Objects are marked but no hook runs yet, so the first teardown hook already finds the
        // whole outgoing scene dead.
        if (!survives && !o->m_destroyed) MarkDestroyed(*o);
    }
    for (auto& o : m_objects) {
        // Picks the top of each destroyed tree: the parent is missing or is staying. Trees
        // destroyed earlier in the tick are included, and for parts already torn down the second
        // teardown does nothing.
        if (o->m_destroyed && (!o->Parent() || !o->Parent()->m_destroyed)) roots.push_back(o.get());
    }
    for (SceneObject* r : roots)
        Teardown(*r);
    // These lists hold bare pointers to objects that Compact is about to free.
    m_pendingDestroy.clear();
    m_pendingBehaviourDestroy.clear();
    m_delayedDestroys.clear();
    Compact();
    // Systems stay in place across a load, so this is their moment to let go of what belonged to
    // the old scene, before the builder adds anything.
    for (SceneSystem* s : m_systems)
        s->OnSceneUnloaded();
    m_name = std::move(name);
    m_buildIndex = buildIndex;
    // The builder's objects get their creation hooks together when the batch ends, in run order
    // whatever the order of building. Without a builder the scene holds just the survivors.
    BeginBatch();
    if (builder) builder(*this);
    EndBatch();
}

// --- Moved transforms ------------------------------------------------------------------------------

void Scene::TrackMovedTransforms(bool track) {
    m_trackMoves = track;
    if (track) return;
    // Flags are lowered along with the entries, so that they do not claim a place in a journal
    // that is now empty.
    for (Transform* t : m_movedTransforms)
        t->m_moveNoted = false;
    m_movedTransforms.clear();
}

void Scene::TakeMovedTransforms(std::vector<Transform*>& out) {
    // The caller's old buffer becomes the new journal, so a caller that passes the same vector
    // each time saves allocations. Objects marked but not yet freed are filtered out below.
    out.clear();
    out.swap(m_movedTransforms);
    for (Transform* t : out)
        t->m_moveNoted = false;
    std::erase_if(out, [](const Transform* t) { return t->Object().m_destroyed; });
}

void Scene::NoteTransformMoved(Transform& transform) {
    if (!m_trackMoves) return;
    // There is no test for an earlier entry here, so a caller must look at m_moveNoted first or
    // the transform is listed twice.
    transform.m_moveNoted = true;
    m_movedTransforms.push_back(&transform);
}

// --- Finding ------------------------------------------------------------------------------------

SceneObject* Scene::Find(std::string_view name) const {
    // Looks through the objects in creation order and skips inactive ones, so of several with the
    // same name the oldest active one is found. AllObjects and RootObjects, by contrast, include
    // inactive objects.
    for (const auto& o : m_objects) {
        if (o->ActiveInHierarchy() && o->m_name == name) return o.get();
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : m_objects) {
        if (o->ActiveInHierarchy() && o->m_tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : m_objects) {
        if (o->ActiveInHierarchy() && o->m_tag == tag) out.push_back(o.get());
    }
    return out;
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : m_objects) {
        if (!o->m_destroyed) out.push_back(o.get());
    }
    return out;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& o : m_objects) {
        if (!o->m_destroyed && !o->Parent()) out.push_back(o.get());
    }
    return out;
}

void Scene::AddServiceErased(std::type_index type, std::size_t slot, std::shared_ptr<void> service,
                             SceneSystem* system) {
    m_services.Put(type, slot, std::move(service), true);
    // A service without a system part passes null and is only stored. Systems with equal Order
    // keep the order in which they were added.
    if (system) {
        m_systems.push_back(system);
        std::stable_sort(m_systems.begin(), m_systems.end(),
                         [](const SceneSystem* a, const SceneSystem* b) { return a->Order() < b->Order(); });
    }
}

// --- Hook passes ----------------------------------------------------------------------------------

std::size_t Scene::RunListIndex(std::uint8_t hook) {
    return hook == Behaviour::kUpdate ? 0 : hook == Behaviour::kLateUpdate ? 1 : 2;
}

// Brings the behaviour's run list entries in line with its state, and must be called after a
// change to whether it is started, enabled, active, destroyed or using a hook. The bits in
// m_listedHooks mirror membership in the lists, so a call that changes nothing costs no search.
void Scene::RefreshRunLists(Behaviour& b) {
    const bool runs = b.m_started && b.IsActiveAndEnabled();
    for (const std::uint8_t hook : {Behaviour::kUpdate, Behaviour::kLateUpdate, Behaviour::kPhysicsStep}) {
        const bool wanted = runs && (b.m_unusedHooks & hook) == 0;
        if (wanted == ((b.m_listedHooks & hook) != 0)) continue;
        RunList& list = m_runLists[RunListIndex(hook)];
        // Keys are unique (serials are), so this is b's place whether it is in the list or not.
        const auto at = std::lower_bound(list.entries.begin(), list.entries.end(), &b, BehaviourRunsBefore);
        if (wanted) {
            list.entries.insert(at, &b);
        } else {
            list.entries.erase(at);
        }
        // The bit is known to differ from the wanted state, so flipping it corrects it. The
        // counter tells a pass in progress that positions may have shifted.
        b.m_listedHooks ^= hook;
        ++list.changes;
    }
}

// Runs the hook on each behaviour of its run list in order. A hook may change which behaviours
// run (enable, disable, activate, destroy); the pass then goes on after the current behaviour's
// place in the order, so a behaviour later in the order runs exactly when it is runnable at its
// turn, and one that became runnable behind the current place waits for the next pass. Behaviours
// created during the pass cannot run in it: their first frame is still to come.
template <class Hook>
void Scene::RunHookPass(std::uint8_t hookBit, Hook hook) {
    RunList& list = m_runLists[RunListIndex(hookBit)];
    std::size_t i = 0;
    while (i < list.entries.size()) {
        Behaviour* const b = list.entries[i];
        const std::uint64_t changes = list.changes;
        hook(b);
        // The base hook marks the class as not using it: it leaves the list for good.
        if (b->m_unusedHooks & hookBit) RefreshRunLists(*b);
        if (list.changes == changes) {
            ++i;
        } else {
            // With A, B, C in the list and B running at index 1, a hook that disables A leaves B,
            // C. The search finds the place after B, index 1, so C runs next; a plain increment
            // would skip it. It works by key, so it also holds when B has removed itself.
            i = static_cast<std::size_t>(
                std::upper_bound(list.entries.begin(), list.entries.end(), b, BehaviourRunsBefore) -
                list.entries.begin());
        }
    }
}

// Works out the runnable behaviours from scratch and compares them with the kept lists. The result
// is empty when they agree and otherwise describes the first difference.
std::string Scene::CheckRunLists() const {
    std::vector<const Behaviour*> expected;
    for (const std::uint8_t hook : {Behaviour::kUpdate, Behaviour::kLateUpdate, Behaviour::kPhysicsStep}) {
        expected.clear();
        for (const auto& o : m_objects) {
            for (const auto& b : o->m_behaviours) {
                const bool runs = b->m_started && b->IsActiveAndEnabled() && (b->m_unusedHooks & hook) == 0;
                if (runs) expected.push_back(b.get());
                if (runs != ((b->m_listedHooks & hook) != 0))
                    return "hook " + std::to_string(hook) + ": " + b->m_type->name + " on \"" + o->m_name +
                           "\" is " + (runs ? "runnable but not listed" : "listed but not runnable");
            }
        }
        std::sort(expected.begin(), expected.end(), BehaviourRunsBefore);
        const auto& listed = m_runLists[RunListIndex(hook)].entries;
        // The flags checked above cannot show a wrong order or a leftover entry; comparing the
        // whole sequence does.
        if (!std::equal(expected.begin(), expected.end(), listed.begin(), listed.end()))
            return "hook " + std::to_string(hook) +
                   ": the run list is not the runnable behaviours in run order";
    }
    return {};
}

void Scene::RunPhysicsStepHooks() {
    RunHookPass(Behaviour::kPhysicsStep, [](Behaviour* b) { b->OnPhysicsStep(); });
}

void Scene::RunFirstFrameAndUpdate() {
    // First-frame hooks, including those of behaviours created by other first-frame hooks.
    for (int round = 0; round < 16 && !m_firstFramePending.empty(); ++round) {
        // The two lists trade buffers, so behaviours that keep waiting cost no allocation.
        std::vector<Behaviour*> pending = std::move(m_firstFrameScratch);
        pending.clear();
        pending.swap(m_firstFramePending);
        StableSortBehaviours(pending);
        bool ranAny = false;
        for (Behaviour* b : pending) {
            // An earlier hook in this round may have destroyed a behaviour that was still waiting
            // its turn.
            if (b->m_destroyed || b->m_started) continue;
            if (!b->IsActiveAndEnabled()) {
                m_firstFramePending.push_back(b);  // waits until enabled on an active object
                continue;
            }
            // Marked and listed before the hook, so the behaviour gets its first OnUpdate in this
            // same tick, unless the hook switches it off again.
            b->m_started = true;
            RefreshRunLists(*b);
            ranAny = true;
            b->OnFirstFrame();
        }
        pending.clear();
        m_firstFrameScratch = std::move(pending);
        // Disabled behaviours go back on the pending list, which therefore need not become empty.
        // A round that ran nothing cannot make progress, so the loop ends.
        if (!ranAny) break;
    }
    RunHookPass(Behaviour::kUpdate, [](Behaviour* b) { b->OnUpdate(); });
}

void Scene::RunLateUpdate() {
    RunHookPass(Behaviour::kLateUpdate, [](Behaviour* b) { b->OnLateUpdate(); });
}

// --- Scheduled calls ------------------------------------------------------------------------------

void Scene::Schedule(Behaviour& owner, std::string_view operation, float delay, float interval) {
    if (owner.m_destroyed) return;
    // The name is checked now, so a misspelt operation is reported where it is scheduled and
    // leaves no call behind.
    if (!owner.m_type->FindOp(operation)) {
        m_engine->GetLog().Error("Invoke: " + owner.m_type->name + " has no operation \"" +
                                 std::string(operation) + "\" (object \"" + owner.Object().Name() + "\")");
        return;
    }
    std::unique_ptr<ScheduledCall> call;
    if (m_spareCalls.empty()) {
        call = std::make_unique<ScheduledCall>();
    } else {
        call = std::move(m_spareCalls.back());
        m_spareCalls.pop_back();
        // The other fields are overwritten below, so this is the only one a reused record has to
        // have reset.
        call->cancelled = false;
    }
    call->target.Reset(&owner);
    call->key = &owner;
    call->operation.assign(operation);
    call->due = m_engine->GetClock().Time() + std::max(0.0f, delay);
    call->interval = interval;
    call->scheduledFrame = m_engine->GetClock().FrameCount();
    call->serial = ++m_scheduleSerial;
    m_scheduled.push_back(std::move(call));
}

void Scene::DropFinishedCalls() {
    // Keeps the order of the calls that stay (their order decides ties); the others are kept
    // for reuse, their targets let go.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_scheduled.size(); ++i) {
        std::unique_ptr<ScheduledCall>& c = m_scheduled[i];
        if (c->cancelled || !c->target) {
            c->target.Reset();
            c->key = nullptr;
            m_spareCalls.push_back(std::move(c));
        } else {
            // With calls A, B, C, D where A and C are finished, B moves to slot 0 and D to slot 1,
            // and the resize to 2 drops the emptied slots.
            if (kept != i) m_scheduled[kept] = std::move(c);
            ++kept;
        }
    }
    m_scheduled.resize(kept);
}

// Only marks the calls. RunScheduledAndSequences may be walking pointers to these records, so they
// stay in place until DropFinishedCalls. Comparing the key lets this work in teardown, when the
// owner's Ref already reads as null.
void Scene::CancelScheduled(const Behaviour& owner, std::optional<std::string_view> operation) {
    for (auto& c : m_scheduled) {
        if (c->key == &owner && (!operation || c->operation == *operation)) c->cancelled = true;
    }
}

bool Scene::IsScheduled(const Behaviour& owner, std::optional<std::string_view> operation) const {
    for (const auto& c : m_scheduled) {
        // A one-time call is marked cancelled just before it runs, so from inside its own
        // operation it no longer counts as scheduled.
        if (!c->cancelled && c->target && c->key == &owner && (!operation || c->operation == *operation))
            return true;
    }
    return false;
}

void Scene::RunScheduledAndSequences() {
    const Clock& clock = m_engine->GetClock();
    const double now = clock.Time();
    const std::int64_t frame = clock.FrameCount();

    // Due objects are marked and queued here, before the calls and sequences, so those already
    // find them gone; their teardown hooks follow in ProcessDestroys.
    for (auto& d : m_delayedDestroys) {
        if (d.object && now >= d.due) {
            SceneObject* o = d.object.Get();
            d.object.Reset();
            Destroy(*o);
        }
    }
    std::erase_if(m_delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });

    // Due calls in order of due time, then of scheduling; calls scheduled now wait for the next pass.
    std::vector<ScheduledCall*> due = std::move(m_dueScratch);
    due.clear();
    for (auto& c : m_scheduled) {
        if (!c->cancelled && c->target && c->scheduledFrame < frame && now >= c->due) due.push_back(c.get());
    }
    std::sort(due.begin(), due.end(), [](const ScheduledCall* a, const ScheduledCall* b) {
        return a->due != b->due ? a->due < b->due : a->serial < b->serial;
    });
    for (ScheduledCall* c : due) {
        // A call that ran earlier in this loop may have cancelled this one or destroyed its
        // target.
        if (c->cancelled || !c->target) continue;
        if (c->interval >= 0.0f) {
            // Counts from the old due time and not from now, so a repeat does not drift: due at
            // 1.0 with interval 0.5 and run at 1.02, it is next due at 1.5. A late call catches up
            // with one run per pass. The floor makes an interval of 0 move forward as well.
            c->due += std::max(c->interval, 1e-4f);
        } else {
            c->cancelled = true;
        }
        Behaviour* target = c->target.Get();
        target->CallOperation(c->operation);
    }
    due.clear();
    m_dueScratch = std::move(due);
    DropFinishedCalls();

    // Sequences started during this pass have already run to their first wait. Most runs are only
    // looked at: the list's own reference keeps them alive, and a run is shared (an atomic count)
    // only for a resume, which may grow the list under it.
    const std::size_t n = m_sequences.size();
    // Resumes can append to the list but nothing is erased until the sweep, so indexes below n
    // stay valid. Iterators would not survive the growth.
    for (std::size_t i = 0; i < n; ++i) {
        SequenceRun* const run = m_sequences[i].get();
        if (run->done || run->stopped) continue;
        if (!run->owner) {
            StopRun(*run);
            continue;
        }
        bool ready = false;
        switch (run->wait) {
            // The frame test in these cases allows one resume per frame at most, even when the
            // time or condition is already met.
            case detail::WaitKind::None:
            case detail::WaitKind::NextFrame:
                ready = frame > run->waitFrame;
                break;
            case detail::WaitKind::GameSeconds:
                ready = frame > run->waitFrame && clock.Time() >= run->until;
                break;
            case detail::WaitKind::RealSeconds:
                ready = frame > run->waitFrame && clock.UnscaledTime() >= run->until;
                break;
            case detail::WaitKind::Until:
                // Without a condition an Until wait does not end, whereas a While wait ends in the
                // next frame.
                ready = frame > run->waitFrame && run->condition && run->condition();
                break;
            case detail::WaitKind::While:
                ready = frame > run->waitFrame && !(run->condition && run->condition());
                break;
            case detail::WaitKind::Child:
                // A child stands behind its parent in the list, so when it finishes in this pass
                // the parent has been passed already and goes on in the next frame.
                ready = frame > run->waitFrame && (!run->child || run->child->done);
                break;
            case detail::WaitKind::EndOfFrame:
                // These runs are left to RunEndOfFrameSequences.
                ready = false;
                break;
        }
        if (ready) ResumeRun(std::shared_ptr<SequenceRun>(m_sequences[i]));
    }
    SweepEndedRuns();
}

void Scene::RunEndOfFrameSequences() {
    const std::size_t n = m_sequences.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceRun* const run = m_sequences[i].get();
        // There is no frame test here: a run that reached this wait earlier in the tick is resumed
        // in the same tick. If it waits for the end of the frame again, it is not visited twice,
        // so that resume comes a tick later.
        if (run->done || run->stopped || run->wait != detail::WaitKind::EndOfFrame) continue;
        if (!run->owner) {
            StopRun(*run);
            continue;
        }
        ResumeRun(std::shared_ptr<SequenceRun>(m_sequences[i]));
    }
    SweepEndedRuns();
}

// --- Sequences ------------------------------------------------------------------------------------

SequenceHandle Scene::StartSequence(Behaviour& owner, Sequence sequence) {
    // Returns an empty handle for an empty sequence, a destroyed owner or an inactive object. A
    // disabled behaviour on an active object may still start one.
    if (!sequence.Valid() || owner.m_destroyed || !owner.m_object->ActiveInHierarchy()) return {};
    auto run = NewRun();
    run->owner.Reset(&owner);
    run->ownerKey = &owner;
    // The run takes over the coroutine frame, and StopRun is what destroys it.
    run->handle = sequence.Release();
    // Listed before its first resume, so that a StopAllSequences called from the sequence's own
    // code finds it.
    m_sequences.push_back(run);
    ResumeRun(run);
    return SequenceHandle(run);
}

void Scene::ResumeRun(const std::shared_ptr<SequenceRun>& run) {
    // While this is up StopRun only marks the run, because a coroutine frame must not be destroyed
    // while it executes.
    run->running = true;
    run->handle.resume();
    run->running = false;
    auto& promise = run->handle.promise();
    // A failure ends this one sequence with a log entry, and the pass goes on with the others.
    // StopRun destroys the frame and the promise in it, so nothing may touch the promise
    // afterwards.
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            m_engine->GetLog().Error(std::string("A timed sequence failed: ") + e.what());
        } catch (...) {
            m_engine->GetLog().Error("A timed sequence failed");
        }
        promise.exception = nullptr;
        StopRun(*run);
        return;
    }
    // Either the code ran to its end or it was stopped while running; in both cases it is
    // suspended now and its frame can go.
    if (run->stopped || run->handle.done()) {
        StopRun(*run);
        run->done = true;
        m_runsEnded = true;
        return;
    }
    const Clock& clock = m_engine->GetClock();
    detail::WaitRequest& req = promise.request;
    run->wait = req.kind;
    run->waitFrame = clock.FrameCount();
    run->condition = std::move(req.condition);
    run->child.reset();
    switch (req.kind) {
        case detail::WaitKind::GameSeconds:
            // At time 3.0 a wait of 0.5 gives 3.5, and the run goes on in the first later frame
            // that has reached it.
            run->until = clock.Time() + req.seconds;
            break;
        case detail::WaitKind::RealSeconds:
            run->until = clock.UnscaledTime() + req.seconds;
            break;
        case detail::WaitKind::Child: {
            auto child = NewRun();
            // The child shares its parent's owner, so stopping that owner's sequences or
            // destroying the owner reaches both. It runs to its own first wait straight away, but
            // even if it ends there the parent waits for the next frame.
            child->owner = run->owner;
            child->ownerKey = run->ownerKey;
            child->handle = Sequence::Handle::from_address(req.child.address());
            req.child = {};
            run->child = child;
            m_sequences.push_back(child);
            ResumeRun(child);
            break;
        }
        default:
            break;
    }
    req = {};
}

// Erasing shifts positions, so this belongs after a walk over m_sequences and not inside one. When
// no run has ended the list is not scanned.
void Scene::SweepEndedRuns() {
    if (!m_runsEnded) return;
    // Cleared first: a frame destroyed by the sweep may stop other runs, which the next one takes.
    m_runsEnded = false;
    std::erase_if(m_sequences, [](const std::shared_ptr<SequenceRun>& r) { return r->done || r->stopped; });
}

void Scene::StopRun(SequenceRun& run) {
    if (run.done) return;
    m_runsEnded = true;
    // The chain of children is stopped from the innermost outwards, before the frame that waits on
    // them goes.
    if (run.child) StopRun(*run.child);
    if (run.running) {
        run.stopped = true;  // the frame is destroyed when it next suspends
        return;
    }
    // Set before the frame is destroyed: destructors of its locals may call back into the scene,
    // and must find this run finished and not destroy it again.
    run.stopped = true;
    run.done = true;
    if (run.handle) {
        run.handle.destroy();
        run.handle = {};
    }
}

void Scene::StopSequence(const SequenceHandle& handle) {
    if (auto run = handle.Lock()) StopRun(*run);
}

void Scene::StopAllSequences(const Behaviour& owner) {
    // Goes by index because a destructor in a destroyed frame may add to the list. The key is
    // compared, not the Ref, since MarkDestroyed calls this after the owner was marked dead.
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        SequenceRun& run = *m_sequences[i];
        if (run.ownerKey == &owner && !run.done) StopRun(run);
    }
}

int Scene::RunningSequenceCount(const Behaviour& owner) const {
    int n = 0;
    for (const auto& run : m_sequences) {
        // Children count as runs of their own, so a sequence waiting on one child adds 2.
        if (run->ownerKey == &owner && !run->done && !run->stopped) ++n;
    }
    return n;
}

}  // namespace platform
