// Which behaviours a hook pass runs: exactly those started, enabled and on an active object at
// their turn, in priority-then-creation order, however the hooks before them change the scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/engine.h"
#include "recorder.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

using Journal = std::vector<std::string>;
enum class Hook { Physics, Update, Late };

class Probe;

/// Checks every hook call against the rule above. Between the previous call of the same pass and
/// this one, every behaviour in between in the order must have been skipped, so must not be
/// runnable now (nothing ran in between to change it); at the end of a pass, none after the last
/// call may be runnable.
struct Monitor {
    std::vector<Probe*> probes;  // live ones
    std::function<void()> act;   // run inside every hook call
    bool inPass = false;
    Hook hook = Hook::Update;
    const Probe* last = nullptr;
    int calls = 0;
    int nextOrder = 0;

    void Enter(Probe& p, Hook h);
    void EndPass();
};

class Probe : public Behaviour {
public:
    explicit Probe(Monitor& m) : monitor(&m), order(m.nextOrder++) { m.probes.push_back(this); }
    ~Probe() override { std::erase(monitor->probes, this); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    [[nodiscard]] virtual bool UsesLate() const { return false; }
    [[nodiscard]] bool Runnable(Hook h) const {
        return started && IsActiveAndEnabled() && (h != Hook::Late || UsesLate());
    }
    [[nodiscard]] std::tuple<int, int> Key() const { return {Type().priority, order}; }

    Monitor* monitor;
    int order;
    bool started = false;

protected:
    void OnFirstFrame() override {
        monitor->EndPass();  // the physics pass is over; first frames make more runnable
        started = true;
    }
    void OnUpdate() override { monitor->Enter(*this, Hook::Update); }
    void OnPhysicsStep() override { monitor->Enter(*this, Hook::Physics); }
};

class LateProbe : public Probe {
public:
    using Probe::Probe;
    [[nodiscard]] bool UsesLate() const override { return true; }

protected:
    void OnLateUpdate() override { monitor->Enter(*this, Hook::Late); }
};

class EarlyLateProbe final : public LateProbe {
public:
    using LateProbe::LateProbe;
};
class PlainProbe final : public Probe {  // leaves its late-frame hook empty
public:
    using Probe::Probe;
};
class LastLateProbe final : public LateProbe {
public:
    using LateProbe::LateProbe;
};

void Monitor::Enter(Probe& p, Hook h) {
    ++calls;
    if (inPass && (h != hook || p.Key() <= last->Key())) EndPass();
    if (!inPass) {
        inPass = true;
        hook = h;
        last = nullptr;
    }
    EXPECT_TRUE(p.Runnable(h)) << "probe " << p.order << " ran while not runnable";
    for (const Probe* q : probes) {
        if ((!last || last->Key() < q->Key()) && q->Key() < p.Key()) {
            EXPECT_FALSE(q->Runnable(h)) << "probe " << q->order << " was skipped while runnable";
        }
    }
    last = &p;
    if (act) act();
}

void Monitor::EndPass() {
    if (!inPass) return;
    for (const Probe* q : probes) {
        if (last->Key() < q->Key()) {
            EXPECT_FALSE(q->Runnable(hook)) << "probe " << q->order << " missed at the end of a pass";
        }
    }
    inPass = false;
}

class RunLists : public EngineFixture {
protected:
    RunLists() {
        engine.Types().Register<EarlyLateProbe>("EarlyLateProbe").priority = -5;
        engine.Types().Register<PlainProbe>("PlainProbe");
        engine.Types().Register<LastLateProbe>("LastLateProbe").priority = 5;
        engine.Types().Register<Recorder>("Recorder");
    }
    // The probes report to the monitor as they go: they must all be gone before it is.
    ~RunLists() override {
        monitor.act = nullptr;
        GetScene().Replace("end", -1, nullptr);
    }

    Probe& AddProbe(SceneObject& o, int kind) {
        switch (kind % 3) {
            case 0:
                return o.AddComponent<EarlyLateProbe>(monitor);
            case 1:
                return o.AddComponent<PlainProbe>(monitor);
            default:
                return o.AddComponent<LastLateProbe>(monitor);
        }
    }

    Monitor monitor;
};

// Hooks enable, disable, activate, deactivate, destroy, re-parent and create behaviours and objects
// at random, mid-pass and between ticks; every call and every skip must follow the rule, and the
// scene's run lists must agree with a recount after every change.
TEST_F(RunLists, EveryPassRunsExactlyTheRunnableBehavioursInOrderWhateverTheHooksChange) {
    std::mt19937 rng(7);
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::vector<Ref<SceneObject>> objects;
    auto liveObjects = [&objects] {
        std::erase_if(objects, [](const Ref<SceneObject>& r) { return !r; });
        return objects.size();
    };
    auto create = [&](SceneObject* parent) {
        SceneObject& o = GetScene().CreateObject("o" + std::to_string(objects.size()), parent);
        if (pick(4) == 0) o.SetActive(false);
        for (std::size_t i = 0, n = 1 + pick(3); i < n; ++i)
            AddProbe(o, static_cast<int>(pick(3)));
        objects.emplace_back(&o);
    };
    for (int i = 0; i < 24; ++i)
        create(i > 0 && pick(2) == 0 ? objects[pick(objects.size())].Get() : nullptr);

    int changes = 0;
    auto change = [&] {
        const std::size_t live = liveObjects();
        SceneObject* o = live > 0 ? objects[pick(live)].Get() : nullptr;
        Probe* p = monitor.probes.empty() ? nullptr : monitor.probes[pick(monitor.probes.size())];
        switch (pick(12)) {
            case 0:
            case 1:
            case 2:
                if (p) p->SetEnabled(!p->Enabled());
                break;
            case 3:
            case 4:
                if (o) o->SetActive(!o->ActiveSelf());
                break;
            case 5:
                if (o && live > 12) GetScene().Destroy(*o);
                break;
            case 6:
                if (p && monitor.probes.size() > 30) GetScene().Destroy(*p);
                break;
            case 7:
                if (o && live > 1) o->SetParent(pick(3) == 0 ? nullptr : objects[pick(live)].Get());
                break;
            case 8:
                if (live < 40) create(o && pick(2) == 0 ? o : nullptr);
                break;
            case 9:
                if (o && !o->IsDestroyed()) AddProbe(*o, static_cast<int>(pick(3)));
                break;
            default:
                return;
        }
        ++changes;
        ASSERT_EQ(GetScene().CheckRunLists(), "");
    };
    monitor.act = [&] {
        if (pick(3) == 0) change();
    };
    for (int tick = 0; tick < 300; ++tick) {
        Step();
        monitor.EndPass();
        ASSERT_EQ(GetScene().CheckRunLists(), "") << "after tick " << tick;
        change();
        if (HasFailure()) return;
    }
    EXPECT_GT(monitor.calls, 3000);
    EXPECT_GT(changes, 1000);
}

// The same rule on a few named cases: a change made by a hook counts in this pass for behaviours
// after it in the order, and from the next pass for those before it.
class Switcher final : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        Recorder::OnUpdate();
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(RunLists, AHooksChangeCountsAtOnceAfterItInTheOrderAndFromTheNextPassBeforeIt) {
    engine.Types().Register<Switcher>("Switcher");
    enum class Start { On, Disabled, Inactive };
    struct Case {
        const char* name;
        Start start;  // how "before" and "after" are when the switcher's hook changes them
        std::function<void(Recorder& before, Recorder& after)> change;
        Journal updates;  // the update passes of the tick of the change and of the next one
    };
    const std::vector<Case> cases = {
        {"enable",
         Start::Disabled,
         [](Recorder& b, Recorder& a) { b.SetEnabled(true), a.SetEnabled(true); },
         {"s.update", "after.update", "before.update", "s.update", "after.update"}},
        {"disable",
         Start::On,
         [](Recorder& b, Recorder& a) { b.SetEnabled(false), a.SetEnabled(false); },
         {"before.update", "s.update", "s.update"}},
        {"activate",
         Start::Inactive,
         [](Recorder& b, Recorder& a) { b.Object().SetActive(true), a.Object().SetActive(true); },
         {"s.update", "after.update", "before.update", "s.update", "after.update"}},
        {"deactivate",
         Start::On,
         [](Recorder& b, Recorder& a) { b.Object().SetActive(false), a.Object().SetActive(false); },
         {"before.update", "s.update", "s.update"}},
        {"destroy",
         Start::On,
         [](Recorder& b, Recorder& a) { b.GetScene().Destroy(b), a.GetScene().Destroy(a); },
         {"before.update", "s.update", "s.update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetScene().Replace("case", -1, nullptr);
        SceneObject& before = GetScene().CreateObject("before");
        Recorder& b = before.AddComponent<Recorder>("before", &journal);
        Switcher& s = GetScene().CreateObject("switch").AddComponent<Switcher>("s", &journal);
        SceneObject& after = GetScene().CreateObject("after");
        Recorder& a = after.AddComponent<Recorder>("after", &journal);
        Step();  // first frames
        if (c.start == Start::Disabled) b.SetEnabled(false), a.SetEnabled(false);
        if (c.start == Start::Inactive) before.SetActive(false), after.SetActive(false);
        s.onUpdate = [&] { c.change(b, a); };
        journal.clear();
        Step(2);
        Journal updates;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(updates),
                     [](const std::string& e) { return e.ends_with(".update"); });
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(GetScene().CheckRunLists(), "");
    }
}

}  // namespace
}  // namespace platform::testing
