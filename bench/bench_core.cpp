// Cost of the engine's per-tick walks: behaviours' every-frame hooks and running sequences, each
// against a plain loop doing the same work without the engine, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/run_times.h"

namespace {

using namespace platform;

// Times ticks over many trivial behaviours or sequences and prints each cost as a multiple of a
// bare virtual call. The plain loop and both engine cases do one small increment per item, so the
// difference between them is mostly the engine's own walk. Each benchmark builds its items before
// the clock starts, then times repeated passes. The reporter turns run times into nanoseconds per
// item, and main divides them once the runs have filled its table.
class Spinner final : public Behaviour {
public:
    float angle = 0.0f;

protected:
    void OnUpdate() override { angle += 1.0f; }
};

class Waiter final : public Behaviour {
public:
    int resumes = 0;
    // Never finishes: each resume adds one and suspends until the next frame, so a sequence
    // started once is still running in every timed tick.
    Sequence Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
};

// The baseline: the same virtual call on the same number of heap objects, in a plain vector.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() { angle += 1.0f; }
    float angle = 0.0f;
};

constexpr int kBehaviours = 10000;
constexpr int kSequences = 1000;

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kBehaviours; ++i)
        objects.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update();
        // Forces the written angles out to memory, so the compiler can't merge or drop passes
        // whose results nobody reads.
        benchmark::ClobberMemory();
    }
    // The rate is items per second and kInvert flips it to seconds per item: 10 passes over 10000
    // objects in 1 ms give 1e-8, which is 10 ns.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_EngineTick10kBehaviours(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kBehaviours; ++i)
        engine.GetScene().CreateObject("o").AddComponent<Spinner>();
    // Keeps the first tick, with any one-time start work, out of the measurement.
    engine.Tick();
    for (auto _ : state)
        engine.Tick();
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBehaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineTick10kBehaviours)->Unit(benchmark::kMicrosecond);

void BM_EngineTick1kSequences(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kSequences; ++i) {
        auto& w = engine.GetScene().CreateObject("o").AddComponent<Waiter>();
        w.StartSequence(w.Loop());
    }
    engine.Tick();
    for (auto _ : state)
        engine.Tick();
    state.counters["ns_per_sequence"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSequences,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineTick1kSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RunTimes reporter;
    // Kept per behaviour or per sequence, in ns (the runs report us).
    reporter.convert = [](const std::string& name, double us) {
        // The benchmark's name picks the divisor, so a new sequence benchmark needs "Sequences" in
        // its name. For example, 50 us over 10000 behaviours is 5 ns each.
        const int items = name.find("Sequences") != std::string::npos ? kSequences : kBehaviours;
        return us * 1000.0 / items;
    };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    // A benchmark filter can leave either run out, and at() would throw on the missing name.
    if (t.count("BM_PlainVirtualLoop") && t.count("BM_EngineTick10kBehaviours")) {
        std::printf(
            "every-frame hook: %.2f ns per behaviour per tick = %.1fx a plain virtual loop (%.2f ns)\n",
            t.at("BM_EngineTick10kBehaviours"),
            t.at("BM_EngineTick10kBehaviours") / t.at("BM_PlainVirtualLoop"), t.at("BM_PlainVirtualLoop"));
    }
    if (t.count("BM_PlainVirtualLoop") && t.count("BM_EngineTick1kSequences")) {
        std::printf("sequences: %.2f ns per running sequence per tick = %.1fx a plain virtual call\n",
                    t.at("BM_EngineTick1kSequences"),
                    t.at("BM_EngineTick1kSequences") / t.at("BM_PlainVirtualLoop"));
    }
    benchmark::Shutdown();
    return 0;
}
