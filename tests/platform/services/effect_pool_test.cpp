/*
 * Takes copies of templates from an EffectPool, switches them off and takes again, checking when a
 * copy is reused and when a new one is made. A copy goes back to the pool simply by being
 * deactivated; no return call is made. Spark writes its lifecycle hooks to a journal, so tests can
 * compare the exact order of hooks and caller set-up. Smoke is an empty second template that shows
 * copies are kept apart by template. Take activates the copy unless its last argument is false,
 * which leaves that step to the caller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "platform/services/effect_pool.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

using Journal = std::vector<std::string>;

// An effect that journals its hooks and what its caller gave it before activation.
class Spark final : public Behaviour {
public:
    Journal* journal = nullptr;
    int power = 0;
    // Called by the test between an inactive Take and SetActive(true); the value then shows up in
    // the enable entry, which proves the order.
    void Init(int p) {
        power = p;
        Note("init" + std::to_string(p));
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable" + std::to_string(power)); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisable() override { Note("disable"); }

private:
    void Note(const std::string& what) {
        // Without a journal the hooks run silently.
        if (journal) journal->push_back(what);
    }
};

class EffectPoolTest : public EngineFixture {
protected:
    EffectPoolTest() {
        Journal* j = &journal;
        // The build function sets the journal pointer before the hooks run; otherwise the create
        // entry would be lost.
        spark = std::make_shared<Template>(
            "Spark", [j](SceneObject& root) { root.AddComponent<Spark>().journal = j; });
        smoke = std::make_shared<Template>("Smoke", [](SceneObject&) {});
    }
    // Looked up on each call, so after a scene load the tests reach the pool of the current scene.
    EffectPool& Pool() { return EffectPool::Of(GetScene()); }
    TemplateRef spark;
    TemplateRef smoke;
};

TEST_F(EffectPoolTest, ADeactivatedCopyIsReusedAndTheFirstFrameHookRunsOnlyOnItsFirstUse) {
    SceneObject* a = Pool().Take(spark, {1, 2, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{1, 2, 0}));
    Step();
    a->SetActive(false);
    EXPECT_EQ(Pool().FreeCount(spark), 1);
    // Reuse has to replace position and rotation, or the copy would appear where its last use left
    // it.
    SceneObject* again = Pool().Take(spark, {5, 0, 0}, Quat::Euler(0, 180, 0));
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->GetTransform().Position(), (Vec3{5, 0, 0}));
    EXPECT_NEAR(a->GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    Step();
    // The second use adds only enable0: create and first belong to the object's first life and are
    // not repeated, even after another Step.
    EXPECT_EQ(journal, (Journal{"create", "enable0", "first", "disable", "enable0"}));
    EXPECT_EQ(Pool().CopyCount(spark), 1);
}

TEST_F(EffectPoolTest, GrowsWhenEveryCopyIsInUseAndKeepsTemplatesApart) {
    SceneObject* a = Pool().Take(spark, {});
    SceneObject* b = Pool().Take(spark, {});
    SceneObject* s = Pool().Take(smoke, {});
    EXPECT_NE(a, b);
    EXPECT_NE(s, a);
    EXPECT_EQ(Pool().CopyCount(spark), 2);
    EXPECT_EQ(Pool().CopyCount(smoke), 1);
    s->SetActive(false);
    SceneObject* c = Pool().Take(spark, {});
    // Both sparks are still active, so the pool grows to 3 instead of taking one back or using the
    // free smoke.
    EXPECT_NE(c, s);  // a free copy of another template is never handed out
    EXPECT_NE(c, a);
    EXPECT_EQ(Pool().CopyCount(spark), 3);
    EXPECT_EQ(Pool().FreeCount(smoke), 1);
}

TEST_F(EffectPoolTest, AnInactiveTakeLetsTheCallerInitialiseBeforeAnyHook) {
    // A fresh copy.
    SceneObject* a = Pool().Take(spark, {3, 0, 0}, Quat::Identity(), false);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->ActiveSelf());
    // Not even OnCreate has run on an inactive fresh copy. It waits for the first activation, so
    // the journal reads init7, create, enable7.
    EXPECT_TRUE(journal.empty());
    a->GetComponent<Spark>()->Init(7);
    a->SetActive(true);
    EXPECT_EQ(journal, (Journal{"init7", "create", "enable7"}));
    Step();
    a->SetActive(false);
    journal.clear();
    // A reused copy.
    SceneObject* again = Pool().Take(spark, {}, Quat::Identity(), false);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(journal.empty());
    again->GetComponent<Spark>()->Init(9);
    again->SetActive(true);
    // On a reused copy create is missing, but the caller's Init still comes before the enable
    // hook.
    EXPECT_EQ(journal, (Journal{"init9", "enable9"}));
}

TEST_F(EffectPoolTest, TwoInactiveTakesInOneTickGetTwoCopies) {
    SceneObject* a = Pool().Take(spark, {}, Quat::Identity(), false);
    SceneObject* b = Pool().Take(spark, {}, Quat::Identity(), false);
    // a is inactive when b is taken, so inactivity alone does not make it free: a copy just handed
    // out is held for its caller for the rest of the tick.
    EXPECT_NE(a, b);
    // A copy taken but never activated is free again from the next tick.
    Step();
    EXPECT_EQ(Pool().FreeCount(spark), 2);
    // With both free, the copy made first is handed out.
    EXPECT_EQ(Pool().Take(spark, {}), a);
}

TEST_F(EffectPoolTest, DeadCopiesAreSkippedAfterDestroysAndSceneLoads) {
    SceneObject* a = Pool().Take(spark, {});
    SceneObject* b = Pool().Take(spark, {});
    a->SetActive(false);
    b->SetActive(false);
    GetScene().Destroy(*a);
    // a comes first in the pool but was destroyed, so Take must pass over it and return b. The
    // count is checked after a Step, when a has gone from it.
    SceneObject* c = Pool().Take(spark, {});
    EXPECT_EQ(c, b);
    Step();
    EXPECT_EQ(Pool().CopyCount(spark), 1);

    engine.AddScene("Next", [](Scene&) {});
    engine.LoadSceneNow(0);
    // The old scene's copies are gone with it, so the pool starts at zero and must build a fresh
    // one.
    EXPECT_EQ(Pool().CopyCount(spark), 0);
    SceneObject* fresh = Pool().Take(spark, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(Pool().CopyCount(spark), 1);
}

TEST_F(EffectPoolTest, ARepartentedCopyIsReusedWhereItIs) {
    SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.GetTransform().SetPosition({10, 0, 0});
    SceneObject* text = Pool().Take(smoke, {}, Quat::Identity(), false);
    text->SetParent(&canvas);
    text->SetActive(true);
    Step();
    text->SetActive(false);
    // The position given to Take is in world space. The copy stays under the canvas at x 10, so
    // world x 12 becomes local x 2.
    SceneObject* again = Pool().Take(smoke, {12, 1, 0});
    ASSERT_EQ(again, text);
    EXPECT_EQ(again->Parent(), &canvas);
    EXPECT_EQ(again->GetTransform().Position(), (Vec3{12, 1, 0}));
    EXPECT_EQ(again->GetTransform().LocalPosition(), (Vec3{2, 1, 0}));
    // Hidden with its parent but still switched on: in use, not free.
    canvas.SetActive(false);
    EXPECT_EQ(Pool().FreeCount(smoke), 0);
    EXPECT_NE(Pool().Take(smoke, {}), text);
}

TEST_F(EffectPoolTest, ACopyThatParksItselfInItsEnableHookIsStillPooled) {
    class Tornado final : public Behaviour {
    public:
        int enables = 0;

    protected:
        void OnEnable() override {
            ++enables;
            // Runs while Take is still activating the copy, so Take returns an object that is
            // already inactive.
            Object().SetActive(false);
        }
    };
    auto tornado =
        std::make_shared<Template>("Tornado", [](SceneObject& root) { root.AddComponent<Tornado>(); });
    SceneObject* a = Pool().Take(tornado, {});
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetComponent<Tornado>()->enables, 1);
    // This second Take falls in the same tick. The copy was activated once, so unlike one taken
    // inactive it is free at once, and its enable hook runs again.
    EXPECT_EQ(Pool().Take(tornado, {}), a);
    EXPECT_EQ(a->GetComponent<Tornado>()->enables, 2);
    EXPECT_EQ(Pool().CopyCount(tornado), 1);
}

TEST_F(EffectPoolTest, ANullTemplateIsAnErrorNotACrash) {
    // The caller gets a null pointer and a log entry, so callers that may pass no template have to
    // check the result.
    EXPECT_EQ(Pool().Take(nullptr, {}), nullptr);
    EXPECT_TRUE(Logged().Contains("EffectPool: Take was given no template"));
}

}  // namespace
}  // namespace platform::testing
