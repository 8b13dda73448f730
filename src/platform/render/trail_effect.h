#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteRenderer;

/// The after-image trail: while `allowGhost` is on, leaves a still copy of its object's sprite
/// (the first sprite renderer on the object or below it) every `interval` seconds; each copy fades
/// out over `ghostLifetime` and is drawn just behind the sprite. Game time: frozen at time scale 0.
class TrailEffect final : public Renderer {
public:
    struct Ghost {
        SpriteRef sprite;
        std::array<Vec2, 4> corners{};
        /// The sprite's sorting layer and order when the copy was left.
        std::string layerName;
        int order = 0;
        float age = 0.0f;
    };

    bool allowGhost = false;
    /// Seconds between two copies.
    float interval = 0.05f;
    /// Seconds a copy takes to fade out.
    float ghostLifetime = 0.3f;
    /// Tint of a fresh copy; its alpha falls linearly to 0.
    Color ghostColor{0.55f, 0.75f, 1.0f, 0.6f};
    /// Copies alive at once; the oldest goes first.
    int maxGhosts = 16;

    static void Describe(TypeInfo<TrailEffect>& type);

    [[nodiscard]] std::span<const Ghost> Ghosts() const { return m_ghosts; }
    [[nodiscard]] int GhostCount() const { return static_cast<int>(m_ghosts.size()); }
    /// The colour a copy is drawn with now.
    [[nodiscard]] Color GhostColor(const Ghost& ghost) const;

    void CollectDraws(DrawSink& sink) const override;
    [[nodiscard]] Rect Bounds() const override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Spawn(const SpriteRenderer& source);
    std::vector<Ghost> m_ghosts;
    float m_sinceLast = 0.0f;
    bool m_wasOn = false;
};

}  // namespace platform
