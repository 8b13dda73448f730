// Setting up a big level: bench/data/big_level.tmj (300 x 40 tiles, 19 layers, 400 objects, made by
// bench/make_big_level.py) run as the executable runs `--headless --level-file MAP`: classes
// registered, settings and content read, the map checked and the level scene built with every
// object of the map. Beside it, nlohmann::json::parse of the same text: what reading the file's
// JSON once costs, the floor under any loader that builds a JSON tree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_setup.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "support/run_times.h"

namespace {

namespace fs = std::filesystem;

const std::string kMap = DARTBLADE_BENCH_DIR "/data/big_level.tmj";

const std::string& MapText() {
    static const std::string text = [] {
        std::ifstream in(kMap, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return std::move(out).str();
    }();
    return text;
}

dartblade::Options BigLevel() {
    dartblade::Options options;
    options.headless = true;
    options.contentDir = DARTBLADE_CONTENT_DIR;
    options.levelFile = kMap;
    return options;
}

void BM_JsonParseOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(MapText()));
    state.counters["bytes"] = static_cast<double>(MapText().size());
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

// Set-up only: the engine is made before the clock starts and torn down after it stops.
void BM_SetUpBigLevel(benchmark::State& state) {
    const dartblade::Options options = BigLevel();
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>();
        state.ResumeTiming();
        if (!dartblade::SetUpGame(*engine, options)) {
            state.SkipWithError("the big level did not load");
            break;
        }
        state.PauseTiming();
        objects = engine->GetScene().ObjectCount();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["sceneObjects"] = static_cast<double>(objects);
}
BENCHMARK(BM_SetUpBigLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RunTimes reporter;  // ms
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    if (t.count("BM_SetUpBigLevel")) {
        std::printf("big level set-up: %.2f ms = %.2fx the 10 ms budget", t.at("BM_SetUpBigLevel"),
                    t.at("BM_SetUpBigLevel") / 10.0);
        if (t.count("BM_JsonParseOnly"))
            std::printf(", %.2fx one json::parse of its %zu bytes (%.2f ms)",
                        t.at("BM_SetUpBigLevel") / t.at("BM_JsonParseOnly"), MapText().size(),
                        t.at("BM_JsonParseOnly"));
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
