#pragma once

#include <algorithm>
#include <utility>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/detail/tile_geometry.h"
#include "platform/tiled/polygon.h"

namespace platform::tiled::detail {

/// Appends the shapes of every collision tile layer: merged boxes first, then tiles' own pieces.
void AddTileLayerShapes(const TiledMap& map, const TileLayer& layer, const CollisionOptions& options,
                        TileGeometryCache& cache, CollisionBuild& build);

/// Appends the shapes of every colliding object of `layer`.
void AddObjectLayerShapes(const TiledMap& map, const ObjectLayer& layer, const CollisionOptions& options,
                          TileGeometryCache& cache, CollisionBuild& build);

/// Joins each polygon with the collider level with it across one of its vertical sides (a slope
/// and the flat top beyond its crest) when the two make one convex piece, so no side face stands
/// inside the ground where the slope meets the flat. Shapes of one physics layer and tag only.
void MergeSlopeCrests(std::vector<CollisionShape>& shapes, const CollisionOptions& options);

/// Box2D merges polygon points closer than half its linear slop and refuses chain points closer than
/// the slop (0.005 units). Pieces that small are invisible in play, so they are welded or dropped here
/// rather than failing the level.
inline constexpr float kPolygonWeld = 0.0025f;
inline constexpr float kChainWeld = 0.005f;

/// Welds close points; false when fewer than `minPoints` remain.
inline bool Weld(std::vector<Vec2>& points, float distance, std::size_t minPoints, bool closed) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    for (Vec2 p : points)
        if (kept.empty() || Distance(kept.back(), p) >= distance) kept.push_back(p);
    while (closed && kept.size() > 1 && Distance(kept.front(), kept.back()) < distance)
        kept.pop_back();
    points = std::move(kept);
    return points.size() >= minPoints;
}

/// Gives a convex piece Box2D's winding and welds it; false when it is too small to keep.
inline bool FinishPolygon(std::vector<Vec2>& points) {
    if (SignedArea2(points) < 0.0f) std::reverse(points.begin(), points.end());
    return Weld(points, kPolygonWeld, 3, true) && SignedArea2(points) > 0.0f;
}

/// Reports a tile's geometry error once per build.
void ReportTileError(const TileGeometry& geometry, CollisionBuild& build);

/// Places a tile's pieces in the world. `toWorld` maps tile pixels to world units; it is affine, so
/// convex pieces stay convex (their winding is fixed afterwards, since y flips). `axisAligned` says
/// whether rectangles stay rectangles.
template <typename ToWorld>
void PlacePieces(const TileGeometry& geometry, ToWorld toWorld, bool axisAligned, const CollisionShape& proto,
                 std::vector<CollisionShape>& out) {
    for (const TilePiece& piece : geometry.pieces) {
        CollisionShape shape = proto;
        if (piece.kind == TilePiece::Kind::Rect) {
            const Vec2 lo = piece.points[0], hi = piece.points[1];
            if (axisAligned) {
                const Vec2 a = toWorld(lo), b = toWorld(hi);
                shape.kind = CollisionShape::Kind::Box;
                shape.box = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.x, b.x), std::max(a.y, b.y)}};
            } else {
                shape.kind = CollisionShape::Kind::Polygon;
                shape.points = {toWorld(lo), toWorld({hi.x, lo.y}), toWorld(hi), toWorld({lo.x, hi.y})};
            }
        } else {
            shape.kind = piece.kind == TilePiece::Kind::Chain ? CollisionShape::Kind::Chain
                                                              : CollisionShape::Kind::Polygon;
            shape.points.reserve(piece.points.size());
            for (Vec2 p : piece.points)
                shape.points.push_back(toWorld(p));
        }
        if (shape.kind == CollisionShape::Kind::Polygon && !FinishPolygon(shape.points)) continue;
        if (shape.kind == CollisionShape::Kind::Chain && !Weld(shape.points, kChainWeld, 2, false)) continue;
        out.push_back(std::move(shape));
    }
}

}  // namespace platform::tiled::detail
