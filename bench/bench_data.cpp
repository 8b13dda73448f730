// Load time of a level map the size of a long level (300 x 40 tiles, 400 template copies) into a
// scene, against reading the same file's JSON alone, measured in the same run.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/data/detail/map_template.h"
#include "platform/data/register.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/register.h"
#include "platform/render/register.h"
#include "support/run_times.h"

namespace {

using namespace platform;

// Builds a synthetic level map as JSON text, serves it and two templates from memory, and times
// three things: a first load with its scene copy, a copy of an already loaded map, and a bare JSON
// parse. Files() holds the text that all three use, and Setup supplies an engine with the needed
// types registered plus a reader over that text. The load benchmark also leaves its tile, collider
// and object counts in a global, which main prints beside the ratios after the runs.
constexpr int kWidth = 300;
constexpr int kHeight = 40;
constexpr int kObjects = 400;

class Pickup final : public Behaviour {
public:
    int amount = 1;
    float speed = 1.0f;
    // Ties the names used in the JSON to the members. The map's "Pickup.amount" property and the
    // template's "Pickup" component depend on these strings and on the registered type name.
    static void Describe(TypeInfo<Pickup>& type) {
        type.Field("amount", &Pickup::amount).Field("speed", &Pickup::speed);
    }
};

class Walker final : public Behaviour {
public:
    float speed = 2.0f;
    // Walker.json fills this with "Eye", the name of the child object that the same template
    // declares.
    Ref<SceneObject> eye;
    static void Describe(TypeInfo<Walker>& type) {
        type.Field("speed", &Walker::speed).Field("eye", &Walker::eye);
    }
};

// Ground three rows deep, floating ledges, steps up and down with slopes, and a one-way layer.
std::string MapText() {
    std::string ground, ledges;
    int tiles = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int col = 0; col < kWidth; ++col) {
            int gid = 0;
            // With 40 rows this fills rows 37 to 39, which is 900 tiles.
            if (row >= kHeight - 3) gid = 1;
            // Ten-tile steps on row 36, one in each 40 columns: 20 to 29, 60 to 69 and so on.
            if (row == kHeight - 4 && col % 40 >= 20 && col % 40 < 30) gid = 1;
            // The slope tile sits just left of each step, so column 19 leads up to the step that
            // starts at column 20.
            if (row == kHeight - 4 && col % 40 == 19) gid = 2;
            // Two-row floating blocks, five columns wide with gaps of seven.
            if (row >= 20 && row <= 21 && col % 12 < 5) gid = 1;
            tiles += gid != 0;
            ground += (ground.empty() ? "" : ",") + std::to_string(gid);
            // One-way ledges go into a layer of their own, four tiles in every sixteen on row 28,
            // because the layer's properties apply to all its tiles.
            const int ledge = row == 28 && col % 16 < 4 ? 1 : 0;
            ledges += (ledges.empty() ? "" : ",") + std::to_string(ledge);
        }
    }
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        // Pixels, not tiles. The remainder keeps x between 16 and 9583 on a map 9600 wide, however
        // many objects there are.
        const int x = 16 + (i * 23) % (kWidth * 32 - 32);
        // Seven heights in turn, from 1120 up to 928, as y grows downwards.
        const int y = 32 * (kHeight - 5) - (i % 7) * 32;
        // One object in four is a Walker, giving 100 Walkers and 300 Coins. The kind is also
        // written as the object's type, which matches a template file name in Files().
        const char* kind = i % 4 == 0 ? "Walker" : "Coin";
        // Both spellings of an override occur: a bare field name for the Walker, and one prefixed
        // with the component type for the Coin.
        std::string props = i % 4 == 0 ? R"([{"name": "speed", "type": "float", "value": 3}])"
                                       : R"([{"name": "Pickup.amount", "type": "int", "value": 2}])";
        objects += std::string(objects.empty() ? "" : ",") + R"({"id": )" + std::to_string(100 + i) +
                   R"(, "name": ")" + kind + " " + std::to_string(i) + R"(", "type": ")" + kind +
                   R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
                   R"(, "width": 32, "height": 32, "rotation": 0, "visible": true, "properties": )" + props +
                   "}";
    }
    (void)tiles;
    // Tile numbers in the layers start at firstgid, so gid 1 is tile 0, a plain square, and gid 2
    // is tile 1, whose polygon is a triangle rising to the right.
    return R"({"type": "map", "version": "1.10", "orientation": "orthogonal", "renderorder": "right-down",
      "infinite": false, "width": )" +
           std::to_string(kWidth) + R"(, "height": )" + std::to_string(kHeight) +
           R"(, "tilewidth": 32, "tileheight": 32,
      "tilesets": [{"firstgid": 1, "name": "ground", "tilewidth": 32, "tileheight": 32, "tilecount": 2,
        "columns": 2, "image": "ground.png", "imagewidth": 64, "imageheight": 32,
        "tiles": [{"id": 1, "objectgroup": {"type": "objectgroup", "objects": [{"id": 1, "x": 0, "y": 0,
          "polygon": [{"x": 0, "y": 32}, {"x": 32, "y": 0}, {"x": 32, "y": 32}]}]}}]}],
      "layers": [
        {"id": 1, "name": "Ground", "type": "tilelayer", "width": )" +
           std::to_string(kWidth) + R"(, "height": )" + std::to_string(kHeight) + R"(, "data": [)" + ground +
           R"(]},
        {"id": 2, "name": "Ledges", "type": "tilelayer", "width": )" +
           std::to_string(kWidth) + R"(, "height": )" + std::to_string(kHeight) +
           R"(, "properties": [{"name": "layer", "type": "string", "value": "Platform"},
                               {"name": "tag", "type": "string", "value": "Through"}], "data": [)" +
           ledges + R"(]},
        {"id": 3, "name": "Objects", "type": "objectgroup", "objects": [)" +
           objects + R"(]}]})";
}

// Built once, on the first call, and shared by every benchmark. The keys must equal the paths the
// loader asks for, without the "content" root given to Resources.
const std::map<std::string, std::string>& Files() {
    static const std::map<std::string, std::string> files = {
        {"resources/LevelMap/Final Level/Level Map 1.tmj", MapText()},
        {"templates/Coin.json",
         R"({"tag": "Coin", "components": [{"type": "Pickup"}, {"type": "BoxCollider", "isTrigger": true}]})"},
        {"templates/Walker.json",
         R"({"components": [{"type": "Walker", "eye": "Eye"}, {"type": "BoxCollider"}],
            "children": [{"name": "Eye", "transform": {"position": [0.3, 0.4]}}]})"},
    };
    return files;
}

// The types must be registered before a template that names them is loaded. The log is limited to
// errors, so lesser messages don't add output to the timings.
struct Setup {
    Engine engine;
    Setup() {
        RegisterRenderTypes(engine.Types());
        RegisterPhysicsTypes(engine.Types());
        RegisterDataTypes(engine.Types());
        engine.Types().Register<Pickup>("Pickup");
        engine.Types().Register<Walker>("Walker");
        engine.GetLog().SetLevel(LogLevel::Error);
    }
    std::unique_ptr<Resources> MakeResources() {
        return std::make_unique<Resources>(engine, "content",
                                           [](const std::string& path) -> std::optional<std::string> {
                                               auto it = Files().find(path);
                                               // An empty optional tells the loader that there is
                                               // no such file.
                                               if (it == Files().end()) return std::nullopt;
                                               return it->second;
                                           });
    }
    // Empties the scene between iterations, so objects don't pile up and later copies meet the
    // same scene as the first. Both callers pause the clock around it, so neither the destruction
    // nor the tick is measured.
    void Clear() {
        for (SceneObject* root : engine.GetScene().RootObjects())
            engine.GetScene().Destroy(*root);
        engine.Tick();
    }
};

struct MapCounts {
    int fullTiles = 0;
    int mergedBoxes = 0;
    int colliders = 0;
    int objects = 0;
};
// Overwritten in each iteration of the load benchmark. The map is the same every time, so the last
// values stand for the whole run.
MapCounts g_counts;

// Everything a level start does with a map not seen before: read, check, place, and build the
// scene objects with their colliders (joined to the physics world on the first tick).
void BM_LoadLevelMap(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        // A fresh Resources each time, so the map is loaded again instead of coming from an
        // earlier iteration's cache.
        auto resources = setup.MakeResources();
        TemplateRef map = resources->LoadTemplate("LevelMap/Final Level/Level Map 1");
        if (!map) {
            // SkipWithError only marks the run as failed; the function has to leave the loop
            // itself.
            state.SkipWithError("the map does not load");
            return;
        }
        SceneObject* root = setup.engine.GetScene().Instantiate(*map, {0, 0, 0});
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        // The tile and box counts belong to the concrete map template, not to the general
        // reference the loader returns.
        const auto* plan = dynamic_cast<const data_detail::MapTemplate*>(map.get());
        // Must be taken before Clear(), which destroys the objects being counted.
        g_counts = {plan->fullTiles, plan->mergedBoxes,
                    static_cast<int>(root->GetComponentsInChildren<Collider>(true).size()),
                    static_cast<int>(setup.engine.GetScene().AllObjects().size())};
        setup.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelMap)->Unit(benchmark::kMillisecond);

// A restart of the same level: the map is cached, only the copy is made.
void BM_CopyCachedLevelMap(benchmark::State& state) {
    Setup setup;
    auto resources = setup.MakeResources();
    // Loaded before the loop, so the timed part is Instantiate alone.
    TemplateRef map = resources->LoadTemplate("LevelMap/Final Level/Level Map 1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(setup.engine.GetScene().Instantiate(*map, {0, 0, 0}));
        state.PauseTiming();
        setup.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyCachedLevelMap)->Unit(benchmark::kMillisecond);

// The baseline: parsing the map's JSON text, nothing else.
void BM_ParseMapJson(benchmark::State& state) {
    // Fetched outside the loop, so building the text is not counted as parsing.
    const std::string& text = Files().at("resources/LevelMap/Final Level/Level Map 1.tmj");
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseMapJson)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // No conversion is set, unlike a per-item report: the times stay in the unit the benchmarks
    // are registered with.
    bench_support::RunTimes reporter;  // ms
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    std::printf(
        "map %dx%d tiles, %d template copies: %d solid tiles merged into %d boxes (%d colliders in all, "
        "%d scene objects)\n",
        kWidth, kHeight, kObjects, g_counts.fullTiles, g_counts.mergedBoxes, g_counts.colliders,
        g_counts.objects);
    // Each ratio needs both runs, and a filter may have left one out.
    if (t.count("BM_LoadLevelMap") && t.count("BM_ParseMapJson")) {
        std::printf("first load %.2f ms (aim: under 50 ms) = %.1fx parsing its JSON alone (%.2f ms)\n",
                    t.at("BM_LoadLevelMap"), t.at("BM_LoadLevelMap") / t.at("BM_ParseMapJson"),
                    t.at("BM_ParseMapJson"));
    }
    if (t.count("BM_CopyCachedLevelMap") && t.count("BM_ParseMapJson")) {
        std::printf("copy of a cached map %.2f ms = %.1fx parsing its JSON\n", t.at("BM_CopyCachedLevelMap"),
                    t.at("BM_CopyCachedLevelMap") / t.at("BM_ParseMapJson"));
    }
    benchmark::Shutdown();
    return 0;
}
