/*
 * Checks the game's requests to its surroundings before acting on them or passing them to the
 * hooks. A refused request leaves the state unchanged and logs a warning. The frame rate goes
 * straight to the engine's tick, and quitting only sets a flag for the outer loop to poll.
 */
#include "platform/services/application.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace platform {

Application& Application::Of(Engine& engine) {
    if (Application* a = engine.Service<Application>()) return *a;
    return engine.SetService(std::make_unique<Application>());
}

void Application::SetTargetFrameRate(Engine& engine, int fps) {
    if (fps < 10 || fps > 240) {
        // The rate kept is derived from the engine's tick, since `m_targetFrameRate` may still be
        // 0. Adding 0.5 rounds it: a tick of 0.0167 s gives 59.88, shown as 60.
        engine.GetLog().Warning(
            "Application: a target frame rate of " + std::to_string(fps) +
            " is out of range (10 to 240); keeping " +
            std::to_string(static_cast<int>(1.0f / engine.Settings().tickSeconds + 0.5f)));
        return;
    }
    m_targetFrameRate = fps;
    engine.SetTickSeconds(1.0f / static_cast<float>(fps));
}

namespace {
bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the text is
    // not scanned. The comparison is case-sensitive.
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

bool Application::OpenUrl(Engine& engine, const std::string& address) {
    // Addresses come from content; only web pages (which the store links are) may leave the game.
    if (!StartsWith(address, "https://") && !StartsWith(address, "http://")) {
        engine.GetLog().Warning("Application: not opening \"" + address +
                                "\": only http and https addresses are opened");
        return false;
    }
    // Calling an empty `std::function` throws, so the hook is tested first.
    if (!openUrl) {
        engine.GetLog().Info("Application: open " + address + " (nothing here opens addresses)");
        return false;
    }
    if (!openUrl(address)) {
        engine.GetLog().Warning("Application: the system did not open " + address);
        return false;
    }
    return true;
}

void Application::SetResolution(Engine& engine, int width, int height, bool fullScreen) {
    if (width < 16 || height < 16) {
        engine.GetLog().Warning("Application: a resolution of " + std::to_string(width) + "x" +
                                std::to_string(height) + " is too small; keeping the screen as it is");
        return;
    }
    if (setResolution) setResolution(width, height, fullScreen);
}

void Application::Quit(Engine& engine) {
    // Repeated requests log only once.
    if (!m_quitRequested) engine.GetLog().Info("Application: quit");
    m_quitRequested = true;
}

}  // namespace platform
