#include "platform/render/sprite_renderer.h"

#include "platform/core/transform.h"

namespace platform {

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

std::array<Vec2, 4> SpriteRenderer::Corners() const {
    Rect local = sprite ? sprite->LocalRect() : Rect{};
    // Flipping mirrors about the pivot: the texture's left edge moves to the right, so the corners
    // (named after the texture) swap sides rather than the texture coordinates.
    if (flipX) local = {{-local.min.x, local.min.y}, {-local.max.x, local.max.y}};
    if (flipY) local = {{local.min.x, -local.min.y}, {local.max.x, -local.max.y}};
    return WorldCorners(GetTransform(), local);
}

Rect SpriteRenderer::Bounds() const {
    if (!sprite) {
        const Vec2 p = GetTransform().Position().xy();
        return {p, p};
    }
    return BoundsOf(Corners());
}

void SpriteRenderer::CollectDraws(DrawSink& sink) const {
    if (!sprite) return;
    sink.AddQuad(Corners(), sprite, color, material, flipX, flipY);
}

}  // namespace platform
