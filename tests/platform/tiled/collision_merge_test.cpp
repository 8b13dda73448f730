// Merged tile colliders cover exactly the solid tiles, stay inside their chunks, and flipped tiles
// carry mirrored shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/polygon.h"
#include "tiled_test_support.h"

namespace {

using namespace platform::tiled;
using nlohmann::json;
using platform::Rect;
using platform::Vec2;

// Tile ids: 0 solid, 1 solid one-way ("Through"), 2 a quarter block in the bottom-left corner,
// 3 a slope rising to the right.
json Tileset() {
    // With firstgid 1, a gid in the tests below is the tile id plus one: 1 solid, 2 one-way, 3
    // quarter block, 4 slope. Tile 0 has no entry here and still collides, as a whole cell.
    return json::parse(
        R"({"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 4, "columns": 4,
      "tiles": [
        {"id": 1, "properties": [{"name": "tag", "type": "string", "value": "Through"}]},
        {"id": 2, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 8, "width": 8, "height": 8}]}},
        {"id": 3, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
                                               "polygon": [{"x": 0, "y": 16}, {"x": 16, "y": 0}, {"x": 16, "y": 16}]}]}}
      ]})");
}

// Callers pass width * height gids, row by row from the top, with 0 for an empty cell. The later
// tests edit the result through tilesets[0] and layers[0], so both must stay first.
json MapWith(int width, int height, const std::vector<std::uint32_t>& gids) {
    json m = {{"width", width}, {"height", height}, {"tilewidth", 16}, {"tileheight", 16}};
    m["tilesets"] = json::array({Tileset()});
    // The outer json::array keeps this a list; the braces inside it hold only pairs that begin
    // with a string, so they become a single layer object.
    m["layers"] = json::array(
        {{{"name", "Ground"}, {"type", "tilelayer"}, {"width", width}, {"height", height}, {"data", gids}}});
    return m;
}

struct ChunkCase {
    int width;
    int height;
};

TEST(CollisionMerge, RandomLevelsAreCoveredExactlyWithinChunkBounds) {
    // The fixed seed makes the levels the same on every run. One generator serves all the sizes in
    // turn, so adding or reordering a size changes the levels after it.
    std::mt19937 random(1234);
    const ChunkCase chunks[] = {{16, 16}, {4, 2}, {1, 1}, {64, 3}};
    const std::pair<int, int> sizes[] = {{1, 1}, {17, 5}, {50, 33}, {100, 8}};
    for (const auto& [w, h] : sizes) {
        std::vector<std::uint32_t> gids(static_cast<std::size_t>(w * h));
        for (std::uint32_t& g : gids) {
            const int r = static_cast<int>(random() % 10);
            // r runs from 0 to 9, so about half of the cells get gid 1, a fifth gid 2 and three
            // tenths stay empty.
            g = r < 5 ? 1u : (r < 7 ? 2u : 0u);  // mostly solid, some one-way, some empty
        }
        const TiledMap map = tiled_test::LoadOk(MapWith(w, h, gids).dump());
        for (const ChunkCase chunk : chunks) {
            SCOPED_TRACE(testing::Message()
                         << w << "x" << h << " map, chunks " << chunk.width << "x" << chunk.height);
            CollisionOptions options;
            options.maxChunkWidth = chunk.width;
            options.maxChunkHeight = chunk.height;
            const CollisionBuild build = BuildCollisionShapes(map, options);
            ASSERT_TRUE(build.errors.empty());

            // Paint every box onto a grid of world cells: each solid tile exactly once, nothing else.
            std::vector<int> cover(gids.size(), 0);
            for (const CollisionShape& s : build.shapes) {
                // The map uses only tiles that fill their cell, so a polygon here would be an
                // error, and the assert stops before the box is read.
                ASSERT_EQ(s.kind, CollisionShape::Kind::Box);
                const int x0 = static_cast<int>(s.box.min.x), x1 = static_cast<int>(s.box.max.x);
                const int y0 = static_cast<int>(s.box.min.y), y1 = static_cast<int>(s.box.max.y);
                EXPECT_LE(x1 - x0, chunk.width);
                EXPECT_LE(y1 - y0, chunk.height);
                // x1 is the exclusive end, so the last column covered is x1 - 1. With chunks 16
                // wide a box from 0 to 16 gives 0 / 16 and 15 / 16, both 0; using x1 itself would
                // give 1 and fail a correct box.
                EXPECT_EQ(x0 / chunk.width, (x1 - 1) / chunk.width) << "box crosses a chunk column border";
                // Chunk rows count from the top row of the layer.
                const int top0 = h - y1, top1 = h - y0;
                // World y points up and rows count down, so h - y turns one into the other: with h
                // = 33 a box from y 17 to 33 covers rows 0 to 15, which is chunk row 0 for chunks
                // 16 high.
                EXPECT_EQ(top0 / chunk.height, (top1 - 1) / chunk.height) << "box crosses a chunk row border";
                // The tag tells which gid the box must stand on, so a box merged across solid and
                // one-way tiles fails at the first cell of the other kind.
                const std::uint32_t wanted = s.tag == "Through" ? 2u : 1u;
                // Only these two tags may occur; any other would have been taken for a solid tile
                // by the line above.
                EXPECT_EQ(s.tag == "Through" || s.tag.empty(), true);
                for (int row = top0; row < top1; ++row) {
                    for (int col = x0; col < x1; ++col) {
                        const std::size_t i = static_cast<std::size_t>(row * w + col);
                        EXPECT_EQ(gids[i], wanted)
                            << "box covers a tile of another kind at " << col << "," << row;
                        ++cover[i];
                    }
                }
            }
            int solid = 0;
            for (std::size_t i = 0; i < gids.size(); ++i) {
                if (gids[i] != 0) ++solid;
                // A count of 0 on a solid tile is a gap, and 2 means that two boxes overlap there.
                EXPECT_EQ(cover[i], gids[i] != 0 ? 1 : 0) << "tile " << i;
            }
            // fullTiles counts cells before merging, one-way ones included, while mergedBoxes
            // counts what is left afterwards.
            EXPECT_EQ(build.fullTiles, solid);
            EXPECT_EQ(build.mergedBoxes, static_cast<int>(build.shapes.size()));
            if (chunk.width == 1 && chunk.height == 1) {
                // A chunk of one cell leaves nothing to merge, so there must be one box for each
                // solid tile.
                EXPECT_EQ(build.mergedBoxes, solid);
            }
        }
    }
}

TEST(CollisionMerge, AFullBlockBecomesOneBoxPerChunk) {
    // No options are passed, so the expected boxes rest on the default chunk size: 40 columns
    // split into 16 + 16 + 8, and 20 rows into 16 + 4.
    const TiledMap map = tiled_test::LoadOk(MapWith(40, 20, std::vector<std::uint32_t>(800, 1)).dump());
    const CollisionBuild build = BuildCollisionShapes(map);
    std::vector<Rect> boxes;
    for (const CollisionShape& s : build.shapes)
        boxes.push_back(s.box);
    // Chunk rows start at the top row: rows 0..15 of the map are world y 4..20.
    const std::vector<Rect> expected = {{{0, 4}, {16, 20}}, {{16, 4}, {32, 20}}, {{32, 4}, {40, 20}},
                                        {{0, 0}, {16, 4}},  {{16, 0}, {32, 4}},  {{32, 0}, {40, 4}}};
    // The vectors are compared in order, so this also fixes the sequence: the top chunk row first,
    // left to right within a row.
    EXPECT_EQ(boxes, expected);
}

struct FlipCase {
    const char* what;
    std::uint32_t flags;
    Rect box;  // the quarter block in the cell, world units
};

// The diagonal flip swaps x and y in tile pixels and comes before the other two. The block at x
// 0..8, y 8..16 goes to x 8..16, y 0..8, the top-right corner; a horizontal flip then takes it to
// the top left. Flipping horizontally first would leave it at the bottom right.
TEST(CollisionMerge, FlippedTilesMirrorTheirShapes) {
    const FlipCase cases[] = {
        {"none", 0, {{0, 0}, {0.5f, 0.5f}}},
        {"horizontal", kFlipHorizontal, {{0.5f, 0}, {1, 0.5f}}},
        {"vertical", kFlipVertical, {{0, 0.5f}, {0.5f, 1}}},
        {"both", kFlipHorizontal | kFlipVertical, {{0.5f, 0.5f}, {1, 1}}},
        {"diagonal", kFlipDiagonal, {{0.5f, 0.5f}, {1, 1}}},
        {"rotated 90 clockwise", kFlipDiagonal | kFlipHorizontal, {{0, 0.5f}, {0.5f, 1}}},
        {"rotated 90 anticlockwise", kFlipDiagonal | kFlipVertical, {{0.5f, 0}, {1, 0.5f}}},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The flip flags are bits of the gid itself, so they are or-ed onto gid 3. The empty first
        // cell puts the tile in column 1, which shows that the mirroring happens inside the cell
        // and not about the map's origin.
        const TiledMap map = tiled_test::LoadOk(MapWith(2, 1, {0, 3u | c.flags}).dump());
        const CollisionBuild build = BuildCollisionShapes(map);
        ASSERT_EQ(build.shapes.size(), 1u);
        EXPECT_EQ(build.shapes[0].kind, CollisionShape::Kind::Box);
        // The table gives the box relative to its cell, so it moves one unit right for column 1.
        const Rect expected{c.box.min + Vec2{1, 0}, c.box.max + Vec2{1, 0}};
        EXPECT_EQ(build.shapes[0].box, expected);
    }
}

// Mirroring reverses the winding of a polygon. Seen with y up, the plain slope is listed as (0,0),
// (1,1), (1,0), which is clockwise, and its mirror image is counter-clockwise, so the order has to
// be settled for each shape and not once for all.
TEST(CollisionMerge, FlippedSlopeStaysCounterClockwise) {
    // A gap between the two, so they stay apart; side by side they make one hill (below).
    const TiledMap map = tiled_test::LoadOk(MapWith(3, 1, {4, 0, 4u | kFlipHorizontal}).dump());
    const CollisionBuild build = BuildCollisionShapes(map);
    ASSERT_EQ(build.shapes.size(), 2u);
    for (const CollisionShape& s : build.shapes) {
        ASSERT_EQ(s.kind, CollisionShape::Kind::Polygon);
        ASSERT_EQ(s.points.size(), 3u);
        const Vec2 a = s.points[0], b = s.points[1], c = s.points[2];
        // A positive cross product is a left turn, and for a triangle one corner settles the
        // winding.
        EXPECT_GT(platform::Cross(b - a, c - b), 0.0f);
    }
    // The plain slope rises to the right (high corner at x = 1), the mirrored one to the left.
    auto highCorner = [](const CollisionShape& s) {
        return *std::max_element(s.points.begin(), s.points.end(), [](Vec2 p, Vec2 q) { return p.y < q.y; });
    };
    // The first slope fills x 0..1 with its peak on the right; the second fills x 2..3 and, being
    // mirrored, has its peak on the left, at x = 2.
    EXPECT_EQ(highCorner(build.shapes[0]), (Vec2{1, 1}));
    EXPECT_EQ(highCorner(build.shapes[1]), (Vec2{2, 1}));
    std::vector<Vec2> mirrored = build.shapes[1].points;
    // The vertex a polygon starts from is not part of what is tested, so the points are sorted
    // before comparing. The winding, which sorting destroys, was checked above.
    std::sort(mirrored.begin(), mirrored.end(),
              [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    EXPECT_EQ(mirrored, (std::vector<Vec2>{{2, 0}, {2, 1}, {3, 0}}));

    // Back to back they are one convex hill: no side face stands under its peak.
    const CollisionBuild hill =
        BuildCollisionShapes(tiled_test::LoadOk(MapWith(2, 1, {4, 4u | kFlipHorizontal}).dump()));
    ASSERT_EQ(hill.shapes.size(), 1u);
    std::vector<Vec2> peak = hill.shapes[0].points;
    // This has to come before the sort below, which loses the order of the points.
    ASSERT_GT(platform::tiled::SignedArea2(std::span<const Vec2>(peak)), 0.0f) << "counter-clockwise";
    std::sort(peak.begin(), peak.end(), [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    // Just three points are left: the foot of the seam at (1,0) lies on the straight base and must
    // not remain as a vertex.
    EXPECT_EQ(peak, (std::vector<Vec2>{{0, 0}, {1, 1}, {2, 0}}));
}

TEST(CollisionMerge, DecorationLayersAndNonCollidingTilesMakeNothing) {
    json m = MapWith(2, 1, {1, 1});
    json tiles = m["tilesets"][0]["tiles"];
    // The entry for tile 0 lands after those for 1 to 3, so the tiles are not listed in order of
    // id. The list is a copy and has to be written back into the tileset below.
    tiles.push_back(
        json::parse(R"({"id": 0, "properties": [{"name": "collision", "type": "bool", "value": false}]})"));
    m["tilesets"][0]["tiles"] = tiles;
    EXPECT_TRUE(BuildCollisionShapes(tiled_test::LoadOk(m.dump())).shapes.empty());

    json decor = MapWith(2, 1, {2, 2});
    // Gid 2 carries a tag but no collision property of its own, so it is the layer's setting alone
    // that switches these tiles off.
    decor["layers"][0]["properties"] =
        json::parse(R"([{"name": "collision", "type": "bool", "value": false}])");
    EXPECT_TRUE(BuildCollisionShapes(tiled_test::LoadOk(decor.dump())).shapes.empty());
}

TEST(CollisionMerge, TileAndGroupPropertiesDecideLayerTagAndOffset) {
    json m = MapWith(2, 2, {1, 2, 0, 0});
    // The layer is copied out first because the next assignment to m["layers"] replaces the list
    // that holds it.
    json layer = m["layers"][0];
    layer["offsetx"] = 8;
    m["layers"] = json::parse(R"([{"type": "group", "name": "Platforms", "offsetx": 8, "offsety": -16,
        "properties": [{"name": "layer", "type": "string", "value": "Platform"}], "layers": []}])");
    m["layers"][0]["layers"].push_back(layer);
    const TiledMap map = tiled_test::LoadOk(m.dump());
    ASSERT_EQ(map.tileLayers.size(), 1u);
    // Offsets add up through the group: 8 + 8 px to the right is one unit, and -16 px in y, which
    // is up in Tiled, is +1 in the world.
    EXPECT_EQ(map.tileLayers[0].info.worldOffset, (Vec2{1, 1}));
    EXPECT_EQ(map.tileLayers[0].physicsLayer, "Platform");

    const CollisionBuild build = BuildCollisionShapes(map);
    ASSERT_EQ(build.shapes.size(), 2u);
    // The top row of a map two tiles high is world y 1..2, and the offset (1,1) moves its first
    // cell to (1,2)..(2,3). The one-way neighbour stays a box of its own because its tag differs.
    EXPECT_EQ(build.shapes[0].box, (Rect{{1, 2}, {2, 3}}));
    EXPECT_EQ(build.shapes[0].tag, "");
    EXPECT_EQ(build.shapes[1].box, (Rect{{2, 2}, {3, 3}}));
    EXPECT_EQ(build.shapes[1].tag, "Through");
    EXPECT_EQ(build.shapes[1].layerName, "Platform");
}

TEST(CollisionMerge, CollidingTileObjectsUseTheTileShapeStretchedAndRotated) {
    // The tile layer is left empty, so both shapes must come from the objects.
    json m = MapWith(4, 4, std::vector<std::uint32_t>(16, 0));
    m["layers"].push_back(json::parse(R"({"name": "Blocks", "type": "objectgroup",
        "properties": [{"name": "collision", "type": "bool", "value": true}],
        "objects": [{"id": 1, "gid": 3, "x": 0, "y": 64, "width": 32, "height": 32},
                    {"id": 2, "gid": 3, "x": 32, "y": 32, "width": 32, "height": 32, "rotation": 90}]})"));
    const CollisionBuild build = BuildCollisionShapes(tiled_test::LoadOk(m.dump()));
    ASSERT_EQ(build.shapes.size(), 2u);
    EXPECT_EQ(build.shapes[0].kind, CollisionShape::Kind::Box);
    // The object's y of 64 px is the bottom of the 64 px high map, so its anchor is (0,0). A 16 px
    // tile drawn at 32 px doubles its shape: the 8 px block becomes 16 px, one unit.
    EXPECT_EQ(build.shapes[0].box, (Rect{{0, 0}, {1, 1}}));  // the quarter block of a 2 x 2 object
    ASSERT_EQ(build.shapes[1].kind, CollisionShape::Kind::Polygon);
    // Turned 90 degrees clockwise about the bottom-left anchor (2, 2): the block swings to the right.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    // The bounds are compared instead of the vertices, so the test does not depend on which corner
    // comes first.
    for (Vec2 p : build.shapes[1].points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Before turning, the block covers (2,2)..(3,3). A clockwise quarter turn takes an offset (dx,
    // dy) to (dy, -dx), which gives x 2..3 and y 1..2. The tolerance leaves room for rounding in
    // the rotation.
    EXPECT_NEAR(lo.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hi.x, 3.0f, 1e-5f);
    EXPECT_NEAR(lo.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hi.y, 2.0f, 1e-5f);
}

}  // namespace

namespace {

TEST(CollisionMerge, TilesLargerThanTheGridStandOnTheirCellsBottomLeftCorner) {
    // Index 7 is row 2, column 1: the bottom row. The 32 px tile is two units wide and high and
    // grows right and up from (1,0), over the neighbouring cells.
    json m = MapWith(3, 3, {0, 0, 0, 0, 0, 0, 0, 5, 0});
    m["tilesets"].push_back(json::parse(
        R"({"firstgid": 5, "name": "big", "tilewidth": 32, "tileheight": 32, "tilecount": 1, "columns": 1})"));
    const CollisionBuild build = BuildCollisionShapes(tiled_test::LoadOk(m.dump()));
    ASSERT_EQ(build.shapes.size(), 1u);
    EXPECT_EQ(build.shapes[0].kind, CollisionShape::Kind::Box);
    EXPECT_EQ(build.shapes[0].box, (Rect{{1, 0}, {3, 2}}));
    EXPECT_EQ(build.fullTiles, 0) << "a big tile is not a grid square, so it does not merge";
}

TEST(CollisionMerge, HandBuiltMapWithABrokenTileShapeReportsItOnce) {
    // The map is loaded whole and then damaged in memory, so the bad outline reaches
    // BuildCollisionShapes without passing through the loader.
    TiledMap map = tiled_test::LoadOk(MapWith(2, 1, {4, 4}).dump());
    // Edge 0 runs from (0,0) to (16,16) and edge 2 from (16,0) to (0,16); they cross at (8,8).
    map.tilesets[0].tiles.back().shapes[0].points = {{0, 0}, {16, 16}, {16, 0}, {0, 16}};  // a bow tie
    const CollisionBuild build = BuildCollisionShapes(map);
    EXPECT_TRUE(build.shapes.empty());
    // Two cells use the broken tile, yet the error is about the tile's shape and is reported once,
    // not once per cell.
    ASSERT_EQ(build.errors.size(), 1u);
    EXPECT_EQ(build.errors[0].ToString(),
              "levels/test.tmj: tileset \"t\" tile 3 shape 0: collision polygon: edges 0 and 2 of the "
              "polygon cross "
              "or touch; a collision polygon must not cross itself");
}

// A slope that rises onto a flat top made of other tiles joins that top into one convex piece, so no
// side face stands at the crest; walls, other tags and lone slopes keep their shapes.
TEST(CollisionMerge, ASlopeJoinsTheFlatTopBeyondItsCrestAndNothingElse) {
    constexpr std::uint32_t kSlope = 4, kSolid = 1, kThrough = 2;
    const struct {
        const char* label;
        int width, height;
        std::vector<std::uint32_t> gids;  // rows from the top
        Vec2 crest;                       // the slope's high corner
        float sideLow;                    // the lower end of the slope's side below the crest
        bool joins;
    } cases[] = {
        {"rising onto solid tiles with ground below",
         3,
         2,
         {0, kSlope, kSolid, kSolid, kSolid, kSolid},
         {2, 2},
         1,
         true},
        {"falling onto solid tiles (mirrored)",
         3,
         2,
         {kSolid, kSlope | kFlipHorizontal, 0, kSolid, kSolid, kSolid},
         {1, 2},
         1,
         true},
        {"against a wall taller than the crest",
         3,
         3,
         {0, 0, kSolid, 0, kSlope, kSolid, kSolid, kSolid, kSolid},
         {2, 2},
         1,
         false},
        {"onto one-way tiles", 3, 2, {0, kSlope, kThrough, kSolid, kSolid, kSolid}, {2, 2}, 1, false},
        {"with nothing beyond", 3, 2, {0, kSlope, 0, kSolid, kSolid, kSolid}, {2, 2}, 1, false},
    };
    // SignedArea2 gives twice the area, with a sign for the winding, hence the half and the fabs.
    auto area = [](const CollisionShape& s) {
        return s.kind == CollisionShape::Kind::Box
                   ? s.box.Size().x * s.box.Size().y
                   : 0.5f * std::fabs(platform::tiled::SignedArea2(std::span<const Vec2>(s.points)));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CollisionBuild build =
            BuildCollisionShapes(tiled_test::LoadOk(MapWith(c.width, c.height, c.gids).dump()));
        ASSERT_TRUE(build.errors.empty());
        float covered = 0.0f;
        int faces = 0;             // shape sides standing on the crest's line below the crest
        bool crestInside = false;  // some piece holds the crest and the ground on both sides of it
        for (const CollisionShape& s : build.shapes) {
            covered += area(s);
            std::vector<Vec2> outline = s.points;
            // A box gets its four corners in outline order, so the edge loop below can treat both
            // kinds alike.
            if (s.kind == CollisionShape::Kind::Box)
                outline = {s.box.min, {s.box.max.x, s.box.min.y}, s.box.max, {s.box.min.x, s.box.max.y}};
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                // The strict comparisons count an edge only if it overlaps the stretch between
                // sideLow and the crest. In the first case a ground box edge at x = 2 from y 0 to
                // 1 merely touches sideLow = 1 and is not counted.
                if (a.x == c.crest.x && b.x == c.crest.x && std::min(a.y, b.y) < c.crest.y &&
                    std::max(a.y, b.y) > c.sideLow)
                    ++faces;
            }
            // Only polygons can show the join: the ground box below also reaches past the crest on
            // both sides, whether the slope joined or not.
            if (s.kind == CollisionShape::Kind::Polygon) {
                float lo = s.points[0].x, hi = s.points[0].x;
                for (Vec2 p : s.points) {
                    lo = std::min(lo, p.x);
                    hi = std::max(hi, p.x);
                }
                crestInside = crestInside || (lo < c.crest.x && hi > c.crest.x);
            }
        }
        float solid = 0.0f;
        // The mask drops the flip flags so that a mirrored slope is still recognised. The first
        // case adds up to 0.5 + 4 * 1 = 4.5.
        for (std::uint32_t g : c.gids)
            solid += (g & 0xffffu) == kSlope ? 0.5f : (g ? 1.0f : 0.0f);
        // Joining may only recut the ground: an overlap would raise the sum and a gap would lower
        // it.
        EXPECT_NEAR(covered, solid, 1e-4f) << "the same ground, not a grain more or less";
        EXPECT_EQ(crestInside, c.joins);
        if (c.joins) {
            EXPECT_EQ(faces, 0) << "no side face left at the crest";
        } else {
            EXPECT_GT(faces, 0) << "the slope keeps its own side";
        }
    }
}

}  // namespace
