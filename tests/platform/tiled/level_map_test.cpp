// A small level written the way Tiled saves one: an external tileset on disk, a ground layer, a
// decoration layer, a collision object layer with a slope and a one-way platform, and the objects
// that place templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/load_map.h"
#include "platform/tiled/placed_objects.h"
#include "tiled_test_support.h"

namespace {

using namespace platform::tiled;
using platform::Rect;
using platform::Vec2;

// Tile ids: 0 solid, 1 slope rising to the right, 2 one-way ledge, 3 decoration (no collision).
constexpr const char* kTileset = R"({
  "type": "tileset", "name": "ground", "tilewidth": 16, "tileheight": 16, "tilecount": 4, "columns": 4,
  "image": "ground.png", "imagewidth": 64, "imageheight": 16,
  "tiles": [
    {"id": 1, "objectgroup": {"type": "objectgroup", "objects": [
      {"id": 1, "x": 0, "y": 0, "polygon": [{"x": 0, "y": 16}, {"x": 16, "y": 0}, {"x": 16, "y": 16}]}]}},
    {"id": 2, "properties": [{"name": "tag", "type": "string", "value": "Through"}]},
    {"id": 3, "properties": [{"name": "collision", "type": "bool", "value": false}]}
  ]})";

// 40 x 6 tiles of 16 px. Ground: the bottom row full, the row above full for columns 0..19 and a
// slope at column 20. gid = tile id + 1.
std::string LevelText() {
    // Rows are written from the top, so row 5 is world y 0..1 and row 4 is y 1..2. The slope in
    // row 4, column 20 therefore fills (20,1)..(21,2).
    std::string ground;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 40; ++col) {
            int gid = 0;
            if (row == 5) gid = 1;
            if (row == 4 && col < 20) gid = 1;
            if (row == 4 && col == 20) gid = 2;
            // The comma goes in front of every gid but the first, since JSON allows none at the
            // end.
            if (!ground.empty()) ground += ',';
            ground += std::to_string(gid);
        }
    }
    // 240 one-digit gids and the 239 commas between them make 479 characters, with the digits at
    // the even positions. The first cell holds solid gid 1, which would collide if the layer's
    // collision property were ignored.
    std::string decor(40 * 6 * 2 - 1, ',');
    for (std::size_t i = 0; i < decor.size(); i += 2)
        decor[i] = i == 0 ? '1' : '0';
    // The map is 96 px high, so a pixel position becomes (x / 16, (96 - y) / 16) in the world; the
    // expected values in the tests below follow from that.
    return R"({
  "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
  "renderorder": "right-down", "infinite": false, "width": 40, "height": 6, "tilewidth": 16,
  "tileheight": 16, "nextlayerid": 5, "nextobjectid": 30,
  "properties": [{"name": "levelName", "type": "string", "value": "Forest 1"},
                 {"name": "timeLimit", "type": "int", "value": 120}],
  "tilesets": [{"firstgid": 1, "source": "../tiles/ground.tsj"}],
  "layers": [
    {"id": 1, "name": "Ground", "type": "tilelayer", "width": 40, "height": 6, "x": 0, "y": 0,
     "opacity": 1, "visible": true, "data": [)" +
           ground + R"(]},
    {"id": 2, "name": "Decor", "type": "tilelayer", "width": 40, "height": 6, "x": 0, "y": 0,
     "opacity": 0.5, "visible": true,
     "properties": [{"name": "collision", "type": "bool", "value": false}], "data": [)" +
           decor + R"(]},
    {"id": 3, "name": "Colliders", "type": "objectgroup", "visible": false,
     "properties": [{"name": "collision", "type": "bool", "value": true}],
     "objects": [
       {"id": 10, "name": "", "type": "", "x": 320, "y": 64, "rotation": 0, "visible": true,
        "polygon": [{"x": 0, "y": 0}, {"x": 32, "y": 0}, {"x": 32, "y": -32}]},
       {"id": 11, "name": "Ledge", "type": "", "x": 448, "y": 32, "width": 64, "height": 8,
        "rotation": 0, "visible": true,
        "properties": [{"name": "layer", "type": "string", "value": "Platform"},
                       {"name": "tag", "type": "string", "value": "Through"}]}
     ]},
    {"id": 4, "name": "Objects", "type": "objectgroup",
     "objects": [
       {"id": 20, "name": "Start", "type": "StartPoint", "point": true, "x": 32, "y": 64,
        "width": 0, "height": 0, "rotation": 0, "visible": true},
       {"id": 21, "name": "Coin", "class": "Coin", "x": 48, "y": 32, "width": 16, "height": 16,
        "rotation": 0, "visible": true,
        "properties": [{"name": "ItemType.amount", "type": "int", "value": 2},
                       {"name": "isCollected", "type": "bool", "value": false}]},
       {"id": 22, "name": "Flag", "type": "GameFinishFlag", "gid": 1, "x": 600, "y": 64,
        "width": 16, "height": 32, "rotation": 0, "visible": true}
     ]}
  ]})";
}

// Each test gets a fresh fixture, and so its own folder and its own loaded map; changes to m_map
// do not reach another test.
class LevelMapTest : public testing::Test {
protected:
    // The asserts are fatal, and gtest skips the test body when SetUp fails that way, so the tests
    // can rely on m_map. The check of Ok() has to come before result.map is dereferenced.
    void SetUp() override {
        ASSERT_FALSE(m_content.Path().empty());
        m_content.Write("tiles/ground.tsj", kTileset);
        m_content.Write("levels/Forest 1.tmj", LevelText());
        LoadResult result = LoadMapFile(m_content.Path(), "levels/Forest 1.tmj");
        ASSERT_TRUE(result.Ok()) << result.ErrorText();
        m_map = std::move(*result.map);
    }

    // Matches the name of the layer in Tiled (sourceLayer), not the physics layer (layerName), and
    // keeps the build order. The shapes are copied, so they do not depend on the build afterwards.
    static std::vector<CollisionShape> FromLayer(const CollisionBuild& build, std::string_view layer) {
        std::vector<CollisionShape> out;
        for (const CollisionShape& s : build.shapes)
            if (s.sourceLayer == layer) out.push_back(s);
        return out;
    }

    tiled_test::TempFolder m_content;
    TiledMap m_map;
};

TEST_F(LevelMapTest, ReadsTheMapTilesetAndLayers) {
    EXPECT_EQ(m_map.path, "levels/Forest 1.tmj");
    EXPECT_EQ(m_map.width, 40);
    EXPECT_EQ(m_map.height, 6);
    EXPECT_EQ(m_map.tileWidth, 16);
    EXPECT_EQ(m_map.WorldBounds(), (Rect{{0, 0}, {40, 6}}));
    ASSERT_NE(m_map.properties.Find("timeLimit"), nullptr);
    EXPECT_EQ(m_map.properties.Find("timeLimit")->AsInt(), 120);
    EXPECT_EQ(*m_map.properties.Find("levelName")->AsString(), "Forest 1");

    ASSERT_EQ(m_map.tilesets.size(), 1u);
    const Tileset& ts = m_map.tilesets[0];
    // The map names "../tiles/ground.tsj" relative to its own folder, levels; what is kept is the
    // path from the content root. The image is resolved from the tileset's folder in the same way.
    EXPECT_EQ(ts.source, "tiles/ground.tsj");
    EXPECT_EQ(ts.name, "ground");
    EXPECT_EQ(ts.imagePath, "tiles/ground.png");
    ASSERT_NE(ts.FindTile(1), nullptr);
    EXPECT_EQ(ts.FindTile(1)->shapes.size(), 1u);
    // FindTile takes a tile id, not a gid, and gives null for a tile the tileset has no entry for.
    // That does not mean the tile is not solid: tile 0 is the ground here.
    EXPECT_EQ(ts.FindTile(0), nullptr);

    ASSERT_EQ(m_map.tileLayers.size(), 2u);
    EXPECT_EQ(m_map.tileLayers[0].physicsLayer, "Ground");
    EXPECT_TRUE(m_map.tileLayers[0].collision);
    EXPECT_FALSE(m_map.tileLayers[1].collision);
    EXPECT_FLOAT_EQ(m_map.tileLayers[1].info.opacity, 0.5f);
    // The arguments are column and row, with rows counted from the top.
    EXPECT_EQ(m_map.tileLayers[0].GidAt(20, 4), 2u);
    ASSERT_EQ(m_map.objectLayers.size(), 2u);
    // Object layers collide only because their property says so, while the Ground tile layer does
    // so without one. Being hidden does not stop a layer from colliding.
    EXPECT_TRUE(m_map.objectLayers[0].collision);
    EXPECT_FALSE(m_map.objectLayers[0].info.visible);
    EXPECT_FALSE(m_map.objectLayers[1].collision);
    // The draw order counts tile and object layers together from 0: Ground, Decor, Colliders,
    // Objects.
    EXPECT_EQ(m_map.objectLayers[1].info.drawOrder, 3);
}

TEST_F(LevelMapTest, GroundMergesIntoBoundedBoxesAndKeepsTheSlope) {
    const CollisionBuild build = BuildCollisionShapes(m_map);
    ASSERT_TRUE(build.errors.empty());
    EXPECT_EQ(build.fullTiles, 60);  // 40 + 20 solid tiles
    // The slope fills only part of its cell, so it counts neither as a full tile nor as a merged
    // box.
    EXPECT_EQ(build.mergedBoxes, 4);

    const std::vector<CollisionShape> ground = FromLayer(build, "Ground");
    std::vector<Rect> boxes;
    std::vector<CollisionShape> polygons;
    for (const CollisionShape& s : ground) {
        EXPECT_EQ(s.layerName, "Ground");
        EXPECT_EQ(s.tag, "");
        // Shapes made from tiles carry 0 here; shapes made from objects carry the object's id.
        EXPECT_EQ(s.sourceObjectId, 0);
        if (s.kind == CollisionShape::Kind::Box) boxes.push_back(s.box);
        if (s.kind == CollisionShape::Kind::Polygon) polygons.push_back(s);
    }
    // Chunks of 16 columns. In the first, both rows merge; in the second, the rows' runs differ (the
    // slope ends the upper one), so they stay apart; the third holds only the bottom row.
    const std::vector<Rect> expected = {
        {{0, 0}, {16, 2}}, {{16, 1}, {20, 2}}, {{16, 0}, {32, 1}}, {{32, 0}, {40, 1}}};
    // The order counts as well: within the second chunk the box of the upper row comes before that
    // of the lower one.
    EXPECT_EQ(boxes, expected);
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<Vec2> slope = {{20, 1}, {21, 1}, {21, 2}};  // counter-clockwise, on the tile grid
    std::vector<Vec2> got = polygons[0].points;
    // The outline is turned to begin at the corner with the smallest x + y: the sums are 21, 22
    // and 23, so (20,1) comes first. Rotating keeps the winding under test, which sorting would
    // hide.
    std::rotate(
        got.begin(),
        std::min_element(got.begin(), got.end(), [](Vec2 a, Vec2 b) { return a.x + a.y < b.x + b.y; }),
        got.end());
    EXPECT_EQ(got, slope);
    EXPECT_TRUE(FromLayer(build, "Decor").empty());
}

TEST_F(LevelMapTest, CollisionObjectsBecomeShapesWithTheirLayerAndTag) {
    const CollisionBuild build = BuildCollisionShapes(m_map);
    const std::vector<CollisionShape> objects = FromLayer(build, "Colliders");
    ASSERT_EQ(objects.size(), 2u);

    EXPECT_EQ(objects[0].kind, CollisionShape::Kind::Polygon);
    EXPECT_EQ(objects[0].sourceObjectId, 10);
    // The layer is named "Colliders" and sets no layer property, so "Ground" is the default
    // physics layer and not a name taken from the map.
    EXPECT_EQ(objects[0].layerName, "Ground");
    // The object stands at (320,64) px, which is (20,2). Its points are offsets from there, and
    // -32 px in y is two units up, so the last one is (22,4).
    EXPECT_EQ(objects[0].points, (std::vector<Vec2>{{20, 2}, {22, 2}, {22, 4}}));

    EXPECT_EQ(objects[1].kind, CollisionShape::Kind::Box);
    EXPECT_EQ(objects[1].sourceObjectId, 11);
    EXPECT_EQ(objects[1].layerName, "Platform");
    EXPECT_EQ(objects[1].tag, "Through");
    // A rectangle hangs from its top-left corner: y 32 px is world 4, and its height of 8 px takes
    // it down to 3.5.
    EXPECT_EQ(objects[1].box, (Rect{{28, 3.5f}, {32, 4}}));
    // Four merged boxes, one slope and two objects.
    EXPECT_EQ(build.shapes.size(), 7u);
}

TEST_F(LevelMapTest, TemplateObjectsArePlacedInWorldUnits) {
    const std::vector<PlacedObject> placed = PlacedObjects(m_map);
    // The two objects of the Colliders layer are not among the placed ones.
    ASSERT_EQ(placed.size(), 3u);

    EXPECT_EQ(placed[0].templateName, "StartPoint");
    EXPECT_EQ(placed[0].name, "Start");
    EXPECT_EQ(placed[0].id, 20);
    EXPECT_EQ(placed[0].shape, ObjectShape::Point);
    EXPECT_EQ(placed[0].position, (Vec2{2, 2}));

    EXPECT_EQ(placed[1].templateName, "Coin");  // written as "class", as Tiled 1.9 does
    // For a rectangle the position is its centre: 48 + 8 = 56 px gives 3.5, and 32 + 8 = 40 px
    // down gives (96 - 40) / 16 = 3.5.
    EXPECT_EQ(placed[1].position, (Vec2{3.5f, 3.5f}));
    EXPECT_EQ(placed[1].size, (Vec2{1, 1}));
    ASSERT_EQ(placed[1].properties.Size(), 2u);
    EXPECT_EQ(placed[1].properties.items[0].name, "ItemType.amount");
    EXPECT_EQ(placed[1].properties.items[0].AsInt(), 2);
    EXPECT_EQ(placed[1].properties.items[1].AsBool(), false);

    // Tile objects hang from their bottom-left corner.
    EXPECT_EQ(placed[2].templateName, "GameFinishFlag");
    EXPECT_EQ(placed[2].shape, ObjectShape::Tile);
    // Unlike the coin's, this position is the corner: 600 / 16 = 37.5 and (96 - 64) / 16 = 2. The
    // centre adds half of the size (1,2), which gives (38,3).
    EXPECT_EQ(placed[2].position, (Vec2{37.5f, 2}));
    EXPECT_EQ(placed[2].center, (Vec2{38, 3}));
    EXPECT_EQ(placed[2].size, (Vec2{1, 2}));
    EXPECT_EQ(placed[2].gid, 1u);
}

TEST(LevelMapFile, MissingTilesetNamesTheMapAndTheFileItLookedFor) {
    tiled_test::TempFolder content;
    // Only the map is written, so its reference to the tileset leads nowhere.
    content.Write("levels/a.tmj", LevelText());
    const LoadResult result = LoadMapFile(content.Path(), "levels/a.tmj");
    ASSERT_FALSE(result.Ok());
    ASSERT_FALSE(result.errors.empty());
    // The place is a JSON pointer to the reference in the map, and the tileset's path is given
    // with the ".." already resolved.
    EXPECT_EQ(result.errors[0].ToString(), content.Path().string() +
                                               "/levels/a.tmj: /tilesets/0/source: cannot read tileset \"" +
                                               content.Path().string() + "/tiles/ground.tsj\"");
}

TEST(LevelMapFile, MissingMapFileIsAnErrorNotACrash) {
    tiled_test::TempFolder content;
    const LoadResult result = LoadMapFile(content.Path(), "levels/none.tmj");
    // The message has no JSON place, since there was no text to point into, and the failure must
    // not set off further errors.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].ToString(),
              content.Path().string() + "/levels/none.tmj: cannot read the map file");
}

}  // namespace
