#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/vec.h"

namespace platform {

/// How a renderer's pixels are drawn: a tint, a texture offset (scrolling water and backgrounds)
/// and named float parameters that the backend may honour. A value type: keep a copy to swap back
/// (`saved = renderer.material; renderer.material = Material::WhiteFlash();`).
struct Material {
    /// Parameter: 0..1 blend of the texture's colour toward white, alpha kept (hit blinks).
    static constexpr std::string_view kFlash = "flash";

    std::string name = "Default";
    /// Multiplies the renderer's own colour.
    Color color = Color::White();
    /// Texture coordinates offset, in fractions of the frame (wraps).
    Vec2 textureOffset;
    std::vector<std::pair<std::string, float>> floats;

    /// The named parameter, or `fallback` when it is not set.
    [[nodiscard]] float GetFloat(std::string_view param, float fallback = 0.0f) const {
        for (const auto& [key, value] : floats) {
            if (key == param) return value;
        }
        return fallback;
    }
    [[nodiscard]] bool HasFloat(std::string_view param) const {
        for (const auto& kv : floats) {
            if (kv.first == param) return true;
        }
        return false;
    }
    void SetFloat(std::string_view param, float value) {
        for (auto& [key, v] : floats) {
            if (key == param) {
                v = value;
                return;
            }
        }
        floats.emplace_back(std::string(param), value);
    }

    /// Draws the sprite's silhouette in white.
    [[nodiscard]] static Material WhiteFlash() {
        Material m;
        m.name = "WhiteFlash";
        m.SetFloat(kFlash, 1.0f);
        return m;
    }
};

}  // namespace platform
