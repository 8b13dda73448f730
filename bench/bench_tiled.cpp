// Level load: a generated 300 x 40 tile level with 400 template objects, from .tmj text to
// colliders and placements, against nlohmann::json::parse of the same text (the floor: the loader
// cannot be faster than reading the JSON once).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/load_map.h"
#include "platform/tiled/placed_objects.h"
#include "support/run_times.h"

namespace {

using namespace platform::tiled;

constexpr int kWidth = 300;
constexpr int kHeight = 40;
constexpr int kObjects = 400;

// With a firstgid of 1, a map cell holds the tile id plus one: 1 is the plain tile, 2 the triangle
// that rises to the right, and 3 the tile tagged "Through".
constexpr const char* kTileset = R"({"name": "ground", "tilewidth": 16, "tileheight": 16, "tilecount": 4,
  "columns": 4, "image": "ground.png", "tiles": [
    {"id": 1, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
      "polygon": [{"x": 0, "y": 16}, {"x": 16, "y": 0}, {"x": 16, "y": 16}]}]}},
    {"id": 2, "properties": [{"name": "tag", "type": "string", "value": "Through"}]}]})";

// Rolling ground with slopes where it steps up, floating one-way ledges and a scatter of pickups
// and enemies, seeded so every run loads the same level.
std::string GenerateLevel() {
    // The standard fixes this generator's output, and the code reduces it with % instead of a
    // distribution, whose results may differ between libraries.
    std::mt19937 random(7);
    // Zero marks an empty cell.
    std::vector<int> gids(static_cast<std::size_t>(kWidth * kHeight), 0);
    // Row by row from the top, without a bounds check; callers keep col and row inside the map.
    auto at = [&](int col, int row) -> int& { return gids[static_cast<std::size_t>(row * kWidth + col)]; };
    int ground = 8;
    for (int col = 0; col < kWidth; ++col) {
        // From -3 to 3. Values 2 and 3 raise the ground by one, -2 and -3 lower it, and the middle
        // three keep it level.
        const int step = static_cast<int>(random() % 7) - 3;
        const int next = std::clamp(ground + (step > 1 ? 1 : (step < -1 ? -1 : 0)), 3, 20);
        // Only a rise gets a slope; a drop stays a vertical edge. At the upper limit of 20 the
        // clamp leaves the height unchanged, so no slope is made.
        const bool slope = next > ground;
        ground = next;
        // Rows count downwards: a ground height of 8 gives top = 32 and fills rows 32 to 39.
        const int top = kHeight - ground;
        for (int row = top; row < kHeight; ++row)
            at(col, row) = 1;
        if (slope) at(col, top) = 2;
        // Starts a ledge at columns 5, 28, 51 and so on, six tiles wide and six rows above the
        // ground there. Later columns cannot overwrite it, since the ground rises by at most one
        // per column, or five over the rest of the ledge. The top row is at least 20, so top - 6
        // stays inside the map.
        if (col % 23 == 5) {
            for (int c = col; c < std::min(kWidth, col + 6); ++c)
                at(c, top - 6) = 3;
        }
    }
    nlohmann::json map = {{"type", "map"},    {"orientation", "orthogonal"},
                          {"width", kWidth},  {"height", kHeight},
                          {"tilewidth", 16},  {"tileheight", 16},
                          {"infinite", false}};
    map["properties"] =
        nlohmann::json::parse(R"([{"name": "levelName", "type": "string", "value": "Bench"}])");
    // The source is relative to the map's own folder: from "levels/bench.tmj" it resolves to
    // "tiles/ground.tsj", the one path that Files answers.
    map["tilesets"] = nlohmann::json::array({{{"firstgid", 1}, {"source", "../tiles/ground.tsj"}}});
    map["layers"] = nlohmann::json::array();
    map["layers"].push_back({{"id", 1},
                             {"name", "Ground"},
                             {"type", "tilelayer"},
                             {"width", kWidth},
                             {"height", kHeight},
                             {"x", 0},
                             {"y", 0},
                             {"opacity", 1},
                             {"visible", true},
                             {"data", gids}});
    nlohmann::json objects = nlohmann::json::array();
    // Repeating an entry weights the draw: three in five are coins.
    const char* kinds[] = {"Coin", "Coin", "Coin", "Enemy", "Checkpoint"};
    for (int i = 0; i < kObjects; ++i) {
        const char* kind = kinds[random() % 5];
        nlohmann::json o = {{"id", 100 + i},
                            {"name", kind},
                            {"type", kind},
                            {"x", static_cast<int>(random() % (kWidth * 16))},
                            {"y", static_cast<int>(random() % (kHeight * 16))},
                            {"width", 16},
                            {"height", 16},
                            {"rotation", 0},
                            {"visible", true}};
        // Two properties of different types per object, so that the load has typed values to read
        // as well as positions.
        o["properties"] = nlohmann::json::array(
            {{{"name", "ItemType.amount"}, {"type", "int"}, {"value", static_cast<int>(random() % 5)}},
             {{"name", "speed"}, {"type", "float"}, {"value", 1.5}}});
        objects.push_back(o);
    }
    map["layers"].push_back({{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects}});
    return map.dump();
}

// Built on the first call and kept, so the benchmarks and the summary in main all use the same
// text.
const std::string& LevelText() {
    static const std::string text = GenerateLevel();
    return text;
}

// Serves the tileset from memory, so reading it involves no disk access; other paths count as not
// found.
ContentFiles Files() {
    ContentFiles files;
    files.read = [](const std::string& path) -> std::optional<std::string> {
        if (path == "tiles/ground.tsj") return std::string(kTileset);
        return std::nullopt;
    };
    return files;
}

void BM_JsonParseOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(LevelText()));
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
    const ContentFiles files = Files();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadMap(LevelText(), "levels/bench.tmj", files));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

void BM_BuildCollisionShapes(benchmark::State& state) {
    // Loaded once outside the loop, so that only the shape building is timed.
    const LoadResult loaded = LoadMap(LevelText(), "levels/bench.tmj", Files());
    if (!loaded.Ok()) {
        state.SkipWithError(loaded.ErrorText().c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildCollisionShapes(*loaded.map));
}
BENCHMARK(BM_BuildCollisionShapes)->Unit(benchmark::kMillisecond);

// Each iteration repeats the load, and the results are destroyed inside it, so their release is
// part of the time.
void BM_WholeLoad(benchmark::State& state) {
    const ContentFiles files = Files();
    for (auto _ : state) {
        const LoadResult loaded = LoadMap(LevelText(), "levels/bench.tmj", files);
        // The map is dereferenced below, so a failed load has to leave first.
        if (!loaded.Ok()) {
            state.SkipWithError(loaded.ErrorText().c_str());
            return;
        }
        benchmark::DoNotOptimize(BuildCollisionShapes(*loaded.map));
        benchmark::DoNotOptimize(PlacedObjects(*loaded.map));
    }
}
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own, because the summary needs the measured times after the run: the reporter
// collects them by benchmark name, in milliseconds.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RunTimes reporter;  // ms
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    std::printf("level: %d x %d tiles, %d objects, %zu bytes of JSON\n", kWidth, kHeight, kObjects,
                LevelText().size());
    // A filter on the command line can leave benchmarks out. The ratio needs these two; the others
    // print as 0 when absent.
    if (t.count("BM_JsonParseOnly") && t.count("BM_WholeLoad")) {
        std::printf(
            "whole load: %.2f ms = %.2fx json::parse alone (%.2f ms); LoadMap %.2f ms, shapes %.2f ms\n",
            t.at("BM_WholeLoad"), t.at("BM_WholeLoad") / t.at("BM_JsonParseOnly"), t.at("BM_JsonParseOnly"),
            t.count("BM_LoadMap") ? t.at("BM_LoadMap") : 0.0,
            t.count("BM_BuildCollisionShapes") ? t.at("BM_BuildCollisionShapes") : 0.0);
    }
    // Built once more outside the benchmarks, this time for its counts.
    const LoadResult loaded = LoadMap(LevelText(), "levels/bench.tmj", Files());
    if (loaded.Ok()) {
        const CollisionBuild merged = BuildCollisionShapes(*loaded.map);
        // Shapes that are not merged boxes, such as the slopes.
        std::size_t pieces = merged.shapes.size() - static_cast<std::size_t>(merged.mergedBoxes);
        // The ratio is solid tiles per box: 3000 tiles in 100 boxes would print 30.0x. The lower
        // bound of 1 avoids dividing by zero when there are no boxes.
        std::printf(
            "colliders: %d merged boxes for %d solid tiles (%.1fx fewer), plus %zu slope/other shapes\n",
            merged.mergedBoxes, merged.fullTiles,
            static_cast<double>(merged.fullTiles) / std::max(1, merged.mergedBoxes), pieces);
    }
    benchmark::Shutdown();
    return 0;
}
