/*
 * Turns tiles placed in the object's own space into world quads, and finds the world rectangle
 * around them. Drawing takes one origin and two axis vectors from the transform and builds each
 * corner from those. Both paths read `cellSize` at the time of the call, so changing it resizes
 * tiles already added, while their bottom-left corners stay put.
 */
#include "platform/render/tile_map_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace platform {

void TileMapRenderer::Describe(TypeInfo<TileMapRenderer>& type) {
    type.Field("color", &TileMapRenderer::color).Field("cellSize", &TileMapRenderer::cellSize);
}

void TileMapRenderer::CollectDraws(DrawSink& sink) const {
    // One affine map for the whole grid: maps hold thousands of tiles under one transform.
    const Transform& t = GetTransform();
    const Vec2 origin = t.TransformPoint({0.0f, 0.0f, 0.0f}).xy();
    const Vec2 unitX = t.TransformVector({1.0f, 0.0f, 0.0f}).xy();
    const Vec2 unitY = t.TransformVector({0.0f, 1.0f, 0.0f}).xy();
    auto map = [&](float x, float y) { return origin + unitX * x + unitY * y; };
    for (const Tile& tile : m_tiles) {
        if (!tile.sprite) continue;
        Rect local{tile.cell, tile.cell + cellSize};
        // Corners are named after the texture, so a flip swaps the cell's edges: for a cell from x
        // 2 to 3, the texture's left edge lands on 3. The tile stays in its cell.
        if (tile.flipX) std::swap(local.min.x, local.max.x);
        if (tile.flipY) std::swap(local.min.y, local.max.y);
        const std::array<Vec2, 4> corners{map(local.min.x, local.min.y), map(local.max.x, local.min.y),
                                          map(local.max.x, local.max.y), map(local.min.x, local.max.y)};
        sink.AddQuad(corners, tile.sprite, color, material, tile.flipX, tile.flipY);
    }
}

Rect TileMapRenderer::Bounds() const {
    const Transform& t = GetTransform();
    if (m_tiles.empty()) {
        const Vec2 p = t.Position().xy();
        return {p, p};
    }
    // Starts from a real tile, as a zero rectangle would stretch the bounds to the object's
    // origin.
    Rect local{m_tiles[0].cell, m_tiles[0].cell + cellSize};
    for (const Tile& tile : m_tiles) {
        local.min = {std::min(local.min.x, tile.cell.x), std::min(local.min.y, tile.cell.y)};
        local.max = {std::max(local.max.x, tile.cell.x + cellSize.x),
                     std::max(local.max.y, tile.cell.y + cellSize.y)};
    }
    return BoundsOf(WorldCorners(t, local));
}

}  // namespace platform
