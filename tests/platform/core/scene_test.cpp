/*
 * Checks how the engine swaps scenes: when the old one is torn down, what lives through a load, in
 * which order creation hooks run, and what references and named messages reach. Each scene is
 * registered with a builder function that fills it when it loads. Recorder components append
 * "name.hook" entries to the shared journal, which the tests compare with the expected order.
 * LoadSceneNow swaps at once, while LoadScene and LoadSceneAsync queue a request that the next
 * Step carries out, so the journal is cleared between the setup and the part under test.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "recorder.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// Nothing here clears Instance when a copy dies: the reference has to read as empty by itself once
// its object is gone, and a later copy overwrites it.
class Manager final : public Behaviour {
public:
    static inline Ref<Manager> Instance;

protected:
    void OnCreate() override { Instance = this; }
};

class SceneLoading : public EngineFixture {
protected:
    // Build indices follow the order of the AddScene calls: Menu is 0 and Playing is 1, and the
    // tests load by these numbers.
    SceneLoading() {
        engine.Types().Register<Recorder>("Recorder");
        engine.Types().Register<Manager>("Manager");
        engine.AddScene("Menu", [this](Scene& s) {
            s.CreateObject("menu").AddComponent<Manager>();
            s.CreateObject("menuThing").AddComponent<Recorder>("menu", &journal);
        });
        engine.AddScene("Playing", [this](Scene& s) {
            s.CreateObject("level").AddComponent<Recorder>("level", &journal);
            s.CreateObject("levelManager").AddComponent<Manager>();
        });
    }
};

TEST_F(SceneLoading, OldSceneIsTornDownBeforeTheNewOnesFirstCreationHook) {
    engine.LoadSceneNow(0);
    EXPECT_EQ(GetScene().Name(), "Menu");
    EXPECT_EQ(GetScene().BuildIndex(), 0);
    // A second reference to Menu's copy is needed, because Instance itself is overwritten when
    // Playing loads.
    Ref<Manager> menuManager = Manager::Instance;
    ASSERT_TRUE(menuManager);
    journal.clear();
    EXPECT_TRUE(engine.LoadScene("Playing"));
    EXPECT_EQ(GetScene().Name(), "Menu") << "loads happen at the end of the tick";
    Step();
    // Menu still gets its whole tick (first, update, late) before it is disabled and destroyed,
    // and level.create comes after all of that.
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.first", "menu.update", "menu.late", "menu.disable",
                                                 "menu.destroy", "level.create", "level.enable"}));
    EXPECT_EQ(GetScene().BuildIndex(), 1);
    EXPECT_FALSE(menuManager) << "the old scene's instance is dead";
    EXPECT_TRUE(Manager::Instance) << "replaced by the new scene's copy";
}

TEST_F(SceneLoading, StaticInstanceFromAnUnloadedSceneCountsAsMissing) {
    engine.LoadSceneNow(0);
    engine.LoadSceneNow(1);
    ASSERT_TRUE(Manager::Instance);
    // This scene has no Manager to overwrite Instance, so it can become empty only through the
    // death of Playing's copy.
    engine.AddScene("Empty", [](Scene&) {});
    engine.LoadScene("Empty");
    Step();
    EXPECT_FALSE(Manager::Instance);
}

TEST_F(SceneLoading, SurvivingObjectsOutliveALoadWithoutASecondCreationHook) {
    engine.LoadSceneNow(0);
    SceneObject& keeper = GetScene().CreateObject("keeper");
    keeper.AddComponent<Recorder>("keeper", &journal);
    SceneObject& child = GetScene().CreateObject("keeperChild", &keeper);
    GetScene().DontDestroyOnLoad(child);  // any object of the tree marks the whole tree
    Ref<SceneObject> ref(&keeper);
    Ref<SceneObject> lateChild(&GetScene().CreateObject("addedAfterwards", &keeper));
    // The keeper's first creation hook is already journaled, so a keeper.create found after this
    // line would be a second one.
    journal.clear();
    engine.LoadScene(1);
    Step();
    EXPECT_TRUE(ref);
    EXPECT_TRUE(lateChild) << "a child added after the call survives with its tree";
    EXPECT_NE(GetScene().Find("keeperChild"), nullptr);
    EXPECT_EQ(GetScene().Find("menuThing"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper.create"), 0);
}

TEST_F(SceneLoading, FirstOfTwoRequestsInOneTickWinsAndAsyncProgressStopsAtNineTenths) {
    engine.LoadSceneNow(0);
    // This request takes the tick's one slot, so the LoadScene after it returns false. Progress
    // rests at 0.9 until the swap itself, which brings it to 1.
    AsyncLoad load = engine.LoadSceneAsync("Playing");
    EXPECT_FALSE(engine.LoadScene("Menu"));
    EXPECT_TRUE(Logged().Contains("already requested"));
    EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
    EXPECT_FALSE(load.IsDone());
    Step();
    EXPECT_TRUE(load.IsDone());
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(GetScene().Name(), "Playing");
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_TRUE(Logged().Contains("\"Nowhere\" is not in the build list"));
}

TEST_F(SceneLoading, PriorityOrdersCreationHooksAcrossTheWholeScene) {
    // Looker's object is made first but has the higher number, so creation order and priority
    // disagree: -5 has to run before 5.
    class Builder final : public Recorder {
    public:
        using Recorder::Recorder;
    };
    class Looker final : public Recorder {
    public:
        using Recorder::Recorder;
    };
    engine.Types().Register<Looker>("Looker").priority = 5;
    engine.Types().Register<Builder>("Builder").priority = -5;
    engine.AddScene("Ordered", [this](Scene& s) {
        s.CreateObject("a").AddComponent<Looker>("looker", &journal);
        s.CreateObject("b").AddComponent<Builder>("builder", &journal);
    });
    engine.LoadSceneNow(engine.SceneIndex("Ordered"));
    // Create and enable run as a pair for one behaviour before the next one's create, even though
    // the two sit on different objects.
    EXPECT_EQ(journal, (std::vector<std::string>{"builder.create", "builder.enable", "looker.create",
                                                 "looker.enable"}));
}

TEST_F(SceneLoading, ARefToADestroyedObjectStaysEmptyWhenANewOneTakesItsMemory) {
    SceneObject& old = GetScene().CreateObject("old");
    Recorder& oldBehaviour = old.AddComponent<Recorder>("old", &journal);
    const Ref<SceneObject> toObject(&old);
    const Ref<Recorder> toBehaviour(&oldBehaviour);
    // Only the address is kept for later, since the reference "old" dangles once Step has freed
    // the object.
    const void* oldAddress = &old;
    GetScene().Destroy(old);
    Step();  // the memory goes back to the pool
    SceneObject& fresh = GetScene().CreateObject("fresh");
    Recorder& freshBehaviour = fresh.AddComponent<Recorder>("fresh", &journal);
    // With equal addresses a plain pointer would take the new object for the old one. The
    // references must tell them apart, while those made from the new objects work as usual.
    EXPECT_EQ(static_cast<const void*>(&fresh), oldAddress) << "the pool hands the same block out again";
    EXPECT_FALSE(toObject);
    EXPECT_EQ(toBehaviour.Get(), nullptr);
    EXPECT_EQ(Ref<SceneObject>(&fresh).Get(), &fresh);
    EXPECT_EQ(Ref<Recorder>(&freshBehaviour).Get(), &freshBehaviour);
}

TEST_F(SceneLoading, NamedMessagesReachEveryReceiverIncludingDisabledOnes) {
    SceneObject& o = GetScene().CreateObject("o");
    o.AddComponent<Recorder>("a", &journal);
    o.AddComponent<Recorder>("b", &journal).SetEnabled(false);
    journal.clear();
    // The return value is the number of behaviours that took the message, and the disabled "b"
    // counts.
    EXPECT_EQ(o.SendMessage("Ping"), 2);
    EXPECT_EQ(o.SendMessage("Add", 3), 2);
    // The fraction is cut off, not rounded: 2.9 arrives as 2, which the journal shows as Add2.
    EXPECT_EQ(o.SendMessage("Add", 2.9f), 2) << "floats convert to an int argument";
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Ping", "b.Ping", "a.Add3", "b.Add3", "a.Add2", "b.Add2"}));

    EXPECT_EQ(o.SendMessage("Missing"), 0);
    EXPECT_EQ(Logged().CountLevel(LogLevel::Error), 0) << "an optional message with no receiver is silent";
    // The third argument demands a receiver, which turns the silent miss above into a log entry.
    o.SendMessage("Missing", {}, true);
    EXPECT_TRUE(Logged().Contains("SendMessage Missing has no receiver!"));
}

}  // namespace
}  // namespace platform::testing
