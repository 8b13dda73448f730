#pragma once

#include "platform/core/type_registry.h"
#include "platform/render/color_target.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace platform {

/// Draws one sprite at its object's transform, pivot on the object's position. Mirroring by yaw 180
/// or a negative x scale comes from the transform; `flipX` / `flipY` mirror about the pivot as well.
class SpriteRenderer final : public Renderer, public ColorTarget {
public:
    SpriteRef sprite;
    /// Tint and opacity (multiplied with the material's colour).
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    static void Describe(TypeInfo<SpriteRenderer>& type);

    void CollectDraws(DrawSink& sink) const override;
    /// World bounds of the sprite under the transform; a zero rectangle at the object without a sprite.
    [[nodiscard]] Rect Bounds() const override;
    /// The four world corners drawn now (texture bottom-left, bottom-right, top-right, top-left).
    [[nodiscard]] std::array<Vec2, 4> Corners() const;

    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
};

}  // namespace platform
