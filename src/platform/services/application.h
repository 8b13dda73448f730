#pragma once

#include <functional>
#include <string>

namespace platform {

class Engine;

/// What the application around the engine can do for the game: open an address in the browser or
/// store, change the frame rate and the screen resolution. An engine service; the app fills in the
/// hooks it supports. Without a hook, the request is logged and nothing else happens (headless runs,
/// tests).
class Application final {
public:
    /// Opens `address` outside the game; returns false when the system refused.
    std::function<bool(const std::string& address)> openUrl;
    /// Asks for a `width` x `height` pixel screen, full screen or windowed.
    std::function<void(int width, int height, bool fullScreen)> setResolution;

    /// The frames per second asked for; 0 until someone asks.
    [[nodiscard]] int TargetFrameRate() const { return m_targetFrameRate; }

    /// Sets the engine's tick to 1 / `fps` seconds (10 to 240 frames per second; other values are
    /// refused and logged).
    void SetTargetFrameRate(Engine& engine, int fps);
    /// Opens `address` through `openUrl`. Only http and https addresses leave the game: anything
    /// else (a file, a custom scheme) is refused and logged. Returns whether it was handed on.
    bool OpenUrl(Engine& engine, const std::string& address);
    /// Forwards to `setResolution`; sizes below 16 pixels are refused and logged.
    void SetResolution(Engine& engine, int width, int height, bool fullScreen);
    /// Asks the application to end after this tick (the quit buttons). The runs around the engine
    /// poll `QuitRequested`; it stays set.
    void Quit(Engine& engine);
    [[nodiscard]] bool QuitRequested() const { return m_quitRequested; }

    /// The engine's application service, created without hooks on first use.
    static Application& Of(Engine& engine);

private:
    int m_targetFrameRate = 0;
    bool m_quitRequested = false;
};

}  // namespace platform
