#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/tiled_map.h"

namespace platform::tiled::detail {

/// `p` turned `degrees` about the origin the way Tiled turns objects and tile shapes: clockwise on
/// screen, in its y-down pixels.
[[nodiscard]] Vec2 RotateCw(Vec2 p, float degrees);

/// One collision piece of a tile, in the tile's own pixels (y down from its top-left) with the
/// gid's flips applied. Convex pieces are already split, so any affine placement keeps them valid.
struct TilePiece {
    enum class Kind { Rect, Polygon, Chain };
    Kind kind = Kind::Rect;
    /// Rect: min and max corners. Polygon: convex outline. Chain: open line.
    std::vector<Vec2> points;
};

/// What one gid (with its flip bits) contributes to collision.
struct TileGeometry {
    enum class Kind { None, FullSquare, Pieces };
    Kind kind = Kind::None;
    /// The drawn tile's size in pixels (width and height swap under a diagonal flip).
    Vec2 size;
    /// The tileset's drawing offset, pixels, y down.
    Vec2 offset;
    std::vector<TilePiece> pieces;
    /// The tile's own `layer` and `tag` properties, which beat its layer's.
    std::optional<std::string> physicsLayer;
    std::optional<std::string> tag;
    /// Why the tile's shapes could not be built; empty when fine.
    std::string error;
    std::string errorFile;
    std::string errorPlace;
};

/// Computes each gid's geometry once per build, however many cells use it.
class TileGeometryCache final {
public:
    TileGeometryCache(const TiledMap& map, const CollisionOptions& options)
        : m_map(map), m_options(options) {}
    [[nodiscard]] const TileGeometry& Get(std::uint32_t rawGid);

private:
    TileGeometry Build(std::uint32_t rawGid) const;

    const TiledMap& m_map;
    const CollisionOptions& m_options;
    std::unordered_map<std::uint32_t, TileGeometry> m_cache;
};

}  // namespace platform::tiled::detail
