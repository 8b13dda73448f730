/*
 * Works out what a tile contributes to collision, from its gid, its tileset and the shapes drawn
 * on it. TileGeometryCache::Get builds a result on first use and hands out the stored one
 * afterwards. Build decides between nothing, a full square that can be merged with others, and
 * separate pieces. For pieces, outlines are rotated, moved to their place in the tile, flipped,
 * and then stored as rectangles, chains or convex polygons.
 */
#include "platform/tiled/detail/tile_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/tiled/detail/loader.h"
#include "platform/tiled/polygon.h"

namespace platform::tiled::detail {

// With y pointing down the usual rotation formula turns clockwise: (1, 0) by 90 degrees becomes
// (0, 1), which is below the origin. Zero degrees returns early, so unrotated points keep their
// exact coordinates.
Vec2 RotateCw(Vec2 p, float degrees) {
    if (degrees == 0.0f) return p;
    const float r = degrees * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

namespace {

// Flips in Tiled's order: the diagonal (x/y swap) first, then horizontal, then vertical.
struct Flip {
    TileRef ref;
    Vec2 size;  // the tile's size before flipping
    // The size is swapped along with the point because the later mirrors need the width and height
    // of the turned tile. In a 16x32 tile, (2, 5) with diagonal and horizontal flips becomes (5,
    // 2) in 32x16, then (27, 2).
    [[nodiscard]] Vec2 Apply(Vec2 p) const {
        Vec2 s = size;
        if (ref.flipDiagonal) {
            p = {p.y, p.x};
            s = {s.y, s.x};
        }
        if (ref.flipHorizontal) p.x = s.x - p.x;
        if (ref.flipVertical) p.y = s.y - p.y;
        return p;
    }
};

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

// The key includes the flip bits, so each orientation has its own entry. References stay valid as
// the map grows, which AddTileLayerShapes needs when it holds on to the last result.
const TileGeometry& TileGeometryCache::Get(std::uint32_t rawGid) {
    const auto it = m_cache.find(rawGid);
    if (it != m_cache.end()) return it->second;
    return m_cache.emplace(rawGid, Build(rawGid)).first->second;
}

TileGeometry TileGeometryCache::Build(std::uint32_t rawGid) const {
    TileGeometry g;
    const TileRef ref = DecodeGid(rawGid);
    const Tileset* ts = m_map.FindTileset(ref.gid);
    if (ts == nullptr) return g;
    const Tile* tile = ts->FindTile(static_cast<int>(ref.gid - ts->firstGid));
    const Vec2 tileSize{static_cast<float>(ts->tileWidth), static_cast<float>(ts->tileHeight)};
    g.size = ref.flipDiagonal ? Vec2{tileSize.y, tileSize.x} : tileSize;
    g.offset = ts->tileOffset;

    if (tile != nullptr) {
        // The size and offset are already filled, but the kind is still None, so callers skip the
        // tile.
        if (const Property* p = tile->properties.Find("collision"); p && p->AsBool() == false) return g;
        if (const Property* p = tile->properties.Find("layer"); p && p->AsString())
            g.physicsLayer = *p->AsString();
        if (const Property* p = tile->properties.Find("tag"); p && p->AsString()) g.tag = *p->AsString();
    }

    // A full square must cover exactly one map cell. Horizontal and vertical flips keep that true,
    // while a diagonal flip turns 16x32 into 32x16 and so is accepted only for square tiles.
    const bool cellSized = ts->tileWidth == m_map.tileWidth && ts->tileHeight == m_map.tileHeight &&
                           ts->tileOffset == Vec2{} && !ref.flipDiagonal;
    const bool cellSizedAnyFlip = ts->tileWidth == m_map.tileWidth && ts->tileHeight == m_map.tileHeight &&
                                  ts->tileOffset == Vec2{} && ts->tileWidth == ts->tileHeight;
    const Flip flip{ref, tileSize};

    if (tile == nullptr || tile->shapes.empty()) {
        if (cellSized || cellSizedAnyFlip) {
            g.kind = TileGeometry::Kind::FullSquare;
        } else {
            g.kind = TileGeometry::Kind::Pieces;
            // g.size already has the diagonal swap, and mirroring a full rectangle changes
            // nothing, so no flip is applied.
            g.pieces.push_back({TilePiece::Kind::Rect, {{0.0f, 0.0f}, g.size}});
        }
        return g;
    }

    // One rectangle over the whole tile is what the collision editor gives for "solid"; treat it
    // like a shapeless tile so it merges.
    if (tile->shapes.size() == 1 && (cellSized || cellSizedAnyFlip)) {
        const MapObject& s = tile->shapes.front();
        // The tolerance grows with the tile: 0.016 pixels for a 16-pixel side. Unflipped sizes
        // will do here, since a rectangle over the whole tile stays one under the flips allowed
        // above.
        const float tol = 1e-3f * std::max(tileSize.x, tileSize.y);
        if (s.shape == ObjectShape::Rectangle && s.rotation == 0.0f && Near(s.x, 0, tol) &&
            Near(s.y, 0, tol) && Near(s.width, tileSize.x, tol) && Near(s.height, tileSize.y, tol)) {
            g.kind = TileGeometry::Kind::FullSquare;
            return g;
        }
    }

    g.kind = TileGeometry::Kind::Pieces;
    for (std::size_t i = 0; i < tile->shapes.size(); ++i) {
        const MapObject& s = tile->shapes[i];
        std::vector<Vec2> outline = LocalOutline(s, m_options.ellipseVertices);
        // Points and texts have no outline and add nothing.
        if (outline.empty()) continue;
        for (Vec2& p : outline)
            p = flip.Apply(Vec2{s.x, s.y} + RotateCw(p, s.rotation));

        if (s.shape == ObjectShape::Polyline) {
            g.pieces.push_back({TilePiece::Kind::Chain, std::move(outline)});
        } else if (s.shape == ObjectShape::Rectangle && s.rotation == 0.0f) {
            // Flips can change which corner comes first, so the minimum and maximum are found
            // anew. A rectangle without width or height is dropped.
            Vec2 lo = outline[0], hi = outline[0];
            for (Vec2 p : outline) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            if (hi.x > lo.x && hi.y > lo.y) g.pieces.push_back({TilePiece::Kind::Rect, {lo, hi}});
        } else {
            // Ellipses, polygons and rotated rectangles come here. A failed split costs only this
            // shape; the error fields hold one message, that of the last shape to fail.
            ConvexSplit split = SplitConvex(outline, m_options.maxPolygonVertices);
            if (!split.error.empty()) {
                g.error = "collision " + std::string(ObjectShapeName(s.shape)) + ": " + split.error;
                // A tileset embedded in the map has no source, so the map's own path is named.
                g.errorFile = ts->source.empty() ? m_map.path : ts->source;
                g.errorPlace = "tileset " + Quote(ts->name) + " tile " +
                               std::to_string(ref.gid - ts->firstGid) + " shape " + std::to_string(i);
                continue;
            }
            for (auto& piece : split.pieces)
                g.pieces.push_back({TilePiece::Kind::Polygon, std::move(piece)});
        }
    }
    // Without this, a tile whose shapes were all dropped would still count as having pieces.
    if (g.pieces.empty()) g.kind = TileGeometry::Kind::None;
    return g;
}

}  // namespace platform::tiled::detail
