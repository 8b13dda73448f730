// The window run: SDL window and renderer, events, pacing, pause, screenshot and frame timing.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>

#include "frame_stats.h"
#include "platform/input/replay_file.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "sdl/overlay.h"
#include "sdl/screenshot.h"
#include "sdl/sdl_input.h"
#include "sdl/sdl_render_backend.h"
#include "tick_pacer.h"
#include "window_run.h"

namespace dartblade {

namespace {

// The OS may give no time after these events, so they are caught as they are queued (on Android,
// on the activity's thread): only atomics are touched here.
struct Lifecycle {
    // Follows the app in and out of the background; Paused reads it.
    std::atomic<bool> background{false};
    // Set once and not cleared again; HandleEvents turns it into the end of the run.
    std::atomic<bool> terminating{false};
};

// Returns 1 so that SDL still queues the event; 0 would drop it before HandleEvents and the input
// source could see it.
int LifecycleFilter(void* data, SDL_Event* event) {
    auto* life = static_cast<Lifecycle*>(data);
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            life->background = true;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            life->background = false;
            break;
        case SDL_APP_TERMINATING:
            life->terminating = true;
            break;
        default:
            break;
    }
    return 1;
}

// The counters are unsigned, so `from` must not be later than `to` or the difference wraps. At a
// frequency of 10,000,000 a difference of 160,000 gives 0.016 seconds.
double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Owns the window, the renderer and the backend for one run. Loop may be called only after Open
// has returned true; the destructor closes whatever a failed Open had already made. SDL, the
// engine and the application hooks hold pointers into this object, which is why it cannot be
// copied and why Close detaches them.
class Window final {
public:
    explicit Window(RunContext& run) : m_run(run), m_engine(run.engine), m_options(run.options) {}
    ~Window() { Close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open();
    int Loop();

private:
    void Close();
    void InstallApplicationHooks();
    void HandleEvents();
    void WindowEvent(const SDL_WindowEvent& e);
    void UpdateScreenSize();
    void ToggleFullscreen();
    [[nodiscard]] bool Paused() const;
    void RunTicks(int count, bool present);
    void Present();
    void TakeScreenshot();
    [[nodiscard]] bool Finished() const;

    RunContext& m_run;
    platform::Engine& m_engine;
    const Options& m_options;
    // SDL's event filter keeps this address until Close removes the filter.
    Lifecycle m_life;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> m_backend;
    std::unique_ptr<ScreenOverlay> m_overlay;
    SdlInputSource m_live;
    std::unique_ptr<platform::RecordingInputSource> m_recorder;
    // True only when the renderer reports that presenting waits for the display; otherwise Loop
    // sleeps between ticks itself.
    bool m_vsync = false;
    bool m_running = true;
    bool m_focused = true;
    // The picture needs drawing again although no tick may be due. Event handlers only set this;
    // Loop does the drawing.
    bool m_exposed = false;
    bool m_shotTaken = false;
    int m_status = 0;
    std::string m_rendererName;
    // Ticks run so far, drawn or not; both the tick limit and the timing run's frame limit count
    // against it.
    std::int64_t m_ticks = 0;
    FrameStats m_drawStats;
    FrameStats m_frameStats;
    FrameStats m_tickStats;
    FrameStats m_presentStats;
};

bool Window::Open() {
    // The input model already makes the first touch the mouse; SDL's copies would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Sharp on high-density Windows screens too (other systems honour the window flag below).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // With the software renderer, hand the finished frame straight to the window system (MIT-SHM
    // on X11) rather than through an OpenGL texture, which without a GPU is another CPU copy.
    // GPU renderers never use this surface. The environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dartblade: cannot open a window: %s (try --headless, or xvfb-run)\n",
                     SDL_GetError());
        return false;
    }
    // The filter is in place before the window exists, so no lifecycle event of the window is
    // missed.
    SDL_SetEventFilter(LifecycleFilter, &m_life);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow("Dartblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.width,
                                m_options.height, flags);
    if (!m_window) {
        std::fprintf(stderr, "dartblade: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    // Timing runs must not wait for the display; play is smoother in step with it.
    m_vsync = m_options.benchFrames == 0;
    m_renderer = SDL_CreateRenderer(m_window, -1,
                                    SDL_RENDERER_ACCELERATED | (m_vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Without an accelerated renderer the software one is used. It is asked for without vsync, so
    // m_vsync has to drop to false as well.
    if (!m_renderer) {
        m_vsync = false;
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        std::fprintf(stderr, "dartblade: cannot make a renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    // A driver may ignore the request for vsync, so the flag is taken from what the renderer
    // reports.
    m_vsync = m_vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m_rendererName = info.name ? info.name : "?";
    m_engine.GetLog().Info("renderer: " + m_rendererName + (m_vsync ? " (vsync)" : ""));

    m_backend = std::make_unique<SdlRenderBackend>(m_renderer, m_engine.GetLog(), m_options.fontFile);
    m_overlay = std::make_unique<ScreenOverlay>(m_engine, *m_backend);
    // From here the engine's ticks reach the backend, so Close has to remove it from the engine
    // before destroying it.
    m_engine.AddSystem(*m_backend);
    UpdateScreenSize();

    platform::InputSource* source = &m_live;
    if (!m_options.replayFile.empty()) source = &m_run.replay;
    if (!m_options.recordFile.empty()) {
        // The recorder wraps whichever source was chosen above, so a replay can be recorded again
        // as it plays.
        m_recorder = std::make_unique<platform::RecordingInputSource>(*source);
        source = m_recorder.get();
    }
    m_engine.SetInputSource(source);
    InstallApplicationHooks();
    return true;
}

// The resolution hook captures `this`, so the hooks must not outlive the window; Close resets
// both.
void Window::InstallApplicationHooks() {
    platform::Application& app = platform::Application::Of(m_engine);
    app.openUrl = [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; };
    app.setResolution = [this](int width, int height, bool fullScreen) {
        // A size from the command line is the player's; the game's wish does not override it.
        if (m_options.sizeGiven) return;
        SDL_SetWindowSize(m_window, width, height);
#if defined(__ANDROID__) || defined(__IPHONEOS__)
        if (fullScreen) SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
#else
        // On a desktop full screen stays the player's choice (F11, --fullscreen).
        (void)fullScreen;
#endif
        // Brings Screen up to date at once, without waiting for the size event to come through the
        // queue.
        UpdateScreenSize();
    };
}

// Takes things down in reverse order of use: first the engine and the application let go of this
// object, then the backend frees its textures while the renderer still exists, then the renderer
// goes before its window. The null checks let it run after an Open that stopped halfway.
void Window::Close() {
    m_engine.SetInputSource(nullptr);
    platform::Application& app = platform::Application::Of(m_engine);
    app.openUrl = nullptr;
    app.setResolution = nullptr;
    if (m_backend) {
        m_engine.RemoveSystem(*m_backend);
        m_backend.reset();
    }
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_renderer = nullptr;
    m_window = nullptr;
    // m_life is about to be destroyed, so SDL must stop calling the filter with its address.
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// The renderer's output is measured in pixels and the window in its own units, which differ on
// high-density screens: an output 2560 wide for a window 1280 wide gives a dpiScale of 2. Sizes
// are held at 1 or more, so code dividing by them does not meet zero. The live input gets the same
// values as Screen, and the two must stay in step.
void Window::UpdateScreenSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    platform::Screen& screen = platform::Screen::Of(m_engine);
    screen.width = std::max(1, pw);
    screen.height = std::max(1, ph);
    screen.dpiScale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    m_live.pixelScale = screen.dpiScale;
    m_live.screenWidth = screen.width;
    m_live.screenHeight = screen.height;
}

void Window::ToggleFullscreen() {
    // The desktop flag contains the plain full-screen bit, so this is true for either kind of full
    // screen.
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

// Losing focus or being minimized stops the ticks through Paused. Being restored only asks for a
// redraw; ticks resume once FOCUS_GAINED arrives.
void Window::WindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            m_exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_exposed = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            m_live.Focus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            m_live.Focus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_focused = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            m_exposed = true;
            break;
        default:
            break;
    }
}

// Drains the queue before the loop decides about ticks, so they see the latest input. Each event
// is also passed to the live input, including the keys handled here.
void Window::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_running = false;
                break;
            case SDL_WINDOWEVENT:
                WindowEvent(e.window);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The cached textures are no longer usable, so they are dropped, and the redraw
                // request refills the picture even while paused.
                m_backend->ForgetTextures();
                m_exposed = true;
                break;
            case SDL_KEYDOWN:
                // Repeats are ignored, or holding the key would keep switching back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat)
                    ToggleFullscreen();
                break;
            default:
                break;
        }
        m_live.Handle(e);
    }
    // Read after the queue because the filter may set it from another thread, with no event left
    // to wait for.
    if (m_life.terminating) m_running = false;
}

bool Window::Paused() const {
    // A timing run measures frames, whatever the window manager does with focus.
    if (m_options.benchFrames > 0) return false;
    return !m_focused || m_life.background;
}

// Whichever limit comes first ends the run: with 100 ticks and 60 timing frames it stops after 60.
// A tick limit of 0 ends it before the first tick.
bool Window::Finished() const {
    if (platform::Application::Of(m_engine).QuitRequested()) return true;
    if (m_options.ticks && m_ticks >= *m_options.ticks) return true;
    return m_options.benchFrames > 0 && m_ticks >= m_options.benchFrames;
}

// With a count of 3 the first two ticks run with skipDraw set and the third is drawn. A tick that
// reaches the tick limit is drawn even early in the batch, because the loop stops right after it
// and a screenshot may need its picture.
void Window::RunTicks(int count, bool present) {
    for (int i = 0; i < count && !Finished(); ++i) {
        // Only the latest tick of a catch-up is drawn.
        m_backend->skipDraw = i + 1 < count && !(m_options.ticks && m_ticks + 1 >= *m_options.ticks);
        const Uint64 t0 = SDL_GetPerformanceCounter();
        m_engine.Tick();
        const Uint64 t1 = SDL_GetPerformanceCounter();
        // Drawing happens inside the tick, so this time includes it.
        m_tickStats.Add(Seconds(t0, t1));
        ++m_ticks;
        if (m_run.trace) m_run.trace->WriteTick(m_engine);
    }
    // Cleared so that a later Redraw is not suppressed.
    m_backend->skipDraw = false;
    if (present) Present();
}

void Window::TakeScreenshot() {
    // Set before saving, so a failed screenshot is not tried again; the failure shows up in the
    // exit status instead.
    m_shotTaken = true;
    const std::string error = SaveScreenshot(m_renderer, m_options.screenshotFile);
    if (!error.empty()) {
        std::fprintf(stderr, "dartblade: %s\n", error.c_str());
        m_status = 1;
    }
}

// The screenshot has to come before SDL_RenderPresent, after which the contents of the back buffer
// are no longer guaranteed.
void Window::Present() {
    if (Finished() && !m_options.screenshotFile.empty() && !m_shotTaken) TakeScreenshot();
    SDL_RenderPresent(m_renderer);
}

// Each pass handles events, measures the time since the previous pass and lets the pacer turn it
// into a number of due ticks. Timing runs bypass the pacer, and a paused window only redraws when
// exposed. Returns the exit status: 1 when the screenshot or the recording could not be saved.
int Window::Loop() {
    TickPacer pacer(m_engine.Settings().tickSeconds);
    Uint64 last = SDL_GetPerformanceCounter();
    while (m_running && !Finished()) {
        HandleEvents();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = Seconds(last, now);
        last = now;
        if (m_options.benchFrames > 0) {
            // One tick per frame, as fast as the machine draws them.
            const Uint64 f0 = SDL_GetPerformanceCounter();
            // Presenting is left out here so that it can be timed separately below.
            RunTicks(1, false);
            const Uint64 f1 = SDL_GetPerformanceCounter();
            Present();
            const Uint64 f2 = SDL_GetPerformanceCounter();
            // The renderer may do its work only when presenting, so both parts count as render
            // time: 2 ms of drawing and 4 ms of presenting are recorded as 6 ms.
            m_drawStats.Add(m_backend->LastDrawSeconds() + Seconds(f1, f2));
            m_presentStats.Add(Seconds(f1, f2));
            m_frameStats.Add(Seconds(f0, f2));
            continue;
        }
        if (Paused()) {
            // Drops the time gathered so far, so the game does not race to catch up after a pause.
            pacer.Reset();
            if (m_exposed) {
                m_backend->Redraw();
                Present();
                m_exposed = false;
            }
            // With a null event the wait leaves the event queued for HandleEvents. The 100 ms
            // limit lets the loop notice the lifecycle flags even when no event comes.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // The game may ask for another frame rate (its tick length) at any time.
        pacer.SetTickSeconds(m_engine.Settings().tickSeconds);
        if (const int due = pacer.Advance(elapsed); due > 0) {
            RunTicks(due, true);
            // The tick's own frame has just replaced the picture, so a pending redraw is no longer
            // needed.
            m_exposed = false;
        } else if (m_exposed) {
            m_backend->Redraw();
            Present();
            m_exposed = false;
        } else if (!m_vsync) {
            // Nothing is due and no display wait slows the loop, so a short sleep keeps it from
            // spinning.
            SDL_Delay(1);
        }
    }
    if (!m_options.screenshotFile.empty() && !m_shotTaken) {
        // Closed before --ticks ran out: the picture is the latest tick's.
        m_backend->Redraw();
        TakeScreenshot();
    }
    if (m_options.benchFrames > 0) {
        std::printf("frames: %lld at %dx%d, renderer %s\n", static_cast<long long>(m_frameStats.Count()),
                    platform::Screen::Of(m_engine).width, platform::Screen::Of(m_engine).height,
                    m_rendererName.c_str());
        std::printf("render (draw + present): %s\n", m_drawStats.Summary().c_str());
        std::printf("  of which present: %s\n", m_presentStats.Summary().c_str());
        std::printf("whole frame (tick + draw + present): %s\n", m_frameStats.Summary().c_str());
        std::printf("draw calls in the last frame: %d for %d items\n", m_backend->DrawCalls(),
                    m_backend->Items());
    }
    // The recorder is detached first, so the input written below is complete.
    m_engine.SetInputSource(nullptr);
    if (m_recorder) {
        const std::string error =
            platform::ReplayFile::WriteFile(m_options.recordFile, m_recorder->Recorded());
        if (!error.empty()) {
            std::fprintf(stderr, "dartblade: %s\n", error.c_str());
            return 1;
        }
    }
    return m_status;
}

}  // namespace

// The window is a local object, so its destructor closes everything on both return paths. The run
// context has to outlive this call, since Window keeps references into it.
int RunInWindow(RunContext& run) {
    Window window(run);
    if (!window.Open()) return 1;
    return window.Loop();
}

}  // namespace dartblade
