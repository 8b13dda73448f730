// Cost per frame of a screen-space layout: building its draw list, and the input phase with two
// touches held (hit lists and dispatch), for heads-up displays of growing size. The baseline lays
// out the same rectangles and writes the same quads from a flat array, the least any UI can do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "support/run_times.h"

namespace {

using namespace platform;

// Eight panels of buttons; every fourth button has a label, every button a radial fill.
void Populate(Engine& engine, int widgets) {
    // The root object carries the Canvas, panels hang below it and buttons below the panels, so a
    // layout pass walks at least three levels, and a fourth where a button has a label.
    Scene& scene = engine.GetScene();
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    for (int p = 0; p < 8; ++p) {
        SceneObject& panel = scene.CreateObject("Panel", &root);
        auto& prt = panel.AddComponent<RectTransform>();
        // The panels tile the canvas in four columns and two rows: p = 5 gives column 1 and row 1,
        // so anchorMin is (0.25, 0.5) and anchorMax (0.5, 1).
        prt.anchorMin = {static_cast<float>(p % 4) / 4.0f, static_cast<float>(p / 4) / 2.0f};
        prt.anchorMax = {prt.anchorMin.x + 0.25f, prt.anchorMin.y + 0.5f};
        prt.size = {-8, -8};
        // Starting at p and stepping by 8 deals the buttons out in turn, so button i lands in
        // panel i % 8 and the panels together hold exactly `widgets` buttons.
        for (int i = p; i < widgets; i += 8) {
            SceneObject& b = scene.CreateObject("Button", &panel);
            auto& rt = b.AddComponent<RectTransform>();
            // Button 9 sits at (2/7, 4/5) of its panel. Positions within a panel repeat after 35
            // buttons, so at 512 widgets, with 64 to a panel, some buttons lie exactly on top of
            // others.
            rt.anchorMin =
                rt.anchorMax = {static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f};
            rt.size = {40, 40};
            auto& img = b.AddComponent<Image>();
            img.imageType = Image::Type::Filled;
            img.fillAmount = 0.6f;
            b.AddComponent<Button>();
            // The step of 8 keeps i % 4 constant within a panel, so the labels all fall in panels
            // 0 and 4: with 32 widgets, four in each.
            if (i % 4 == 0) {
                SceneObject& label = scene.CreateObject("Label", &b);
                label.AddComponent<RectTransform>();
                label.AddComponent<Text>().text = "12";
            }
        }
    }
}

// Used both as benchmark arguments and by main to rebuild the result names.
constexpr int kSizes[] = {32, 128, 512};

void BM_BuildUiDrawList(benchmark::State& state) {
    Engine engine;
    Populate(engine, static_cast<int>(state.range(0)));
    // Engine, scene and list are made before the timed loop, so their set-up is not measured.
    UiDrawList list;
    for (auto _ : state) {
        BuildUiDrawList(engine.GetScene(), list);
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_BuildUiDrawList)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMicrosecond);

void BM_UiInputTwoTouches(benchmark::State& state) {
    Engine engine;
    Populate(engine, static_cast<int>(state.range(0)));
    UiSystem& ui = UiSystem::Install(engine.GetScene());
    const InputEvent down[] = {InputEvent::PointerDown(0, {100, 600}),
                               InputEvent::PointerDown(1, {1180, 600})};
    // Both presses are handled once before timing starts, so the loop measures touches already
    // held.
    engine.GetInput().BeginTick(down);
    ui.OnInput();
    for (auto _ : state) {
        // An empty event list brings no release, so both touches stay down from one iteration to
        // the next.
        engine.GetInput().BeginTick({});
        ui.OnInput();
    }
}
BENCHMARK(BM_UiInputTwoTouches)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMicrosecond);

// The same rectangles and quads from a flat array of anchors.
void BM_FlatQuads(benchmark::State& state) {
    struct Flat {
        int parent;
        Vec2 anchor, size;
    };
    const int n = static_cast<int>(state.range(0));
    std::vector<Flat> flat;
    for (int i = 0; i < n; ++i)
        flat.push_back(
            {i % 8, {static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f}, {40, 40}});
    std::vector<Rect> panels(8, Rect{{0, 0}, {320, 360}});
    UiDrawList list;
    for (auto _ : state) {
        // Without this the list would grow by n quads in every iteration.
        list.Clear();
        for (const Flat& f : flat) {
            const Rect& p = panels[static_cast<std::size_t>(f.parent)];
            // For i = 9 the anchor (2/7, 4/5) in a 320 by 360 panel gives about (91.4, 288), and
            // the quad reaches 20 to each side of it.
            const Vec2 at = p.min + Vec2{f.anchor.x * p.Size().x, f.anchor.y * p.Size().y};
            list.AddQuad({at - f.size * 0.5f, at + f.size * 0.5f}, {{0, 0}, {1, 1}}, Color::White(), {},
                         nullptr);
        }
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_FlatQuads)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench_support::RunTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    for (int n : kSizes) {
        const std::string suffix = "/" + std::to_string(n);
        // These must match the reported names, the function name followed by its argument, such as
        // "BM_FlatQuads/128".
        const std::string draw = "BM_BuildUiDrawList" + suffix, input = "BM_UiInputTwoTouches" + suffix,
                          flat = "BM_FlatQuads" + suffix;
        // A command-line filter may leave benchmarks out; a size without all three results is
        // skipped, which also keeps `at` from throwing.
        if (!t.count(draw) || !t.count(input) || !t.count(flat)) continue;
        // Times are in microseconds, the unit each benchmark asks for, hence the factor 1000: 64
        // us for 128 widgets is 500 ns per widget.
        std::printf(
            "%4d widgets: draw list %.2f us (%.1fx flat quads, %.0f ns per widget), input %.2f us (%.1fx)\n",
            n, t.at(draw), t.at(draw) / t.at(flat), t.at(draw) * 1000.0 / n, t.at(input),
            t.at(input) / t.at(flat));
    }
    benchmark::Shutdown();
    return 0;
}
