// The "Animator" behaviour inside a running engine: when it advances, where its events go, pausing.
#include <fstream>

#include "anim_test_support.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_component.h"
#include "platform/anim/controller_library.h"
#include "platform/core/scene.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// idle: a 0.2 s loop with Tick at its start. swing: one pass of 0.1 s with three events.
constexpr std::string_view kSwordController = R"({
  "parameters": [{"name": "attack", "type": "trigger"}],
  "states": [
    {"name": "idle", "clip": {"frames": ["i0", "i1"], "fps": 10, "events": [{"time": 0, "op": "Tick"}]},
     "transitions": [{"to": "swing", "conditions": [{"param": "attack"}]}]},
    {"name": "swing",
     "clip": {"frames": ["s0", "s1", "s2"], "fps": 30, "loop": false,
              "events": [{"time": 0, "op": "PlaySoundAttack", "arg": 1},
                         {"normalizedTime": 0.5, "op": "Check4Hit"},
                         {"normalizedTime": 1, "op": "Unheard"}]},
     "transitions": [{"to": "idle", "exitTime": 1}]}
  ],
  "entry": "idle"})";

// Receiver for the controller's named events. It takes part through the operation names registered
// in Describe, and each delivery leaves one line in the journal, so a test can compare both which
// events arrived and their order.
class Swordsman : public Behaviour {
public:
    // Must be set before the first event arrives, since both operations dereference it without a
    // check. AddSwordsman does this.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool destroyOnHit = false;
    bool spawnOnHit = false;
    AnimControllerRef spawnController;

    static void Describe(TypeInfo<Swordsman>& type) {
        // The names must match the "op" strings of kSwordController exactly. Unheard and Tick are
        // left out here, so they have no receiver in these tests.
        type.Op("Check4Hit", &Swordsman::Check4Hit).Op("PlaySoundAttack", &Swordsman::PlaySoundAttack);
    }
    void Check4Hit() {
        journal->push_back(label + ".Check4Hit");
        // Destroys the receiver's own object from inside the delivery, while its animator is still
        // in the middle of an advance.
        if (destroyOnHit) GetScene().Destroy(Object());
        if (spawnOnHit) {
            // The new animator is created while another one is delivering events, so the set of
            // animators grows during the update.
            auto& spawned = GetScene().CreateObject("spawned").AddComponent<AnimatorComponent>();
            spawned.SetController(spawnController);
        }
    }
    void PlaySoundAttack(int combo) {
        journal->push_back(label + ".PlaySoundAttack(" + std::to_string(combo) + ")");
    }
};

/// Sets the trigger in its every-frame hook when asked and notes the state late in the frame.
class Driver final : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    // One-shot request: OnUpdate clears it before acting, so one assignment sets the trigger in
    // one tick only.
    bool attackNextUpdate = false;

protected:
    void OnUpdate() override {
        if (!attackNextUpdate) return;
        attackNextUpdate = false;
        journal->push_back("update: attack");
        GetComponent<AnimatorComponent>()->SetTrigger("attack");
    }
    void OnLateUpdate() override {
        // The rfind call with position 0 is a prefix test. A note is added only after something
        // else was written, so an empty journal stays empty and a run of quiet frames does not
        // pile up "late" lines.
        if (!journal->empty() && journal->back().rfind("late", 0) != 0)
            journal->push_back("late: " + GetComponent<AnimatorComponent>()->Anim().CurrentStateName());
    }
};

class AnimatorInEngine : public EngineFixture {
protected:
    AnimatorInEngine() {
        // The types are registered in the constructor, so they are known before a test body
        // creates its first object.
        RegisterAnimTypes(engine.Types());
        engine.Types().Register<Swordsman>("Swordsman");
        engine.Types().Register<Driver>("Driver");
        controller = ParseOrFail(kSwordController, "sword");
    }
    SceneObject& MakeHero(const std::string& name = "Hero") {
        SceneObject& o = GetScene().CreateObject(name);
        // The animator goes on first and any Swordsman is added afterwards, so events must find
        // receivers that were attached later than the animator.
        o.AddComponent<AnimatorComponent>().SetController(controller);
        return o;
    }
    // Points the new behaviour at the fixture's journal, and returns it so that a test can set the
    // destroy or spawn flags before any event fires.
    Swordsman& AddSwordsman(SceneObject& o, std::string label) {
        auto& s = o.AddComponent<Swordsman>();
        s.journal = &journal;
        s.label = std::move(label);
        return s;
    }
    /// Runs until the hero's swing is over (at most a second).
    void SwingOnce(AnimatorComponent& anim) {
        anim.SetTrigger("attack");
        // This step takes the trigger and enters swing. Without it the loop condition would be
        // false at once, and no part of the swing would play.
        Step(1);
        // The swing lasts 0.1 s, about 6 ticks. The limit of 60 only keeps a swing that never ends
        // from hanging the test.
        for (int i = 0; i < 60 && anim.IsInState("swing"); ++i)
            Step(1);
    }
    AnimControllerRef controller;
};

TEST_F(AnimatorInEngine, EventsReachEveryBehaviourOfItsObjectThatHasTheOperation) {
    SceneObject& hero = MakeHero();
    AddSwordsman(hero, "melee");
    // Disabling a receiver does not stop its events: "resting" is expected in the journal beside
    // "melee". The Swordsman on the other object must stay silent.
    AddSwordsman(hero, "resting").SetEnabled(false);
    SceneObject& other = GetScene().CreateObject("Other");
    AddSwordsman(other, "elsewhere");
    auto& anim = *hero.GetComponent<AnimatorComponent>();

    SwingOnce(anim);
    EXPECT_TRUE(anim.IsInState("idle"));
    // Both receivers get one event, in the order they were added, before the next event is
    // delivered.
    EXPECT_EQ(journal, (std::vector<std::string>{"melee.PlaySoundAttack(1)", "resting.PlaySoundAttack(1)",
                                                 "melee.Check4Hit", "resting.Check4Hit"}));
    SwingOnce(anim);
    // Two swings with two heard events and two receivers make 2 * 2 * 2 = 8 lines.
    EXPECT_EQ(journal.size(), 8u);
    EXPECT_EQ(Logged().Count("animation event Unheard of state \"swing\" has no receiver"), 1)
        << "an event nobody takes is reported once, not every swing";
    EXPECT_EQ(Logged().Count("Tick"), 1) << "idle's Tick has no receiver either";
}

TEST_F(AnimatorInEngine, AdvancesAfterEveryFrameHooksAndBeforeLateHooks) {
    SceneObject& hero = MakeHero();
    AddSwordsman(hero, "melee");
    auto& driver = hero.AddComponent<Driver>();
    driver.journal = &journal;
    // Three ticks in idle leave the journal empty, because Tick has no receiver here and Driver
    // writes nothing after an empty journal.
    Step(3);
    driver.attackNextUpdate = true;
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update: attack", "late: swing"}))
        << "a trigger set in the every-frame hook shows by the late hook of the same tick";
    // Entering swing leaves its time at 0 and its event at time 0 undelivered. The following
    // advance delivers it, and the late hook then has a new line to follow.
    Step(1);
    EXPECT_EQ(journal.at(2), "melee.PlaySoundAttack(1)");
    EXPECT_EQ(journal.at(3), "late: swing");
}

TEST_F(AnimatorInEngine, PausesAtTimeScaleZeroWhenDisabledAndWhenInactive) {
    struct Case {
        const char* how;
        // Plain function pointers are enough because the lambdas capture nothing. Everything they
        // touch comes in as an argument.
        void (*pause)(Engine&, SceneObject&);
        void (*resume)(Engine&, SceneObject&);
    };
    const Case cases[] = {
        {"time scale 0", [](Engine& e, SceneObject&) { e.GetClock().SetTimeScale(0.0f); },
         [](Engine& e, SceneObject&) { e.GetClock().SetTimeScale(1.0f); }},
        {"component disabled",
         [](Engine&, SceneObject& o) { o.GetComponent<AnimatorComponent>()->SetEnabled(false); },
         [](Engine&, SceneObject& o) { o.GetComponent<AnimatorComponent>()->SetEnabled(true); }},
        {"object inactive", [](Engine&, SceneObject& o) { o.SetActive(false); },
         [](Engine&, SceneObject& o) { o.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        journal.clear();
        SceneObject& hero = MakeHero(c.how);
        AddSwordsman(hero, "melee");
        auto& anim = *hero.GetComponent<AnimatorComponent>();
        // 7 ticks are about 0.117 s into the 0.2 s loop, so the animator shows i1 at a time other
        // than 0. A pause that rewound the clip would therefore be noticed.
        Step(7);
        const double time = anim.Anim().NormalizedTime();
        const std::string frame = anim.CurrentFrame();
        c.pause(engine, hero);
        anim.SetTrigger("attack");
        // Two seconds would be ten passes of idle if the animator were still running.
        Step(120);
        EXPECT_TRUE(anim.IsInState("idle"));
        EXPECT_DOUBLE_EQ(anim.Anim().NormalizedTime(), time);
        EXPECT_EQ(anim.CurrentFrame(), frame);
        EXPECT_TRUE(journal.empty());
        c.resume(engine, hero);
        // The first tick after resuming takes the waiting trigger, and the one after it delivers
        // the swing's first event.
        Step(1);
        EXPECT_TRUE(anim.IsInState("swing")) << "the trigger set while paused was kept";
        Step(1);
        EXPECT_EQ(journal, std::vector<std::string>{"melee.PlaySoundAttack(1)"});
        // Each case builds its own hero, so the old one is removed, with one tick to settle,
        // before the next case clears the journal.
        GetScene().Destroy(hero);
        Step(1);
    }
}

TEST_F(AnimatorInEngine, AnEventThatDestroysItsObjectEndsItsEventsSafely) {
    SceneObject& hero = MakeHero();
    AddSwordsman(hero, "melee").destroyOnHit = true;
    auto& anim = *hero.GetComponent<AnimatorComponent>();
    auto* system = GetScene().Service<AnimationSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Count(), 1u);
    anim.SetTrigger("attack");
    // Half a second goes well past the 0.1 s swing, so the event at its end would have had time to
    // show up in the log.
    Step(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"melee.PlaySoundAttack(1)", "melee.Check4Hit"}));
    EXPECT_FALSE(Logged().Contains("Unheard")) << "nothing is delivered to a destroyed object";
    // The destroyed object's animator must also leave the system's list, or the system would keep
    // updating a component that is gone.
    EXPECT_EQ(system->Count(), 0u);
}

TEST_F(AnimatorInEngine, AnAnimatorSpawnedByAnEventStartsOnTheNextTick) {
    SceneObject& hero = MakeHero();
    auto& melee = AddSwordsman(hero, "melee");
    melee.spawnOnHit = true;
    melee.spawnController = controller;
    hero.GetComponent<AnimatorComponent>()->SetTrigger("attack");
    // Tick 1 enters swing at time 0 and ticks 2 to 4 bring it to 3/60 = 0.05 s. That is the half
    // of 0.1 s where Check4Hit sits, so the spawn happens in the fourth tick.
    Step(4);
    SceneObject* spawned = GetScene().Find("spawned");
    ASSERT_NE(spawned, nullptr);
    auto& anim = *spawned->GetComponent<AnimatorComponent>();
    EXPECT_EQ(GetScene().Service<AnimationSystem>()->Count(), 2u);
    const double t0 = anim.Anim().StateTime();
    EXPECT_LT(t0, 3.5 / 60.0);
    Step(1);
    // The difference over a single tick is the exact check: the new animator advances once per
    // tick, neither skipped nor advanced twice.
    EXPECT_NEAR(anim.Anim().StateTime() - t0, 1.0 / 60.0, 1e-6);
}

TEST_F(AnimatorInEngine, ALoaderCanCreateItByNameAndSetItsController) {
    const TypeDesc* type = engine.Types().Find("Animator");
    ASSERT_NE(type, nullptr);
    const FieldDesc* field = type->FindField("controller");
    ASSERT_NE(field, nullptr);
    // The raw cast below is only valid for a field of this kind, as address() gives no type of its
    // own.
    EXPECT_EQ(field->kind, FieldKind::AnimController);

    SceneObject& o = GetScene().CreateObject("Loaded");
    // The behaviour is created detached and its controller is written before it joins an object,
    // so the component has to pick the controller up from the field without a SetController call.
    std::unique_ptr<Behaviour> b = type->create();
    *static_cast<AnimControllerRef*>(field->address(*b)) = controller;
    GetScene().BeginBatch();
    // Ownership moves to the object. The type is passed along because the pointer itself only says
    // Behaviour.
    auto& anim = static_cast<AnimatorComponent&>(o.AddComponent(std::move(b), type->type));
    GetScene().EndBatch();
    // No tick has run yet, so the entry state must already be set when the batch ends.
    EXPECT_TRUE(anim.IsInState("idle"));
    // 6 ticks are 0.1 s, which at 10 fps is where the second frame begins.
    Step(6);
    EXPECT_EQ(anim.CurrentFrame(), "i1");
}

TEST_F(AnimatorInEngine, SceneLoadsLeaveNoAnimatorBehind) {
    // The lambda reads the fixture's controller when the scene is loaded, not when it is added, so
    // the fixture has to outlive the load.
    engine.AddScene("A", [this](Scene& s) {
        for (int i = 0; i < 3; ++i)
            s.CreateObject("a").AddComponent<AnimatorComponent>().SetController(controller);
    });
    engine.AddScene("B", [this](Scene& s) {
        s.CreateObject("b").AddComponent<AnimatorComponent>().SetController(controller);
    });
    // Index 0 is scene A, the first one added. B is later asked for by name.
    engine.LoadSceneNow(0);
    Step(2);
    EXPECT_EQ(GetScene().Service<AnimationSystem>()->Count(), 3u);
    ASSERT_TRUE(engine.LoadScene("B"));
    Step(2);
    // Only B's single animator may remain. A count of 4 would mean that A's three were never
    // removed.
    EXPECT_EQ(GetScene().Service<AnimationSystem>()->Count(), 1u);
}

TEST_F(AnimatorInEngine, ControllerFieldsResolveThroughTheEnginesLibrary) {
    // The resolver is made before any library exists and still works once one is registered, so it
    // has to look the service up at each call.
    const auto resolve = AnimControllerResolver(engine);
    AnimControllerRef field;
    EXPECT_FALSE(resolve("sword", &field)) << "no library registered yet";
    auto& library =
        engine.SetService(std::make_unique<AnimControllerLibrary>(TempDir().string(), &engine.GetLog()));
    // Adding the controller under its name means no file is needed for it. "shield" was not added,
    // so its lookup goes to the disk and fails there.
    library.Add("sword", controller);
    EXPECT_TRUE(resolve("sword", &field));
    EXPECT_EQ(field, controller);
    EXPECT_FALSE(resolve("shield", &field));
    EXPECT_EQ(field, controller) << "a failed lookup leaves the field alone";
    EXPECT_TRUE(Logged().Contains("anim/shield.json: cannot read the file"));
}

TEST(AnimControllerLibrary, LoadsEachNameOnceAndReportsABadOneOnce) {
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "anim");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(dir.Path() / "anim" / "sword.json") << kSwordController;
    std::ofstream(dir.Path() / "anim" / "broken.json") << "{";
    Log log;
    auto capture = std::make_shared<LogCapture>();
    log.AddSink(capture);
    AnimControllerLibrary library(dir.Path().string(), &log);
    const AnimControllerRef a = library.Get("sword");
    ASSERT_TRUE(a);
    EXPECT_EQ(library.Get("sword"), a) << "shared, not reloaded";
    EXPECT_FALSE(library.Get("broken"));
    // The second request repeats the failure, but the count below allows one log line only, so the
    // library has to remember names that failed.
    EXPECT_FALSE(library.Get("broken"));
    // This path would lead back to the existing sword.json. It is refused for the form of the
    // name, not because the file is absent.
    EXPECT_FALSE(library.Get("../anim/sword"));
    EXPECT_EQ(capture->Count("broken.json: not valid JSON"), 1);
    EXPECT_EQ(capture->Count("refusing the controller name"), 1);
}

}  // namespace
}  // namespace platform::testing
