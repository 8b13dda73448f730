/*
 * Runs the engine for a set number of ticks without a window, fed by the replay, and returns 0 or
 * 1 as the status. Along the way it can time the ticks, write a trace line for each, record the
 * input and save a picture of the last tick. OffscreenShot must be attached before the tick it
 * draws and saved after it. Failures are printed to stderr and change the status, but do not cut
 * the tick loop short.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "frame_stats.h"
#include "platform/input/replay_file.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "sdl/overlay.h"
#include "sdl/sdl_render_backend.h"
#include "window_run.h"

namespace dartblade {

namespace {

// Draws one frame into memory with SDL's software renderer: no video subsystem, no display.
class OffscreenShot final {
public:
    OffscreenShot(platform::Engine& engine, const Options& options) : m_engine(engine), m_options(options) {}
    // The backend leaves the engine before it is destroyed, then the renderer goes, and last the
    // surface it draws into. Each step tolerates a partly finished Attach.
    ~OffscreenShot() {
        if (m_backend) m_engine.RemoveSystem(*m_backend);
        m_backend.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    OffscreenShot(const OffscreenShot&) = delete;
    OffscreenShot& operator=(const OffscreenShot&) = delete;

    /// Joins the engine's render step; the next tick is drawn.
    std::string Attach() {
        const platform::Screen& screen = platform::Screen::Of(m_engine);
        m_surface =
            SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        // An empty string means success, here and in Save. What was created before a failure is
        // left to the destructor.
        if (!m_renderer) return std::string("cannot draw the screenshot: ") + SDL_GetError();
        m_backend = std::make_unique<SdlRenderBackend>(m_renderer, m_engine.GetLog(), m_options.fontFile);
        m_overlay = std::make_unique<ScreenOverlay>(m_engine, *m_backend);
        m_engine.AddSystem(*m_backend);
        return {};
    }
    std::string Save() {
        if (!m_backend || m_backend->FramesDrawn() == 0) return "no frame was drawn for the screenshot";
        // SDL may batch drawing commands, so they are flushed into the surface before its pixels
        // are read.
        SDL_RenderFlush(m_renderer);
        if (IMG_SavePNG(m_surface, m_options.screenshotFile.c_str()) != 0)
            return "cannot write the screenshot \"" + m_options.screenshotFile + "\": " + IMG_GetError();
        return {};
    }

private:
    platform::Engine& m_engine;
    const Options& m_options;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> m_backend;
    std::unique_ptr<ScreenOverlay> m_overlay;
};

}  // namespace

int RunHeadless(RunContext& run) {
    platform::Engine& engine = run.engine;
    // Wraps the replay, so a recorded run is still driven by the replay's input.
    platform::RecordingInputSource recorder(run.replay);
    const bool recording = !run.options.recordFile.empty();
    engine.SetInputSource(recording ? static_cast<platform::InputSource*>(&recorder) : &run.replay);

    // An explicit tick count wins, then the benchmark length, then the replay's length, and 600 if
    // none is given. A replay whose last tick is 99 runs 160 ticks: 0 to 99, then 60 more to let
    // the game play on.
    std::int64_t ticks = 600;
    if (run.options.ticks) {
        ticks = *run.options.ticks;
    } else if (run.options.benchFrames > 0) {
        ticks = run.options.benchFrames;
    } else if (run.replayLastTick >= 0) {
        ticks = run.replayLastTick + 61;
    }
    int status = 0;
    std::unique_ptr<OffscreenShot> shot;
    FrameStats tickStats;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < ticks; ++i) {
        // Attached just before the last tick, so earlier ticks carry no drawing cost. If attaching
        // fails, that tick still runs and the trace and recording stay complete.
        if (i + 1 == ticks && !run.options.screenshotFile.empty()) {
            shot = std::make_unique<OffscreenShot>(engine, run.options);
            if (const std::string error = shot->Attach(); !error.empty()) {
                std::fprintf(stderr, "dartblade: %s\n", error.c_str());
                status = 1;
            }
        }
        // Times the tick alone; trace writing counts only in the overall seconds.
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick();
        if (run.options.benchFrames > 0)
            tickStats.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (run.trace) run.trace->WriteTick(engine);
        // A quit button ends the run early (and so takes no screenshot).
        if (platform::Application::Of(engine).QuitRequested()) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.options.benchFrames > 0) {
        std::printf("headless ticks: %lld in %.3f s, %.0f ticks/s; tick %s\n", static_cast<long long>(ticks),
                    seconds, seconds > 0.0 ? static_cast<double>(ticks) / seconds : 0.0,
                    tickStats.Summary().c_str());
    }
    // Skipped after a failed Attach, whose error has already been printed.
    if (shot && status == 0) {
        if (const std::string error = shot->Save(); !error.empty()) {
            std::fprintf(stderr, "dartblade: %s\n", error.c_str());
            status = 1;
        }
    }
    shot.reset();
    // The recorder is a local, so the engine must let go of it before this function returns. Its
    // recorded input can still be read below.
    engine.SetInputSource(nullptr);
    if (recording) {
        const std::string error =
            platform::ReplayFile::WriteFile(run.options.recordFile, recorder.Recorded());
        if (!error.empty()) {
            std::fprintf(stderr, "dartblade: %s\n", error.c_str());
            return 1;
        }
    }
    return status;
}

}  // namespace dartblade
