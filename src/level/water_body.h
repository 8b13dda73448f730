#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

/// The look of a pool: draws the water over its object's box collider (the rectangle drawn in
/// Tiled), a translucent body stretched over the whole box and a surface line laid tile by tile
/// along its top, rolling through its frames. When the hero comes into the water it splashes: a
/// sound and a few drops thrown up from where it came in. The water changes nothing about how the
/// hero moves.
class WaterBody final : public platform::Renderer {
public:
    platform::SpriteRef body;
    /// Frames of the surface line, one world unit wide; their pivot sits on the water's top.
    std::vector<platform::SpriteRef> surface;
    /// Seconds each surface frame shows.
    float frameSeconds = 0.15f;
    platform::Color color = platform::Color::White();
    platform::AudioClipRef splashSound;
    float splashVolume = 0.6f;
    /// A hero hopping in and out at the edge splashes at most this often (seconds).
    float splashInterval = 0.6f;

    /// Over the swimmers (order 8) and the hero (10) on the "Default" layer: what is in the water
    /// shows through its tint.
    static constexpr int kSortingOrder = 12;

    WaterBody() { sortingOrder = kSortingOrder; }

    static void Describe(platform::TypeInfo<WaterBody>& type);

    void CollectDraws(platform::DrawSink& sink) const override;
    /// The pool's rectangle in the world (the box collider's bounds).
    [[nodiscard]] platform::Rect Bounds() const override;

    /// Seconds a splash's drops fly.
    static constexpr float kSplashSeconds = 0.45f;
    /// Game time of the latest splash (negative: none yet) and where on the surface it was.
    [[nodiscard]] double LastSplashTime() const { return m_splashTime; }
    [[nodiscard]] platform::Vec2 LastSplashAt() const { return m_splashAt; }
    [[nodiscard]] int SplashCount() const { return m_splashes; }
    /// The surface frame drawn in column `column` (from the pool's left edge) at game time `time`.
    [[nodiscard]] int SurfaceFrame(int column, double time) const;

    void OnTriggerBegin(platform::Collider& other) override;

private:
    double m_splashTime = -1.0;
    platform::Vec2 m_splashAt;
    int m_splashes = 0;
};
