// The steady tick, headless, as the executable runs it: the first level with a walking, jumping
// replay, and the arena (bench/arena/arena.tmj, made by make_arena.py: twenty grounded enemies,
// four moving platforms and a sky full of arrows). Each prints ticks per second, the median and 99th
// percentile tick, and the heap allocations counted over the steady stretch (the second half of the run) by
// the counting allocator linked into this program. `--check` exits 1 when a steady tick allocated anything;
// `--where N` prints where the first N of them came from.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/projectile.h"
#include "game_setup.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/input/input_source.h"
#include "platform/input/replay_file.h"
#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "support/alloc_counter.h"

namespace {

// One run of the game. `name` is both the printed label and what `--only` matches against.
struct Scenario {
    const char* name;
    std::string levelFile;  ///< empty: the game's first level
    std::string replayFile;
    int ticks;
};

// What one run measured. `loaded` starts false, so an early return from Run reports a failure
// without setting anything.
struct Figures {
    double ticksPerSecond = 0.0;
    double medianMs = 0.0;
    double p99Ms = 0.0;
    std::uint64_t steadyAllocations = 0;
    int steadyTicks = 0;
    /// Active projectiles, sampled over the steady stretch.
    double projectilesMean = 0.0;
    int projectilesMin = 0;
    bool loaded = false;
};

// Counts the Error lines of the log and echoes them to stderr. Run reads the count after set-up
// and again after the last tick, so an error logged during play also marks the run as failed.
class ErrorCounter final : public platform::LogSink {
public:
    int errors = 0;
    void Write(platform::LogLevel level, std::string_view line) override {
        if (level != platform::LogLevel::Error) return;
        ++errors;
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "bench_steady: %.*s\n", static_cast<int>(line.size()), line.data());
    }
};

// Takes the samples by value because nth_element reorders them; the caller's vector keeps its tick
// order for the next call.
double Percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0.0;
    // Rounds to the nearest rank: for 20000 samples, q = 0.99 gives 19799.01 + 0.5, so index
    // 19799. With q at most 1 the index stays within the vector.
    const auto k = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
    return samples[k];
}

// Plays one scenario from set-up to teardown. The first half of the ticks serves as warm-up for
// the allocation count; the tick times cover both halves.
Figures Run(const Scenario& scenario, int traceAllocations) {
    Figures figures;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "dartblade_bench_steady";
    // Clears what an interrupted run may have left, so stored settings from it cannot change this
    // one.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    dartblade::Options options;
    options.headless = true;
    options.contentDir = DARTBLADE_CONTENT_DIR;
    options.levelFile = scenario.levelFile;
    options.level = 1;  // straight into the level, not the splash and menus of a plain launch
    platform::EngineSettings settings;
    settings.seed = options.seed;
    auto engine = std::make_unique<platform::Engine>(settings);
    auto errors = std::make_shared<ErrorCounter>();
    // Added before the store is opened and the game set up, so that errors from both are counted.
    engine->GetLog().AddSink(errors);
    if (auto store = platform::StoredSettings::Open(data.string(), engine->GetLog()))
        engine->SetService(std::move(store));
    platform::ScriptedInputSource input;
    const platform::ReplayParseResult replay = platform::ReplayFile::ReadFile(scenario.replayFile);
    if (!replay.Ok()) {
        std::fprintf(stderr, "bench_steady: %s\n", replay.error.c_str());
        return figures;
    }
    input.Queue(replay.entries);
    // Set-up may report success and still have logged errors; either one ends the run here.
    if (!dartblade::SetUpGame(*engine, options) || errors->errors > 0) {
        std::fprintf(stderr, "bench_steady: %s did not load\n", scenario.name);
        return figures;
    }
    engine->SetInputSource(&input);

    using Clock = std::chrono::steady_clock;
    // Sized before the loop, so that storing a tick's time allocates nothing during the counted
    // half.
    std::vector<double> ms(static_cast<std::size_t>(scenario.ticks));
    const int steadyFrom = scenario.ticks / 2;
    std::uint64_t allocationsAtSteady = 0;
    // Counting projectiles allocates (a search); those allocations are taken off the count.
    std::uint64_t sampling = 0;
    int samples = 0;
    long long projectiles = 0;
    // Larger than any real count, so the first sample replaces it.
    figures.projectilesMin = 1 << 30;
    const auto start = Clock::now();
    for (int i = 0; i < scenario.ticks; ++i) {
        // The baseline is read just before the first steady tick, and tracing starts at the same
        // point, so both cover the same stretch.
        if (i == steadyFrom) {
            allocationsAtSteady = bench_support::Allocations();
            if (traceAllocations > 0) bench_support::TraceNextAllocations(traceAllocations);
        }
        // Only Tick lies between the two clock reads; the sampling below is left out of the
        // per-tick times.
        const auto t0 = Clock::now();
        engine->Tick();
        ms[static_cast<std::size_t>(i)] =
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // With 20000 ticks this samples at 10000, 10050 and so on up to 19950, 200 times in all.
        if (i >= steadyFrom && i % 50 == 0) {
            // Neither counted nor traced: --where shows only what the ticks allocated.
            const bench_support::AllocationScope scope;
            // The remaining trace budget is saved, set to zero during the search and then
            // restored, so the search does not use up the N that `--where` asked for.
            const int traces = bench_support::TracesLeft();
            if (traces > 0) bench_support::TraceNextAllocations(0);
            const int n = static_cast<int>(engine->GetScene().FindObjectsOfType<Projectile>().size());
            projectiles += n;
            figures.projectilesMin = std::min(figures.projectilesMin, n);
            ++samples;
            if (traces > 0) bench_support::TraceNextAllocations(traces);
            sampling += scope.Count();
        }
    }
    // The counter is cumulative. If it reads 1000 at the start of the steady half and 1600 at the
    // end, and sampling made 600, the result is 1000 and the steady ticks allocated nothing.
    const std::uint64_t allocationsAtEnd = bench_support::Allocations() - sampling;
    // Drops any unused trace budget, so that the teardown below is not printed as steady
    // allocations.
    bench_support::TraceNextAllocations(0);
    // Spans the whole loop, sampling included, so ticks per second can come out a little lower
    // than the tick times suggest.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.loaded = errors->errors == 0;
    figures.ticksPerSecond = seconds > 0.0 ? scenario.ticks / seconds : 0.0;
    figures.medianMs = Percentile(ms, 0.5);
    figures.p99Ms = Percentile(ms, 0.99);
    figures.steadyAllocations = allocationsAtEnd - allocationsAtSteady;
    // An odd tick count gives the extra tick to the steady half: 5 ticks make 2 and 3.
    figures.steadyTicks = scenario.ticks - steadyFrom;
    figures.projectilesMean = samples > 0 ? static_cast<double>(projectiles) / samples : 0.0;
    // The source is a local variable, so it is detached first; the engine then goes before the
    // folder that its store was opened on.
    engine->SetInputSource(nullptr);
    engine.reset();
    std::filesystem::remove_all(data);
    return figures;
}

}  // namespace

// Exit status is 2 for bad arguments, 1 when `--check` is given and a scenario allocated or failed
// to load, and 0 otherwise.
int main(int argc, char** argv) {
    bool check = false;
    int where = 0;
    std::string only;
    int ticks = 20000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            // An option that takes a value falls through to the usage text when it is the last
            // argument.
            check = true;
        } else if (std::strcmp(argv[i], "--where") == 0 && i + 1 < argc) {
            where = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
            // At least 2, so that each half has a tick; text that is not a number becomes 0 in
            // atoi and then 2 here.
            ticks = std::max(2, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: bench_steady [--check] [--where N] [--only first|arena] [--ticks N]\n"
                         "  --check    exit 1 when a steady tick allocated\n"
                         "  --where N  print the call stacks of the first N steady allocations\n"
                         "  --only S   run only the scenario whose name starts with S\n"
                         "  --ticks N  ticks per run (20000; fewer for an instruction count under callgrind)\n");
            return 2;
        }
    }
    const std::string bench = DARTBLADE_BENCH_DIR;
    const Scenario scenarios[] = {
        {"first level", "", bench + "/data/walk_jump.replay", ticks},
        {"arena", bench + "/arena/arena.tmj", bench + "/arena/arena.replay", ticks},
    };
    // Cleared by a failed load as well as by an allocation, but only `--check` turns it into the
    // exit status.
    bool clean = true;
    for (const Scenario& s : scenarios) {
        // Prefix match: "first" selects "first level". substr shortens itself when the name is
        // shorter than the argument.
        if (!only.empty() && std::string_view(s.name).substr(0, only.size()) != only) continue;
        const Figures f = Run(s, where);
        if (!f.loaded) {
            clean = false;
            continue;
        }
        std::printf(
            "%-12s %d ticks: %.0f ticks/s, tick median %.4f ms, p99 %.4f ms; "
            "%llu allocations over the last %d ticks (%.3f per tick); projectiles in flight %.1f (at least "
            "%d)\n",
            s.name, s.ticks, f.ticksPerSecond, f.medianMs, f.p99Ms,
            static_cast<unsigned long long>(f.steadyAllocations), f.steadyTicks,
            static_cast<double>(f.steadyAllocations) / f.steadyTicks, f.projectilesMean, f.projectilesMin);
        if (f.steadyAllocations > 0) clean = false;
    }
    // Parsed as (check && !clean) ? 1 : 0.
    return check && !clean ? 1 : 0;
}
