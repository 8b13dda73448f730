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

#include "game/engine_setup.h"
#include "game/level_manager.h"
#include "game_setup.h"
#include "level_file.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"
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

// The map alone, as the level's set-up first loads it: its JSON read into the loader's structures,
// checked, compiled into the level's template, and every template its objects name loaded once.
// The engine, its classes, settings and libraries are ready before the clock starts.
void BM_LoadBigMap(benchmark::State& state) {
    const dartblade::Options options = BigLevel();
    auto files = std::make_shared<const dartblade::ContentFiles>(options.contentDir, options.levelFile, 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>();
        RegisterAllTypes(engine->Types());
        engine->SetService(dartblade::MakeResources(*engine, options.contentDir, files));
        InstallContentLibraries(*engine, options.contentDir);
        if (!platform::LoadGameSettings(*engine, options.contentDir).empty()) {
            state.SkipWithError("the game settings did not load");
            break;
        }
        platform::Resources& resources = *engine->Service<platform::Resources>();
        state.ResumeTiming();
        const platform::TemplateLoad load = resources.TryLoadTemplate(LevelManager::LevelMapName(1));
        state.PauseTiming();
        if (!load.Ok()) {
            state.SkipWithError("the big map did not load");
            break;
        }
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBigMap)->Unit(benchmark::kMillisecond);

// The whole set-up: the engine is made before the clock starts and torn down after it stops.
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
    const auto& cpu = reporter.cpuTimes;
    // CPU time as well as wall-clock: on a shared machine the second also counts other programs.
    for (const char* name : {"BM_LoadBigMap", "BM_SetUpBigLevel"}) {
        if (!t.count(name)) continue;
        std::printf("%s: %.2f ms (CPU %.2f ms) = %.2fx the 10 ms budget (CPU %.2fx)", name, t.at(name),
                    cpu.at(name), t.at(name) / 10.0, cpu.at(name) / 10.0);
        if (t.count("BM_JsonParseOnly"))
            std::printf(", %.2fx one json::parse of the map's %zu bytes (%.2f ms)",
                        t.at(name) / t.at("BM_JsonParseOnly"), MapText().size(), t.at("BM_JsonParseOnly"));
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
