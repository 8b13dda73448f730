// What a big level costs against its width: a map 40 tiles high whose floor is a checkerboard of
// single tiles four rows deep (nothing merges, so every second tile is a collider of its own: 2 per
// column), run as the executable runs `--level-file MAP --ticks 1`: load, one tick, teardown.
// Each part is timed on its own. The printed ratios compare widths 4x apart: a cost proportional to
// what the map holds gives about 4; a quadratic teardown gave 16 and more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game_setup.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/store/stored_settings.h"
#include "support/run_times.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kHeight = 40;
constexpr int kFloorRows = 4;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / "dartblade_bench_level_size";
    return folder;
}

// The map file for `width`, written once. The tileset is the game's ground, found from the level's
// place in the content folder.
fs::path MapFile(int width) {
    const fs::path file = Folder() / ("checkerboard-" + std::to_string(width) + ".tmj");
    if (fs::exists(file)) return file;
    fs::create_directories(Folder());
    std::string data;
    data.reserve(static_cast<std::size_t>(width) * kHeight * 2);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool floor = y >= kHeight - kFloorRows && (x + y) % 2 == 0;
            data += floor ? "1," : "0,";
        }
    }
    data.pop_back();
    const std::string w = std::to_string(width), h = std::to_string(kHeight);
    std::ofstream out(file);
    out << R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
"renderorder": "right-down", "infinite": false, "width": )"
        << w << R"(, "height": )" << h << R"(, "tilewidth": 32, "tileheight": 32,
"nextlayerid": 3, "nextobjectid": 3, "compressionlevel": -1,
"properties": [{"name": "levelType", "type": "string", "value": "Normal"}],
"tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}],
"layers": [
{"id": 1, "name": "Ground", "type": "tilelayer", "width": )"
        << w << R"(, "height": )" << h << R"(, "x": 0, "y": 0, "opacity": 1, "visible": true,
 "data": [)"
        << data << R"(]},
{"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": true,
 "x": 0, "y": 0, "objects": [
  {"id": 1, "name": "StartPoint", "type": "StartPoint", "x": 256, "y": 1100, "width": 0, "height": 0,
   "rotation": 0, "visible": true, "point": true},
  {"id": 2, "name": "Player", "type": "Player", "x": 256, "y": 1100, "width": 0, "height": 0,
   "rotation": 0, "visible": true, "point": true}]}
]})";
    return file;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_OneTickRun(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    dartblade::Options options;
    options.headless = true;
    options.contentDir = DARTBLADE_CONTENT_DIR;
    options.levelFile = MapFile(width).string();
    const fs::path data = Folder() / "data";
    double load = 0.0, tick = 0.0, teardown = 0.0;
    std::size_t colliders = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto engine = std::make_unique<platform::Engine>();
        if (auto store = platform::StoredSettings::Open(data.string(), engine->GetLog()))
            engine->SetService(std::move(store));
        if (!dartblade::SetUpGame(*engine, options)) {
            state.SkipWithError("the map did not load");
            break;
        }
        const Clock::time_point loaded = Clock::now();
        engine->Tick();
        const Clock::time_point ticked = Clock::now();
        if (auto* world = platform::PhysicsWorld::Of(engine->GetScene())) colliders = world->ColliderCount();
        engine.reset();
        const Clock::time_point done = Clock::now();
        load += Seconds(start, loaded);
        tick += Seconds(loaded, ticked);
        teardown += Seconds(ticked, done);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = 1000.0 * load / n;
    state.counters["tick_ms"] = 1000.0 * tick / n;
    state.counters["teardown_ms"] = 1000.0 * teardown / n;
    state.counters["colliders"] = static_cast<double>(colliders);
}
BENCHMARK(BM_OneTickRun)->Arg(1250)->Arg(5000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RunTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const std::string& wide, const std::string& narrow, const char* note) {
        auto a = reporter.times.find(wide), b = reporter.times.find(narrow);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
            std::printf("%s / %s = %.2f%s\n", wide.c_str(), narrow.c_str(), a->second / b->second, note);
    };
    ratio("BM_OneTickRun/5000", "BM_OneTickRun/1250", " (4x the width)");
    ratio("BM_OneTickRun/20000", "BM_OneTickRun/5000", " (4x the width; at most 5 is linear)");
    ratio("BM_OneTickRun/100000", "BM_OneTickRun/20000", " (5x the width)");
    benchmark::Shutdown();
    fs::remove_all(Folder());
    return 0;
}
