#pragma once

namespace platform {

class Engine;

/// The drawable area of the window or device, in pixels. An engine service: the app updates it
/// when the window changes size; headless engines keep the 1280 x 720 default.
class Screen final {
public:
    int width = 1280;
    int height = 720;
    /// Physical pixels per logical pixel (2 on a typical phone).
    float dpiScale = 1.0f;

    /// width / height; 1 for a degenerate screen.
    [[nodiscard]] float Aspect() const {
        return (width > 0 && height > 0) ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    /// The engine's screen, created with the defaults on first use.
    static Screen& Of(Engine& engine);
};

}  // namespace platform
