#pragma once

#include <span>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/color_target.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace platform {

/// Draws a grid of tiles with one colour over all of them (the dark-room cover fades it). The map
/// loader fills the tiles; each is stretched over its cell.
class TileMapRenderer final : public Renderer, public ColorTarget {
public:
    struct Tile {
        SpriteRef sprite;
        /// The cell's bottom-left corner in the object's own space, world units.
        Vec2 cell;
        bool flipX = false;
        bool flipY = false;
    };

    Color color = Color::White();
    /// World units per cell.
    Vec2 cellSize{1.0f, 1.0f};

    static void Describe(TypeInfo<TileMapRenderer>& type);

    void AddTile(Tile tile) { m_tiles.push_back(std::move(tile)); }
    void ClearTiles() { m_tiles.clear(); }
    [[nodiscard]] std::span<const Tile> Tiles() const { return m_tiles; }

    void CollectDraws(DrawSink& sink) const override;
    [[nodiscard]] Rect Bounds() const override;

    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

private:
    std::vector<Tile> m_tiles;
};

}  // namespace platform
