/*
 * Turns the cells of a tile layer into collision shapes in world units, where one cell is one unit
 * and y points up. AddTileLayerShapes first walks the gids: full squares are only noted in a grid
 * of merge keys, while other tiles have their pieces placed at once in a separate list. A second
 * pass joins equal keys into boxes, chunk by chunk. The boxes go into build.shapes first and the
 * placed pieces after them.
 */
#include <algorithm>

#include "platform/tiled/detail/collision_build.h"

namespace platform::tiled::detail {
namespace {

// The physics layer and tag a full tile merges under: only tiles that agree on both may share a box.
struct MergeKey {
    std::string physicsLayer;
    std::string tag;
};

// Returns the position plus one, because 0 in the key grid stands for a cell without a full tile.
// Users must subtract one to index `keys`.
int KeyIndex(std::vector<MergeKey>& keys, const std::string& physicsLayer, const std::string& tag) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].physicsLayer == physicsLayer && keys[i].tag == tag) return static_cast<int>(i) + 1;
    keys.push_back({physicsLayer, tag});
    return static_cast<int>(keys.size());
}

// The box last started at one column of the current chunk, kept so that a later row can extend it.
// It holds an index, not a pointer, as build.shapes may reallocate while it grows.
struct OpenBox {
    int shape = -1;  // index into build.shapes
    int endCol = 0;
    int key = 0;
    int lastRow = -1;
};

}  // namespace

// Called for each non-empty cell, so the same failure comes up again and again. Comparing place
// and message also joins the differently flipped gids of one tile, which fail separately in the
// cache.
void ReportTileError(const TileGeometry& geometry, CollisionBuild& build) {
    if (geometry.error.empty()) return;
    for (const LoadError& e : build.errors)
        if (e.place == geometry.errorPlace && e.message == geometry.error) return;
    build.errors.push_back({geometry.errorFile, {}, geometry.errorPlace, geometry.error});
}

void AddTileLayerShapes(const TiledMap& map, const TileLayer& layer, const CollisionOptions& options,
                        TileGeometryCache& cache, CollisionBuild& build) {
    if (!layer.collision || layer.width <= 0 || layer.height <= 0) return;
    const std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // The loops index gids by width and height, and pixel positions are divided by the tile size,
    // so a mismatch or a zero size ends the work here.
    if (layer.gids.size() != cells || map.tileWidth <= 0 || map.tileHeight <= 0) return;

    const int chunkW = std::max(1, options.maxChunkWidth);
    const int chunkH = std::max(1, options.maxChunkHeight);
    const float tw = static_cast<float>(map.tileWidth), th = static_cast<float>(map.tileHeight);
    const Vec2 origin = layer.info.worldOffset;
    // Rows count from the top in Tiled and from the bottom in the world.
    const float topY = static_cast<float>(layer.height);

    std::vector<MergeKey> keys;
    std::vector<int> keyAt(cells, 0);
    std::vector<CollisionShape> pieces;
    CollisionShape proto;
    proto.sourceLayer = layer.info.name;
    std::uint32_t lastGid = 0;
    const TileGeometry* last = nullptr;
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint32_t raw = layer.gids[i];
        if ((raw & kGidMask) == 0) continue;
        // Runs of the same raw gid are common in a layer and skip the cache lookup. `last` points
        // into the cache, whose entries do not move.
        const TileGeometry& g = (last != nullptr && raw == lastGid) ? *last : cache.Get(raw);
        lastGid = raw;
        last = &g;
        ReportTileError(g, build);
        if (g.kind == TileGeometry::Kind::None) continue;
        const std::string& physicsLayer = g.physicsLayer ? *g.physicsLayer : layer.physicsLayer;
        const std::string& tag = g.tag ? *g.tag : layer.tag;
        if (g.kind == TileGeometry::Kind::FullSquare) {
            keyAt[i] = KeyIndex(keys, physicsLayer, tag);
            ++build.fullTiles;
            continue;
        }
        const int col = static_cast<int>(i % static_cast<std::size_t>(layer.width));
        const int row = static_cast<int>(i / static_cast<std::size_t>(layer.width));
        // In a layer 10 rows high, row 0 has its bottom at 9 and row 9 at 0, before the origin is
        // added.
        const Vec2 cellBottomLeft =
            origin + Vec2{static_cast<float>(col), topY - static_cast<float>(row + 1)};
        proto.layerName = physicsLayer;
        proto.tag = tag;
        // Tiles stand on the bottom-left of their cell, so larger ones reach up and to the right.
        // With 16x16 cells and a 16x32 tile without offset, pixel y 32 lands at 0 and pixel y 0 at
        // 2 cells above the cell's bottom.
        auto toWorld = [&](Vec2 p) {
            return cellBottomLeft + Vec2{(p.x + g.offset.x) / tw, (g.size.y - (p.y + g.offset.y)) / th};
        };
        PlacePieces(g, toWorld, true, proto, pieces);
    }

    // Greedy merge inside each chunk: runs along a row, then identical runs of the rows below.
    std::vector<OpenBox> open(static_cast<std::size_t>(chunkW));
    for (int cy = 0; cy < layer.height; cy += chunkH) {
        for (int cx = 0; cx < layer.width; cx += chunkW) {
            // Forgetting the open boxes keeps a box from growing across a chunk border.
            std::fill(open.begin(), open.end(), OpenBox{});
            const int rowEnd = std::min(layer.height, cy + chunkH);
            const int colEnd = std::min(layer.width, cx + chunkW);
            for (int row = cy; row < rowEnd; ++row) {
                const int* rowKeys =
                    keyAt.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(layer.width);
                int col = cx;
                while (col < colEnd) {
                    const int key = rowKeys[col];
                    if (key == 0) {
                        ++col;
                        continue;
                    }
                    int end = col + 1;
                    // Stops at the chunk's right edge, even where the same key goes on beyond it.
                    while (end < colEnd && rowKeys[end] == key)
                        ++end;
                    OpenBox& slot = open[static_cast<std::size_t>(col - cx)];
                    // The run must match the box in start, end and key and lie directly below it.
                    // Without the row test, equal runs in rows 0 and 2 would be joined across an
                    // empty row 1.
                    if (slot.shape >= 0 && slot.endCol == end && slot.key == key && slot.lastRow == row - 1) {
                        // Lower rows have smaller world y, so only the bottom edge moves. Columns
                        // 0 to 2 filled in rows 0 and 1 of a 10-row layer start as y 9 to 10 and
                        // end as one 3x2 box, y 8 to 10.
                        build.shapes[static_cast<std::size_t>(slot.shape)].box.min.y =
                            origin.y + topY - static_cast<float>(row + 1);
                        slot.lastRow = row;
                    } else {
                        const MergeKey& k = keys[static_cast<std::size_t>(key - 1)];
                        CollisionShape box;
                        box.kind = CollisionShape::Kind::Box;
                        box.box = {origin + Vec2{static_cast<float>(col), topY - static_cast<float>(row + 1)},
                                   origin + Vec2{static_cast<float>(end), topY - static_cast<float>(row)}};
                        box.layerName = k.physicsLayer;
                        box.tag = k.tag;
                        box.sourceLayer = layer.info.name;
                        // The index is taken before the push, when the size equals the position
                        // the new box will get. Any older box in this slot can no longer be
                        // extended.
                        slot = {static_cast<int>(build.shapes.size()), end, key, row};
                        build.shapes.push_back(std::move(box));
                        ++build.mergedBoxes;
                    }
                    col = end;
                }
            }
        }
    }
    for (CollisionShape& piece : pieces)
        build.shapes.push_back(std::move(piece));
}

}  // namespace platform::tiled::detail
