/*
 * Applies the frame-rate and resolution settings at start-up, measures frame time for an on-screen
 * overlay, and opens web links. The first frame fixes the store link and passes the settings to
 * the application; after that each update feeds the smoothed frame time, which the overlay query
 * only reads. The link operations end in one helper that hands the address to the engine's
 * application service.
 */
#include "game/game_mode.h"

#include <cstdio>

#include "game/instance.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/services/application.h"
#include "platform/time/clock.h"

void GameMode::Describe(platform::TypeInfo<GameMode>& type) {
    type.Field("showInfor", &GameMode::showInfor)
        .Field("setFPS", &GameMode::setFPS)
        .Field("setScreenResolution", &GameMode::setScreenResolution)
        .Field("screenResolution", &GameMode::screenResolution)
        .Field("facebookLink", &GameMode::facebookLink)
        .Field("androidLink", &GameMode::androidLink)
        .Field("showPassLevelButton", &GameMode::showPassLevelButton)
        .Field("packageId", &GameMode::packageId)
        .Op("OpenFacebook", &GameMode::OpenFacebook)
        .Op("OpenStoreLink", &GameMode::OpenStoreLink)
        .Op("OpenGooglePlayLink", &GameMode::OpenGooglePlayLink)
        .Priority(-300);
}

void GameMode::OnCreate() {
    ReplaceInstance(Instance, *this);
    KeepAcrossLoads(*this);
}

void GameMode::OnFirstFrame() {
    // Replaces whatever androidLink held. A later change of packageId therefore reaches
    // OpenStoreLink but not OpenGooglePlayLink.
    androidLink = StoreLink();
    platform::Application& app = platform::Application::Of(GetEngine());
    app.SetTargetFrameRate(GetEngine(), setFPS);
    if (setScreenResolution) {
        app.SetResolution(GetEngine(), static_cast<int>(screenResolution.x),
                          static_cast<int>(screenResolution.y), true);
    }
}

void GameMode::OnUpdate() {
    // Moves a tenth of the way to the newest frame time, so single spikes fade out. Starting from
    // 0, steady 20 ms frames give 2 ms, then 3.8 ms, and so on towards 20.
    if (showInfor) deltaTime += (Time().UnscaledDeltaTime() - deltaTime) * 0.1f;
}

std::vector<GameMode::OverlayLabel> GameMode::OverlayLabels(int screenWidth, int screenHeight) const {
    if (!showInfor) return {};
    // Text height is 2 percent of the screen height in whole pixels: 720 gives 1440 / 100 = 14.
    const int h = screenHeight * 2 / 100;
    const platform::Vec2 size{static_cast<float>(screenWidth), static_cast<float>(h)};
    char timing[64];
    // deltaTime is still 0 before the first update; 0 fps is shown then instead of dividing by
    // zero.
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    std::snprintf(timing, sizeof timing, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    std::vector<OverlayLabel> labels(2);
    labels[0] = {{0.0f, 0.0f}, size, h, {1.0f, 1.0f, 1.0f, 1.0f}, timing};
    labels[1] = {{250.0f, 0.0f},
                 size,
                 h,
                 {1.0f, 1.0f, 1.0f, 1.0f},
                 std::to_string(screenWidth) + "x" + std::to_string(screenHeight)};
    return labels;
}

std::string GameMode::StoreLink() const {
    return "https://play.google.com/store/apps/details?id=" + packageId;
}

void GameMode::OpenFacebook() {
    Open(facebookLink);
}
void GameMode::OpenStoreLink() {
    Open(StoreLink());
}
void GameMode::OpenGooglePlayLink() {
    Open(androidLink);
}

void GameMode::Open(const std::string& address) {
    platform::Application::Of(GetEngine()).OpenUrl(GetEngine(), address);
}
