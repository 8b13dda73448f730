// Cost of animation controllers per tick: 1,000 animators with 10 parameters each, a few set by
// name every tick, advanced by 1/60 s with events firing, against baselines run beside them: a
// plain struct-of-floats update touching the same amount of state, and the same parameter writes
// through a std::unordered_map<std::string, float> (the obvious by-name design).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_component.h"
#include "platform/anim/load_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "support/run_times.h"

namespace {

using namespace platform;

// Also the divisor for every per-controller figure, so all benchmarks must loop over exactly this
// many.
constexpr int kControllers = 1000;
constexpr float kTick = 1.0f / 60.0f;

// Ten parameters; a locomotion loop with events, a one-pass attack, transitions both ways.
constexpr std::string_view kController = R"({
  "parameters": [
    {"name": "speed", "type": "float"}, {"name": "height_speed", "type": "float"},
    {"name": "aim", "type": "float"}, {"name": "weight", "type": "float"},
    {"name": "combo", "type": "int"}, {"name": "stance", "type": "int"},
    {"name": "isGrounded", "type": "bool", "default": true}, {"name": "isWall", "type": "bool"},
    {"name": "hurt", "type": "trigger"}, {"name": "attack", "type": "trigger"}
  ],
  "anyState": [{"to": "hurt", "conditions": [{"param": "hurt"}]}],
  "states": [
    {"name": "idle", "clip": {"frames": ["i0", "i1", "i2", "i3"], "fps": 8,
       "events": [{"time": 0, "op": "Breathe"}, {"normalizedTime": 0.5, "op": "Blink"}]},
     "transitions": [{"to": "attack", "conditions": [{"param": "attack"}]},
                     {"to": "fall", "conditions": [{"param": "isGrounded", "op": "false"}]},
                     {"to": "run", "conditions": [{"param": "speed", "op": "greater", "value": 0.1}]}]},
    {"name": "run", "clip": {"frames": ["r0", "r1", "r2", "r3", "r4", "r5"], "fps": 12,
       "events": [{"normalizedTime": 0.25, "op": "Step", "arg": 0}, {"normalizedTime": 0.75, "op": "Step", "arg": 1}]},
     "transitions": [{"to": "attack", "conditions": [{"param": "attack"}]},
                     {"to": "idle", "conditions": [{"param": "speed", "op": "less", "value": 0.1}]}]},
    {"name": "fall", "clip": {"frames": ["f0"]},
     "transitions": [{"to": "idle", "conditions": [{"param": "isGrounded", "op": "true"}]}]},
    {"name": "attack", "clip": {"frames": ["a0", "a1", "a2"], "fps": 12, "loop": false,
       "events": [{"normalizedTime": 0.3, "op": "Check4Hit"}, {"normalizedTime": 1, "op": "ComboEnd"}]},
     "transitions": [{"to": "idle", "exitTime": 1}]},
    {"name": "hurt", "clip": {"frames": ["h0"], "fps": 4, "loop": false},
     "transitions": [{"to": "idle", "exitTime": 1}]}
  ],
  "entry": "idle"})";

AnimControllerRef Controller() {
    // Parsed once, on the first call, and then shared by all animators. The benchmarks call this
    // during setup, so parsing stays out of the timed loops.
    static const AnimControllerRef c = ParseAnimatorController(kController, "bench.json", "bench").controller;
    return c;
}

// Gives Advance a sink that does next to no work, so the timing covers finding and delivering
// events rather than handling them.
class CountEvents final : public AnimEventSink {
public:
    long long count = 0;
    void OnAnimEvent(const AnimEvent& /*event*/) override { ++count; }
};

// What every variant does to controller i at tick t: run for a second, stand for a second, attack
// now and then.
float SpeedAt(int i, int t) {
    // Integer division makes 60-tick blocks: for i = 0, ticks 0 to 59 give 0 and ticks 60 to 119
    // give 5. Adding i staggers the controllers, so 16 or 17 of the 1,000 switch on any tick
    // instead of all at once. The two speeds lie on either side of the 0.1 threshold in the idle
    // and run transitions.
    return ((t + i) / 60) % 2 ? 5.0f : 0.0f;
}
bool AttackAt(int i, int t) {
    // About 10 of the 1,000 controllers attack on a given tick. As 97 shares no factor with the
    // 120-tick run and stand cycle, the attacks of one controller drift through all phases of it.
    return (t + i) % 97 == 0;
}

// Call after the timed loop, when the iteration count is final. The rate is controllers per
// second, and inverting it gives seconds per controller, which the console shows with an SI
// suffix: 50 us per iteration over 1,000 controllers comes out as 50n.
void PerController(benchmark::State& state) {
    state.counters["ns_per_controller"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kControllers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Baseline: the same number of parameter values and a clip clock per controller, updated in place.
void BM_PlainFloats(benchmark::State& state) {
    struct Plain {
        // One slot per parameter of the JSON controller, in the same order: 0 is speed, 1
        // height_speed, 4 combo, 6 isGrounded. The attack flag is written to slot 4, which costs
        // the same as any other slot.
        float values[10] = {};
        double time = 0.0;
        int state = 0;
    };
    std::vector<Plain> plain(kControllers);
    int t = 0;
    for (auto _ : state) {
        for (int i = 0; i < kControllers; ++i) {
            Plain& p = plain[static_cast<std::size_t>(i)];
            p.values[0] = SpeedAt(i, t);
            p.values[1] = 0.0f;
            p.values[6] = 1.0f;
            p.values[4] = AttackAt(i, t) ? 1.0f : 0.0f;
            p.time += kTick;
            // Stands in for the transition check, with the same 0.1 threshold as the controller's
            // idle and run states.
            p.state = p.values[0] > 0.1f ? 1 : 0;
        }
        // Makes the compiler assume that memory is read here, so it cannot drop the stores above
        // as dead.
        benchmark::ClobberMemory();
        ++t;
    }
    PerController(state);
}
BENCHMARK(BM_PlainFloats)->Unit(benchmark::kMicrosecond);

// The obvious by-name alternative: parameter writes into a hash map keyed by std::string.
void BM_UnorderedMapWrites(benchmark::State& state) {
    std::vector<std::unordered_map<std::string, float>> maps(kControllers);
    for (auto& m : maps) {
        // All ten keys exist before timing starts, so the finds below never return end() and the
        // loop measures lookups without any insertion.
        for (const char* n : {"speed", "height_speed", "aim", "weight", "combo", "stance", "isGrounded",
                              "isWall", "hurt", "attack"})
            m[n] = 0.0f;
    }
    int t = 0;
    for (auto _ : state) {
        for (int i = 0; i < kControllers; ++i) {
            auto& m = maps[static_cast<std::size_t>(i)];
            // The map is keyed by std::string, so each find first builds a temporary string from
            // the literal and then hashes it; that is part of the cost being compared.
            m.find("speed")->second = SpeedAt(i, t);
            m.find("height_speed")->second = 0.0f;
            m.find("isGrounded")->second = 1.0f;
            if (AttackAt(i, t)) m.find("attack")->second = 1.0f;
        }
        benchmark::ClobberMemory();
        ++t;
    }
    PerController(state);
}
BENCHMARK(BM_UnorderedMapWrites)->Unit(benchmark::kMicrosecond);

// The animators' parameter writes alone (names as literals at the call, hashed per call).
void BM_AnimatorWrites(benchmark::State& state) {
    std::vector<Animator> animators(kControllers);
    for (Animator& a : animators)
        a.SetController(Controller());
    int t = 0;
    for (auto _ : state) {
        // Advance is never called here, so no transition or event runs and the time is that of the
        // Set calls alone.
        for (int i = 0; i < kControllers; ++i) {
            Animator& a = animators[static_cast<std::size_t>(i)];
            a.SetFloat("speed", SpeedAt(i, t));
            a.SetFloat("height_speed", 0.0f);
            a.SetBool("isGrounded", true);
            if (AttackAt(i, t)) a.SetTrigger("attack");
        }
        benchmark::ClobberMemory();
        ++t;
    }
    PerController(state);
}
BENCHMARK(BM_AnimatorWrites)->Unit(benchmark::kMicrosecond);

// A full tick per controller: the writes, then Advance with transitions and events.
void BM_AnimatorTick(benchmark::State& state) {
    std::vector<Animator> animators(kControllers);
    for (Animator& a : animators)
        a.SetController(Controller());
    CountEvents events;
    int t = 0;
    for (auto _ : state) {
        for (int i = 0; i < kControllers; ++i) {
            Animator& a = animators[static_cast<std::size_t>(i)];
            a.SetFloat("speed", SpeedAt(i, t));
            a.SetFloat("height_speed", 0.0f);
            a.SetBool("isGrounded", true);
            if (AttackAt(i, t)) a.SetTrigger("attack");
            // Comes after the writes, so that the transitions of this tick see the parameters of
            // this tick.
            a.Advance(kTick, events);
        }
        benchmark::ClobberMemory();
        ++t;
    }
    PerController(state);
    // An average over the run, summed over all controllers rather than per controller. It shows
    // that events really fire under this load; the max keeps the divisor from being zero.
    state.counters["events_per_tick"] =
        static_cast<double>(events.count) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_AnimatorTick)->Unit(benchmark::kMicrosecond);

// The same with keys hashed once, as a hot caller can keep them.
void BM_AnimatorTickPrehashed(benchmark::State& state) {
    // Being constexpr, the keys are built at compile time and the loop passes them ready made.
    // Everything else must match BM_AnimatorTick, since main divides the two times to show what
    // hashing the names costs.
    static constexpr AnimKey kSpeed{"speed"}, kHeight{"height_speed"}, kGrounded{"isGrounded"},
        kAttack{"attack"};
    std::vector<Animator> animators(kControllers);
    for (Animator& a : animators)
        a.SetController(Controller());
    CountEvents events;
    int t = 0;
    for (auto _ : state) {
        for (int i = 0; i < kControllers; ++i) {
            Animator& a = animators[static_cast<std::size_t>(i)];
            a.SetFloat(kSpeed, SpeedAt(i, t));
            a.SetFloat(kHeight, 0.0f);
            a.SetBool(kGrounded, true);
            if (AttackAt(i, t)) a.SetTrigger(kAttack);
            a.Advance(kTick, events);
        }
        benchmark::ClobberMemory();
        ++t;
    }
    PerController(state);
}
BENCHMARK(BM_AnimatorTickPrehashed)->Unit(benchmark::kMicrosecond);

// Inside the engine: 1,000 "Animator" behaviours, each driven by a behaviour's every-frame hook,
// advanced by the animation step, events delivered as messages to a receiver on the object.
class Mover final : public Behaviour {
public:
    // Takes the place of the loop variable i in the other benchmarks; it is set right after the
    // component is added, before the first tick.
    int index = 0;
    int ticks = 0;
    int received = 0;
    static void Describe(TypeInfo<Mover>& type) {
        // These names must match the "op" strings in the controller's clip events. OnStep takes an
        // int because the Step events carry an "arg"; the other two carry none.
        type.Op("Step", &Mover::OnStep).Op("Check4Hit", &Mover::Count).Op("ComboEnd", &Mover::Count);
    }
    void OnStep(int /*foot*/) { ++received; }
    void Count() { ++received; }

protected:
    // Looked up once and kept, so the timed ticks do not pay for the search. OnUpdate uses the
    // pointer unchecked, so the object must have an AnimatorComponent too.
    void OnFirstFrame() override { m_anim = GetComponent<AnimatorComponent>(); }
    void OnUpdate() override {
        m_anim->SetFloat("speed", SpeedAt(index, ticks));
        m_anim->SetFloat("height_speed", 0.0f);
        m_anim->SetBool("isGrounded", true);
        if (AttackAt(index, ticks)) m_anim->SetTrigger("attack");
        // Each behaviour counts its own ticks, which keeps SpeedAt and AttackAt on the same
        // schedule as in the loops without an engine.
        ++ticks;
    }

private:
    AnimatorComponent* m_anim = nullptr;
};

void BM_EngineTickAnimated(benchmark::State& state) {
    Engine engine;
    // Types are registered before any object is created with them.
    RegisterAnimTypes(engine.Types());
    engine.Types().Register<Mover>("Mover");
    for (int i = 0; i < kControllers; ++i) {
        SceneObject& o = engine.GetScene().CreateObject("o");
        o.AddComponent<AnimatorComponent>().SetController(Controller());
        o.AddComponent<Mover>().index = i;
    }
    // One untimed tick gets first-frame work, such as Mover's component lookup, out of the way
    // before measuring.
    engine.Tick();
    for (auto _ : state)
        engine.Tick();
    PerController(state);
}
BENCHMARK(BM_EngineTickAnimated)->Unit(benchmark::kMicrosecond);

// Engine ticks with the same behaviours but no animators: what the engine itself costs.
class IdleMover final : public Behaviour {
public:
    int ticks = 0;

protected:
    void OnUpdate() override { ++ticks; }
};

void BM_EngineTickUnanimated(benchmark::State& state) {
    Engine engine;
    // The same number of objects as in the animated run, because main subtracts one per-object
    // time from the other to isolate the cost of animation.
    for (int i = 0; i < kControllers; ++i)
        engine.GetScene().CreateObject("o").AddComponent<IdleMover>();
    engine.Tick();
    for (auto _ : state)
        engine.Tick();
    PerController(state);
}
BENCHMARK(BM_EngineTickUnanimated)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the benchmarks with a reporter that keeps each time by name, then prints how the variants
// compare. The comparisons need results from the same process, so they come after all the runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The conversion below takes microseconds, the unit every benchmark above is registered with;
    // a new one needs the same unit to be comparable. With 1,000 controllers, 50 us per iteration
    // becomes 50 ns each.
    bench_support::RunTimes reporter;
    // Kept per controller, in ns (the runs report us).
    reporter.convert = [](const std::string&, double us) { return us * 1000.0 / kControllers; };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    // A benchmark filter on the command line can leave runs out, and at() throws on a missing
    // name, so each summary is printed only when both of its times exist.
    auto has = [&](const char* a, const char* b) { return t.count(a) && t.count(b); };
    if (has("BM_AnimatorTick", "BM_PlainFloats")) {
        std::printf("animator tick: %.1f ns per controller = %.1fx a plain float update (%.2f ns)\n",
                    t.at("BM_AnimatorTick"), t.at("BM_AnimatorTick") / t.at("BM_PlainFloats"),
                    t.at("BM_PlainFloats"));
    }
    if (has("BM_AnimatorTickPrehashed", "BM_AnimatorTick")) {
        std::printf("  with keys hashed once: %.1f ns (%.2fx the by-name tick)\n",
                    t.at("BM_AnimatorTickPrehashed"),
                    t.at("BM_AnimatorTickPrehashed") / t.at("BM_AnimatorTick"));
    }
    if (has("BM_AnimatorWrites", "BM_UnorderedMapWrites")) {
        std::printf(
            "4 parameter writes by name: %.1f ns per controller = %.2fx std::unordered_map<std::string> "
            "(%.1f ns)\n",
            t.at("BM_AnimatorWrites"), t.at("BM_AnimatorWrites") / t.at("BM_UnorderedMapWrites"),
            t.at("BM_UnorderedMapWrites"));
    }
    if (has("BM_EngineTickAnimated", "BM_EngineTickUnanimated")) {
        // A difference rather than a ratio: what remains is the animator, its parameter writes and
        // its event messages, without the engine's own cost per object.
        std::printf(
            "in the engine: %.1f ns per animated object per tick, %.1f ns more than an unanimated one\n",
            t.at("BM_EngineTickAnimated"), t.at("BM_EngineTickAnimated") - t.at("BM_EngineTickUnanimated"));
    }
    benchmark::Shutdown();
    return 0;
}
