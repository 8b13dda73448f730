// Cost of building a frame's render list: gathering every renderer of the scene, culling to the
// camera and sorting, for a level-sized scene with half of its sprites in view.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map_renderer.h"

namespace {

using namespace platform;

// Every object shares one sprite of 32 pixels at 32 pixels per unit, so each covers one world
// unit. Columns repeat every 16 objects, from x = -8 to 7, so larger counts stack sprites instead
// of widening the scene.
void Populate(Engine& engine, int sprites) {
    Sprite s;
    s.name = "tile";
    s.width = s.height = 32;
    s.pixelsPerUnit = 32.0f;
    const SpriteRef sprite(std::make_shared<const Sprite>(s));
    const char* layers[] = {"Background", "Default", "Foreground"};
    for (int i = 0; i < sprites; ++i) {
        SceneObject& o = engine.GetScene().CreateObject("s");
        // Every other sprite lies far outside the view.
        o.GetTransform().SetPosition({static_cast<float>(i % 16) - 8.0f, (i % 2) ? 500.0f : 0.0f, 0.0f});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = sprite;
        r.sortingLayerName = layers[i % 3];
        // Scatters the orders so that creation order is not already sorted: i = 0, 1, 2, 3 gives
        // 0, 7, 3, 10.
        r.sortingOrder = (i * 7) % 11;
    }
}

void BM_BuildRenderList(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    Engine engine;
    SceneObject& camObject = engine.GetScene().CreateObject("Camera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = camObject.AddComponent<Camera>();
    Populate(engine, sprites);
    // Declared outside the loop, so its construction and destruction are not timed and each
    // iteration builds into the same list.
    RenderList list;
    for (auto _ : state) {
        BuildRenderList(engine.GetScene(), camera, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    // The rate is sprites per second and kInvert turns it into seconds per sprite: 1000 iterations
    // of 2000 sprites in 0.1 s give 5e-8, which is 50 ns. Culled sprites count in the divisor too.
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sprites,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildRenderList)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// A level's ground: one tile map of 200 x 40 cells, a screenful of it in view.
void BM_BuildRenderListTileMap(benchmark::State& state) {
    Engine engine;
    SceneObject& camObject = engine.GetScene().CreateObject("Camera");
    camObject.GetTransform().SetPosition({20, 5, -10});
    Camera& camera = camObject.AddComponent<Camera>();
    Sprite s;
    s.name = "ground";
    s.width = s.height = 32;
    s.pixelsPerUnit = 32.0f;
    const SpriteRef sprite(std::make_shared<const Sprite>(s));
    // A single renderer holds all the tiles, so this measures the work inside one component rather
    // than the gathering of many.
    auto& map = engine.GetScene().CreateObject("Ground").AddComponent<TileMapRenderer>();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x)
            map.AddTile({sprite, {static_cast<float>(x), static_cast<float>(y)}});
    }
    RenderList list;
    for (auto _ : state) {
        BuildRenderList(engine.GetScene(), camera, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    // The 8000 is 200 x 40 from the loops above and has to change with them.
    state.counters["ns_per_tile"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 8000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildRenderListTileMap)->Unit(benchmark::kMicrosecond);

}  // namespace
