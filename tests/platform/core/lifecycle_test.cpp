/*
 * Pins down when behaviour hooks run and what scene lookups return as objects are created,
 * switched on and off, and destroyed. Most tests attach `Recorder` behaviours that append to one
 * shared journal, advance the engine with `Step`, and compare the whole journal, so an extra,
 * missing or misplaced hook fails. Create and enable hooks run inside the call that causes them,
 * first-frame, update and late hooks run during a tick, and teardown hooks run at its end. The
 * last tests leave the journal aside and check component searches by class, base and interface.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "recorder.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public EngineFixture {
protected:
    // Types are registered by name with the engine before a test adds them. Tests that need a
    // priority set it on the result of `Register`.
    Lifecycle() { engine.Types().Register<Recorder>("Recorder"); }

    Recorder& Add(SceneObject& o, const std::string& label) {
        return o.AddComponent<Recorder>(label, &journal);
    }
};

// `Early` and `Late` add nothing to `Recorder`. They exist because priority belongs to the
// registered type, so two priorities need two types.
class Early final : public Recorder {
public:
    using Recorder::Recorder;
};
class Late final : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(Lifecycle, CreationRunsCreateAndEnableAtOnceAndFirstFrameBeforeTheFirstUpdate) {
    SceneObject& o = GetScene().CreateObject("o");
    Add(o, "a");
    // Checked before any `Step`, which proves both hooks ran inside `AddComponent`.
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable"}));
    Step();
    EXPECT_EQ(journal, (Journal{"a.create", "a.enable", "a.first", "a.update", "a.late"}));
}

TEST_F(Lifecycle, TemplateCopyRunsEveryCreationHookInPriorityOrderBeforeReturning) {
    engine.Types().Register<Late>("Late").priority = 10;
    engine.Types().Register<Early>("Early").priority = -10;
    Journal* j = &journal;
    Template t("Thing", [j](SceneObject& root) {
        // The late type is added first and on the root, the early one second and on a child. Only
        // priority can therefore put "early" first; the lower number runs earlier.
        root.AddComponent<Late>("late", j);
        SceneObject& child = root.GetScene().CreateObject("child", &root);
        child.AddComponent<Early>("early", j);
    });
    SceneObject* copy = GetScene().Instantiate(t, {3, 4, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(journal, (Journal{"early.create", "early.enable", "late.create", "late.enable"}));
    EXPECT_EQ(copy->GetTransform().Position(), (Vec3{3, 4, 0}));
    // The child was left at its default place under the root, so it ends up at the same position
    // as the copy.
    EXPECT_EQ(copy->Children()[0]->GetTransform().Position(), (Vec3{3, 4, 0}));
    journal.clear();
    Step();
    // Each phase finishes for both behaviours before the next phase starts; hooks are not grouped
    // by behaviour.
    EXPECT_EQ(journal, (Journal{"early.first", "late.first", "early.update", "late.update", "early.late",
                                "late.late"}));
}

TEST_F(Lifecycle, BehavioursMadeDuringPlayJoinTheRunOrderByPriorityThenCreation) {
    engine.Types().Register<Late>("Late").priority = 10;
    engine.Types().Register<Early>("Early").priority = -10;
    SceneObject& o = GetScene().CreateObject("o");
    o.AddComponent<Late>("late1", &journal);
    Step();
    // One that sorts before every running behaviour, and one after them all.
    o.AddComponent<Early>("early", &journal);
    o.AddComponent<Late>("late2", &journal);
    // This tick delivers the first-frame hooks of the two newcomers. The journal is then cleared
    // so that the next tick shows only the settled order.
    Step();
    journal.clear();
    Step();
    // "late1" and "late2" share priority 10, so creation order decides between them.
    EXPECT_EQ(journal, (Journal{"early.update", "late1.update", "late2.update", "early.late", "late1.late",
                                "late2.late"}));
}

// The rule: first-frame hooks run at the start of a tick's every-frame phase; no every-frame,
// late-frame or physics hook reaches a behaviour before it. A behaviour created while the
// every-frame pass is running gets its first-frame hook in the next tick.
class Spawner final : public Recorder {
public:
    using Recorder::Recorder;
    // Also serves as the guard in `OnUpdate`: once set, no second child is made.
    Recorder* spawned = nullptr;
    bool spawnOnUpdate = false;

protected:
    void OnUpdate() override {
        // The base call comes first so that "s.update" is journaled ahead of the child's creation
        // hooks.
        Recorder::OnUpdate();
        if (!spawnOnUpdate || spawned) return;
        SceneObject& o = GetScene().CreateObject("late-born");
        spawned = &o.AddComponent<Recorder>("child", journal);
    }
};

TEST_F(Lifecycle, BehaviourCreatedDuringTheEveryFramePassStartsNextTick) {
    SceneObject& o = GetScene().CreateObject("spawner");
    auto& s = o.AddComponent<Spawner>("s", &journal);
    s.spawnOnUpdate = true;
    Step();
    // The child is created and enabled at once, yet gets no late hook in this tick although the
    // late pass had not begun.
    EXPECT_EQ(journal, (Journal{"s.create", "s.enable", "s.first", "s.update", "child.create", "child.enable",
                                "s.late"}));
    journal.clear();
    Step();
    // "child.first" comes ahead of "s.update" because first-frame hooks run before the update pass
    // starts.
    EXPECT_EQ(journal, (Journal{"child.first", "s.update", "child.update", "s.late", "child.late"}));
}

TEST_F(Lifecycle, InactiveObjectGetsItsCreationHookAtFirstActivation) {
    Journal* j = &journal;
    Template t("Panel", [j](SceneObject& root) {
        // Deactivating the root before adding the component means the behaviour never sees an
        // active object, so even its create hook is held back.
        root.SetActive(false);
        root.AddComponent<Recorder>("panel", j);
    });
    SceneObject* panel = GetScene().Instantiate(t, {});
    Step();
    EXPECT_TRUE(journal.empty());
    panel->SetActive(true);
    // Both hooks run inside `SetActive`, without a tick. The later off and on adds only disable
    // and enable, since create runs once.
    EXPECT_EQ(journal, (Journal{"panel.create", "panel.enable"}));
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(journal, (Journal{"panel.create", "panel.enable", "panel.disable", "panel.enable"}));
}

TEST_F(Lifecycle, DisabledBehaviourWaitsForItsFirstFrameAndGetsNoUpdates) {
    SceneObject& o = GetScene().CreateObject("o");
    // The batch holds back creation hooks until `EndBatch`. Without it `Add` would journal
    // "r.enable" before `SetEnabled(false)` could take effect.
    GetScene().BeginBatch();
    Recorder& r = Add(o, "r");
    r.SetEnabled(false);
    GetScene().EndBatch();
    Step(3);
    // A disabled behaviour on an active object still gets its create hook, unlike one on an
    // inactive object.
    EXPECT_EQ(journal, (Journal{"r.create"}));
    r.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (Journal{"r.create", "r.enable", "r.first", "r.update", "r.late"}));
}

TEST_F(Lifecycle, DestroyedObjectIsAbsentAtOnceAndTornDownAtTheEndOfTheTick) {
    SceneObject& o = GetScene().CreateObject("victim");
    o.SetTag("Enemy");
    Recorder& r = Add(o, "v");
    SceneObject& child = GetScene().CreateObject("child", &o);
    Ref<SceneObject> ref(&o);
    Ref<Recorder> rr(&r);
    Ref<SceneObject> childRef(&child);
    Step();
    journal.clear();
    GetScene().Destroy(o);
    // References to the object, its behaviour and its child all turn false as soon as `Destroy`
    // returns, though the teardown hooks have not run yet.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GetScene().Find("victim"), nullptr);
    EXPECT_EQ(GetScene().FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(GetScene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_TRUE(journal.empty()) << "teardown waits for the end of the tick";
    Step();
    // The tick after `Destroy` gives the victim no update or late hook, only its teardown.
    EXPECT_EQ(journal, (Journal{"v.disable", "v.destroy"}));
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyAfterADelayInGameTime) {
    SceneObject& o = GetScene().CreateObject("o");
    Ref<SceneObject> ref(&o);
    GetScene().Destroy(o, 0.5f);
    // 0.45 s falls short of the 0.5 s delay and 0.55 s in total passes it, so the exact tick of
    // removal does not matter.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, RemovingOneBehaviourKeepsTheOthersRunning) {
    SceneObject& o = GetScene().CreateObject("o");
    Recorder& a = Add(o, "a");
    Add(o, "b");
    Step();
    journal.clear();
    GetScene().Destroy(a);
    Step();
    // The teardown entries of "a" follow "b.late" because removal happens after the passes of the
    // tick.
    EXPECT_EQ(journal, (Journal{"b.update", "b.late", "a.disable", "a.destroy"}));
    EXPECT_EQ(o.Behaviours().size(), 1u);
}

TEST_F(Lifecycle, FindsSeeOnlyActiveLiveObjectsAndInterfaces) {
    // `IThing` is unrelated to `Behaviour`, so finding it takes a look at the object's real type.
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing final : Behaviour, IThing {};
    SceneObject& a = GetScene().CreateObject("a");
    a.AddComponent<Thing>();
    a.SetActive(false);
    EXPECT_EQ(GetScene().FindObjectOfType<IThing>(), nullptr);
    EXPECT_EQ(GetScene().Find("a"), nullptr);
    a.SetActive(true);
    EXPECT_NE(GetScene().FindObjectOfType<IThing>(), nullptr);
    EXPECT_EQ(GetScene().Find("a"), &a);
    EXPECT_NE(a.GetComponent<IThing>(), nullptr);
}

// Final classes are found by comparing the dynamic type, others by a cast; both must answer as a
// cast does: derived classes found through their base, a final class behind another base found
// at its own address, destroyed behaviours skipped, in the order they were added.
TEST_F(Lifecycle, ComponentFindsAnswerAsACastForFinalAndOpenClasses) {
    struct IFace {
        virtual ~IFace() = default;
        int tag = 7;
    };
    struct Open : Behaviour {};
    struct Closed final : Open {};
    struct Other final : Behaviour {};
    // With `IFace` as the first base, the `Behaviour` part sits at a later address. A search that
    // reused the `Behaviour` pointer unconverted would return the wrong address, and `tag` would
    // not read 7.
    struct FaceFirst final : IFace, Behaviour {};
    SceneObject& o = GetScene().CreateObject("o");
    Open& open = o.AddComponent<Open>();
    Closed& closed = o.AddComponent<Closed>();
    FaceFirst& faceFirst = o.AddComponent<FaceFirst>();
    Closed& second = o.AddComponent<Closed>();
    const Behaviour& asBehaviour = faceFirst;
    ASSERT_NE(static_cast<const void*>(&asBehaviour), static_cast<const void*>(&faceFirst))
        << "the case needs Behaviour at an offset";

    EXPECT_EQ(o.GetComponent<Open>(), &open);
    EXPECT_EQ(o.GetComponent<Closed>(), &closed);
    EXPECT_EQ(o.GetComponent<Other>(), nullptr);
    EXPECT_EQ(o.GetComponent<FaceFirst>(), &faceFirst);
    EXPECT_EQ(o.GetComponent<FaceFirst>()->tag, 7);
    EXPECT_EQ(o.GetComponent<IFace>(), static_cast<IFace*>(&faceFirst));
    EXPECT_EQ(o.GetComponents<Closed>(), (std::vector<Closed*>{&closed, &second}));
    EXPECT_EQ(o.GetComponents<Open>(), (std::vector<Open*>{&open, &closed, &second}));

    // No `Step` follows, so the destroyed component must be skipped while it still awaits
    // teardown.
    GetScene().Destroy(closed);
    EXPECT_EQ(o.GetComponent<Closed>(), &second);
    EXPECT_EQ(o.GetComponents<Closed>(), (std::vector<Closed*>{&second}));
    SceneObject& child = GetScene().CreateObject("child", &o);
    Other& other = child.AddComponent<Other>();
    EXPECT_EQ(o.GetComponentInChildren<Other>(), &other);
    // The child has no `Closed` of its own, so the search climbs to the parent and passes over the
    // destroyed one there.
    EXPECT_EQ(child.GetComponentInParent<Closed>(), &second);
}

}  // namespace
}  // namespace platform::testing
