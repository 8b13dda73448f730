// Frame cost of the first level: the SDL backend drawing its render list and the canvases over it
// with SDL's software renderer into a 1280x720 surface (no display), and the headless tick. Baselines run
// beside them: clearing the frame (every pixel written once) and one full-screen opaque copy, the least a
// frame of this size can cost on this renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game_setup.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/input/input_source.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/store/stored_settings.h"
#include "sdl/overlay.h"
#include "sdl/sdl_render_backend.h"

namespace {

// Shared by the target surface and the full-screen texture, so the baseline copy is one to one,
// with no scaling.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The first level, set up as the executable does, with the hero walking right from tick 130.
struct Level {
    // A fixed path that is wiped on construction and destruction, so only one Level may be alive
    // at a time.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "dartblade_bench_app";
    platform::ScriptedInputSource input;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    dartblade::Options options;

    Level() {
        // Starting from an empty folder keeps settings stored by an earlier run from changing what
        // is measured.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        options.headless = true;
        options.contentDir = DARTBLADE_CONTENT_DIR;
        // The store is handed to the engine before SetUpGame runs, so it is already in place
        // during setup.
        if (auto store = platform::StoredSettings::Open(data.string(), engine->GetLog()))
            engine->SetService(std::move(store));
        if (!dartblade::SetUpGame(*engine, options))
            std::fprintf(stderr, "bench_app: the level did not load\n");
        input.Press(130, platform::Key::Right);
        engine->SetInputSource(&input);
    }
    ~Level() {
        // The engine lets go of the input and is destroyed before the folder is removed, because
        // it was given the store that lives there.
        engine->SetInputSource(nullptr);
        engine.reset();
        std::filesystem::remove_all(data);
    }
};

// The member order matters: the renderer is created on the surface, so the surface must be
// initialised first, and the destructor frees them in reverse.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Draws the level as it stands after `ticks` ticks.
void DrawLevelAfter(benchmark::State& state, int ticks) {
    Level level;
    Canvas canvas;
    dartblade::SdlRenderBackend backend(canvas.renderer, level.engine->GetLog(), level.options.fontFile);
    const dartblade::ScreenOverlay overlay(*level.engine, backend);
    // Runs one tick fewer than asked, with no backend attached; the last tick follows below. For
    // 60 ticks that is 59 here and 1 with the backend, so the skipped frames cost no drawing.
    for (int i = 0; i + 1 < ticks; ++i)
        level.engine->Tick();
    level.engine->AddSystem(backend);
    level.engine->Tick();
    // From here the engine stands still and Redraw repeats the same frame. The backend is also
    // destroyed before the engine, so it must not stay registered.
    level.engine->RemoveSystem(backend);
    for (auto _ : state) {
        backend.Redraw();
        // SDL queues render commands; flushing makes the software renderer do the work inside the
        // timed loop.
        SDL_RenderFlush(canvas.renderer);
    }
    state.counters["items"] = backend.Items();
    state.counters["drawCalls"] = backend.DrawCalls();
}

void BM_DrawStart(benchmark::State& state) {
    // Well before the key press at tick 130, so the hero has not been told to move yet.
    DrawLevelAfter(state, 60);
}
BENCHMARK(BM_DrawStart)->Unit(benchmark::kMillisecond);

void BM_DrawSlope(benchmark::State& state) {
    // 250 ticks after the key press, when the walk has taken the hero further into the level.
    DrawLevelAfter(state, 380);
}
BENCHMARK(BM_DrawSlope)->Unit(benchmark::kMillisecond);

void BM_Clear(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(canvas.renderer, 100, 160, 220, 255);
        SDL_RenderClear(canvas.renderer);
        SDL_RenderFlush(canvas.renderer);
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond);

void BM_FullScreenCopy(benchmark::State& state) {
    Canvas canvas;
    SDL_Texture* texture = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    // Without blending, each pixel is overwritten whatever its alpha, so the texture's contents do
    // not matter and it is never filled.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(canvas.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(canvas.renderer);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_FullScreenCopy)->Unit(benchmark::kMillisecond);

void BM_HeadlessTick(benchmark::State& state) {
    Level level;
    // Untimed ticks up to the scripted key press, so the measured ones cover the hero walking.
    // Unlike the drawing runs, the level moves on with each iteration.
    for (int i = 0; i < 130; ++i)
        level.engine->Tick();
    for (auto _ : state)
        level.engine->Tick();
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessTick)->Unit(benchmark::kMicrosecond);

// Prints the usual console table and also keeps each run's time by name for the ratios in main.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is per iteration and in the run's own unit, milliseconds for the
        // drawing runs, so only runs registered with the same unit can be divided. A repeated name
        // keeps its last time.
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints nothing if either run was filtered out or the divisor is zero. For example, 12 ms
    // over 4 ms prints 3.00.
    auto ratio = [&](const char* a, const char* b) {
        auto ia = reporter.seconds.find(a), ib = reporter.seconds.find(b);
        if (ia != reporter.seconds.end() && ib != reporter.seconds.end() && ib->second > 0)
            std::printf("%s / %s = %.2f\n", a, b, ia->second / ib->second);
    };
    ratio("BM_DrawStart", "BM_FullScreenCopy");
    ratio("BM_DrawSlope", "BM_FullScreenCopy");
    ratio("BM_DrawStart", "BM_Clear");
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
