// 1,000 moving 32 x 32 sprites in a window, drawn through the engine's renderer and the SDL backend,
// the way SDL's own sprite test draws them with SDL_RenderCopy: the same image (its icon.bmp, the
// colour of its top-left pixel transparent), the same window size, each sprite moving -1, 0 or +1
// pixel per frame on each axis and bouncing off the window's edges, one tick and one present per
// frame, vsync off. bench/sprites_vs_testsprite2.sh runs both under one virtual X server and prints
// the ratio of the frame rates.
//
//     bench_sprites [--sprites N] [--geometry WxH] [--icon FILE.bmp] [--seconds S] [--warm-up S]
//
// After `--warm-up` seconds (1) it counts frames for `--seconds` (5) and prints "N frames in S s: F
// frames per second". Without the icon a generated disc of the same size stands in.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "sdl/sdl_render_backend.h"

namespace {

constexpr int kSide = 32;

struct Settings {
    int sprites = 1000;
    int width = 640;
    int height = 480;
    double seconds = 5.0;
    double warmUp = 1.0;
    std::string icon = "/usr/libexec/installed-tests/SDL2/icon.bmp";
};

// Moves its object by whole pixels per frame inside the window and turns back at its edges,
// as the sprites of SDL's test do (positions are the sprite's top-left corner, y down).
class Bouncer final : public platform::Behaviour {
public:
    int x = 0, y = 0, dx = 0, dy = 0;
    int maxX = 0, maxY = 0;
    float screenHeight = 0.0f;

protected:
    void OnUpdate() override {
        x += dx;
        if (x < 0 || x >= maxX) {
            dx = -dx;
            x += dx;
        }
        y += dy;
        if (y < 0 || y >= maxY) {
            dy = -dy;
            y += dy;
        }
        GetTransform().SetPosition(
            {static_cast<float>(x) / kSide, (screenHeight - static_cast<float>(y)) / kSide, 0.0f});
    }
};

// The sprite's pixels as a PNG the backend loads like any atlas page: the icon with its top-left
// colour made transparent (what the test's colour key does), or a disc of the same size.
std::string WriteSpriteImage(const Settings& settings, const std::filesystem::path& folder) {
    SDL_Surface* icon = SDL_LoadBMP(settings.icon.c_str());
    SDL_Surface* rgba = nullptr;
    if (icon) {
        if (icon->format->palette) {
            SDL_SetColorKey(icon, SDL_TRUE, *static_cast<Uint8*>(icon->pixels));
        } else {
            Uint32 key = 0;
            std::memcpy(&key, icon->pixels, icon->format->BytesPerPixel);
            SDL_SetColorKey(icon, SDL_TRUE, key);
        }
        rgba = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(icon);
    } else {
        std::fprintf(stderr, "bench_sprites: no %s (%s); drawing a disc instead\n", settings.icon.c_str(),
                     SDL_GetError());
        rgba = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        if (rgba) {
            for (int py = 0; py < kSide; ++py) {
                auto* row = static_cast<Uint8*>(rgba->pixels) + py * rgba->pitch;
                for (int px = 0; px < kSide; ++px) {
                    const int cx = 2 * px + 1 - kSide, cy = 2 * py + 1 - kSide;
                    const bool inside = cx * cx + cy * cy <= kSide * kSide;
                    const Uint8 pixel[4] = {230, 180, 40, static_cast<Uint8>(inside ? 255 : 0)};
                    std::memcpy(row + 4 * px, pixel, 4);
                }
            }
        }
    }
    if (!rgba) return {};
    const std::string file = (folder / "sprite.png").string();
    const bool saved = IMG_SavePNG(rgba, file.c_str()) == 0;
    SDL_FreeSurface(rgba);
    return saved ? file : std::string();
}

bool ParseArgs(int argc, char** argv, Settings& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        if (arg == "--sprites") {
            out.sprites = std::atoi(value);
        } else if (arg == "--seconds") {
            out.seconds = std::atof(value);
        } else if (arg == "--warm-up") {
            out.warmUp = std::atof(value);
        } else if (arg == "--icon") {
            out.icon = value;
        } else if (arg == "--geometry") {
            if (std::sscanf(value, "%dx%d", &out.width, &out.height) != 2) return false;
        } else {
            return false;
        }
        ++i;
    }
    return out.sprites > 0 && out.width > kSide && out.height > kSide && out.seconds > 0.0;
}

int Run(const Settings& settings) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dartblade_bench_sprites";
    std::filesystem::create_directories(folder);
    const std::string image = WriteSpriteImage(settings, folder);
    if (image.empty()) {
        std::fprintf(stderr, "bench_sprites: cannot write the sprite image: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench_sprites", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_sprites: no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    platform::Engine engine;
    platform::Screen& screen = platform::Screen::Of(engine);
    SDL_GetRendererOutputSize(renderer, &screen.width, &screen.height);
    platform::Scene& scene = engine.GetScene();
    platform::SceneObject& eye = scene.CreateObject("Camera");
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    eye.GetTransform().SetPosition({w / 2 / kSide, h / 2 / kSide, -10.0f});
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.orthographicSize = h / 2 / kSide;
    camera.backgroundColor = {0xA0 / 255.0f, 0xA0 / 255.0f, 0xA0 / 255.0f, 1.0f};

    platform::Sprite frame;
    frame.name = "sprite";
    frame.page = 0;
    frame.imageFile = image;
    frame.width = frame.height = kSide;
    frame.pivot = {0.0f, 1.0f};  // top-left, where the test's rectangles start
    frame.pixelsPerUnit = kSide;
    const platform::SpriteRef sprite(std::make_shared<const platform::Sprite>(frame));
    std::mt19937 random(1);
    for (int i = 0; i < settings.sprites; ++i) {
        platform::SceneObject& o = scene.CreateObject("Sprite");
        o.AddComponent<platform::SpriteRenderer>().sprite = sprite;
        auto& b = o.AddComponent<Bouncer>();
        b.maxX = screen.width - kSide;
        b.maxY = screen.height - kSide;
        b.screenHeight = h;
        b.x = static_cast<int>(random() % static_cast<unsigned>(b.maxX));
        b.y = static_cast<int>(random() % static_cast<unsigned>(b.maxY));
        while (b.dx == 0 && b.dy == 0) {
            b.dx = static_cast<int>(random() % 3) - 1;
            b.dy = static_cast<int>(random() % 3) - 1;
        }
    }

    dartblade::SdlRenderBackend backend(renderer, engine.GetLog(), "");
    engine.AddSystem(backend);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    // Frames for `seconds` of wall-clock time; the counting starts after a first `warmUp`.
    auto frames = [&](double seconds) {
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 now = start;
        long count = 0;
        while (!quit && static_cast<double>(now - start) < seconds * frequency) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) quit = true;
            }
            engine.Tick();
            SDL_RenderPresent(renderer);
            ++count;
            now = SDL_GetPerformanceCounter();
        }
        return std::pair{count, static_cast<double>(now - start) / frequency};
    };
    (void)frames(settings.warmUp);
    const auto [count, seconds] = frames(settings.seconds);
    std::printf(
        "renderer %s, %dx%d, %d sprites, %d draw calls: %ld frames in %.2f s: %.2f frames per second\n",
        info.name ? info.name : "?", screen.width, screen.height, settings.sprites, backend.DrawCalls(),
        count, seconds, static_cast<double>(count) / seconds);
    engine.RemoveSystem(backend);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseArgs(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: bench_sprites [--sprites N] [--geometry WxH] [--icon FILE.bmp] [--seconds S] "
                     "[--warm-up S]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_sprites: %s (run under xvfb-run)\n", SDL_GetError());
        return 1;
    }
    const int status = Run(settings);
    SDL_Quit();
    return status;
}
