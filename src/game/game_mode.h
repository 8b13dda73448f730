#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

/// Device and link settings; survives scene loads. Draws the frame-time overlay through
/// `OverlayLabels`, which the renderer's overlay pass reads.
class GameMode final : public platform::Behaviour {
public:
    static inline platform::Ref<GameMode> Instance;

    bool showInfor = true;
    int setFPS = 60;
    bool setScreenResolution = true;
    platform::Vec2 screenResolution{1280.0f, 720.0f};
    /// Smoothed unscaled frame time, seconds (overlay only).
    float deltaTime = 0.0f;
    std::string facebookLink;
    std::string androidLink;
    bool showPassLevelButton = false;
    /// The game's package identifier: a deployment setting the store page address is built from.
    std::string packageId = "com.dartblade.game";

    /// One line of text in screen pixels (origin top-left), top-left aligned.
    struct OverlayLabel {
        platform::Vec2 position;
        platform::Vec2 size;
        int fontSize = 0;
        platform::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        std::string text;
    };

    static void Describe(platform::TypeInfo<GameMode>& type);

    /// The overlay for a screen of `screenWidth` x `screenHeight` pixels: the frame time and the
    /// resolution, or nothing when `showInfor` is off.
    [[nodiscard]] std::vector<OverlayLabel> OverlayLabels(int screenWidth, int screenHeight) const;
    /// The store page of the game's package.
    [[nodiscard]] std::string StoreLink() const;

    void OpenFacebook();
    void OpenStoreLink();
    void OpenGooglePlayLink();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Open(const std::string& address);
};
