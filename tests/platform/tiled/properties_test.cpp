// Typed custom properties, object templates, groups and the object shapes a level uses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/tiled/collision_shapes.h"
#include "platform/tiled/placed_objects.h"
#include "tiled_test_support.h"

namespace {

using namespace platform::tiled;
using nlohmann::json;
using platform::Color;
using platform::Rect;
using platform::Vec2;

// Loads small maps and checks the values a level reads from them: typed properties, placed
// objects, collision shapes, templates and layers. Most tests start from this map, add JSON and
// load it with LoadOk. With 10 rows of 32 pixels, positions turn into world units as x / 32 and 10
// - y / 32, because pixels count down from the top and the world counts up from the bottom. Pixel
// (32, 64) becomes (1, 8).
json EmptyMap() {
    return json::parse(R"({"width": 10, "height": 10, "tilewidth": 32, "tileheight": 32, "tilesets": [],
                           "layers": []})");
}

// The objects text must be a valid JSON array, or json::parse throws. With collision set, the
// layer carries the flag that its objects take over unless they have their own.
json ObjectLayer(const char* name, const char* objects, bool collision = false) {
    json layer = {{"name", name}, {"type", "objectgroup"}, {"objects", json::parse(objects)}};
    if (collision)
        layer["properties"] = json::parse(R"([{"name": "collision", "type": "bool", "value": true}])");
    return layer;
}

TEST(Properties, EveryTiledTypeIsReadWithItsType) {
    json m = EmptyMap();
    m["properties"] = json::parse(R"([
        {"name": "title", "type": "string", "value": "Cave"},
        {"name": "lives", "type": "int", "value": -3},
        {"name": "gravity", "type": "float", "value": 9},
        {"name": "dark", "type": "bool", "value": true},
        {"name": "fog", "type": "color", "value": "#80ff0000"},
        {"name": "opaque", "type": "color", "value": "#00ff00"},
        {"name": "unset", "type": "color", "value": ""},
        {"name": "music", "type": "file", "value": "../audio/cave.ogg"},
        {"name": "boss", "type": "object", "value": 12},
        {"name": "Enemy.stats", "type": "class", "propertytype": "Stats",
         "value": {"health": 3, "speed": 1.5, "name": "Bat", "flying": true, "drop": {"coins": 2}}},
        {"name": "untyped", "value": "a string by default"}
    ])");
    const TiledMap map = tiled_test::LoadOk(m.dump());
    const Properties& p = map.properties;
    ASSERT_EQ(p.Size(), 11u);
    EXPECT_EQ(*p.Find("title")->AsString(), "Cave");
    EXPECT_EQ(p.Find("lives")->AsInt(), -3);
    // The file holds a plain 9, so the declared type decides, not the way the number is written.
    EXPECT_EQ(p.Find("gravity")->type, PropertyType::Float);
    EXPECT_EQ(p.Find("gravity")->AsFloat(), 9.0);
    EXPECT_EQ(p.Find("lives")->AsFloat(), -3.0) << "ints read as floats too";
    EXPECT_EQ(p.Find("dark")->AsBool(), true);
    // Eight digits put alpha first: 80 is 128 of 255, then red ff. The six-digit colour below has
    // no alpha and must come out opaque.
    const Color fog = *p.Find("fog")->AsColor();
    EXPECT_FLOAT_EQ(fog.r, 1.0f);
    EXPECT_FLOAT_EQ(fog.g, 0.0f);
    EXPECT_NEAR(fog.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p.Find("opaque")->AsColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(p.Find("unset")->AsColor(), Color::Clear());
    // The text as written is kept beside the resolved path, which starts from the map's folder and
    // so loses the leading step up.
    EXPECT_EQ(p.Find("music")->AsFile()->written, "../audio/cave.ogg");
    EXPECT_EQ(p.Find("music")->AsFile()->contentPath, "audio/cave.ogg");
    EXPECT_EQ(p.Find("boss")->AsObject(), ObjectRef{12});
    EXPECT_EQ(p.Find("title")->AsInt(), std::nullopt) << "no silent conversions";

    const Property& stats = *p.Find("Enemy.stats");
    EXPECT_EQ(stats.propertyType, "Stats");
    // Members carry no type of their own, so it comes from the JSON value: 3 is an int, 1.5 a
    // float, true a bool, and a nested object another class.
    const std::vector<Property>& members = *stats.AsClass();
    ASSERT_EQ(members.size(), 5u);
    // JSON objects keep their keys sorted.
    EXPECT_EQ(members[0].name, "drop");
    EXPECT_EQ(members[0].AsClass()->at(0).AsInt(), 2);
    EXPECT_EQ(members[1].AsBool(), true);
    EXPECT_EQ(members[2].AsInt(), 3);
    EXPECT_EQ(*members[3].AsString(), "Bat");
    EXPECT_EQ(members[4].AsFloat(), 1.5);
    EXPECT_EQ(*p.Find("untyped")->AsString(), "a string by default");
}

// Each object uses the layer offset of 32 pixels both ways, and the position expected depends on
// the shape: the centre for the box, the ellipse and the text, the anchor for the polyline.
TEST(Objects, ShapesRotationAndLayerOffsetsInWorldUnits) {
    json m = EmptyMap();
    json layer = ObjectLayer("Objects", R"([
        {"id": 1, "name": "Door", "type": "Door", "x": 64, "y": 64, "width": 64, "height": 32, "rotation": 90},
        {"id": 2, "name": "Path", "type": "MovingPlatform", "x": 32, "y": 288,
         "polyline": [{"x": 0, "y": 0}, {"x": 64, "y": 0}, {"x": 64, "y": -32}]},
        {"id": 3, "name": "Zone", "type": "DeadZone", "x": 0, "y": 0, "width": 32, "height": 64, "ellipse": true},
        {"id": 4, "name": "Sign", "type": "Sign", "x": 0, "y": 0, "width": 32, "height": 16,
         "text": {"text": "Hi", "wrap": true}}
    ])");
    layer["offsetx"] = 32;
    layer["offsety"] = 32;
    m["layers"].push_back(layer);
    const TiledMap map = tiled_test::LoadOk(m.dump());
    const std::vector<PlacedObject> placed = PlacedObjects(map);
    ASSERT_EQ(placed.size(), 4u);

    // Anchor at pixel (96, 96) after the offset, turned 90 degrees clockwise: the 64 x 32 box hangs
    // down and to the left of it, so its centre is at pixel (80, 128).
    EXPECT_EQ(placed[0].rotation, -90.0f);
    EXPECT_NEAR(placed[0].position.x, 2.5f, 1e-5f);
    EXPECT_NEAR(placed[0].position.y, 6.0f, 1e-5f);
    EXPECT_EQ(placed[0].size, (Vec2{2, 1}));

    EXPECT_EQ(placed[1].shape, ObjectShape::Polyline);
    // The anchor is at pixel (64, 320), the bottom edge of the map, so y is 0. The points are
    // world positions too, not offsets: the last one, 32 pixels higher, ends at y = 1.
    EXPECT_EQ(placed[1].position, (Vec2{2, 0}));
    EXPECT_EQ(placed[1].points, (std::vector<Vec2>{{2, 0}, {4, 0}, {4, 1}}));

    EXPECT_EQ(placed[2].shape, ObjectShape::Ellipse);
    // The offset puts the 32 x 64 box at (32, 32), so its centre is pixel (48, 64), which gives
    // 1.5 and 10 - 2 = 8.
    EXPECT_EQ(placed[2].position, (Vec2{1.5f, 8}));
    EXPECT_EQ(placed[3].shape, ObjectShape::Text);
    EXPECT_EQ(placed[3].position, (Vec2{1.5f, 8.75f}));
}

// The object's own collision property beats the layer's flag in both directions: Wall becomes a
// shape in a plain layer, and Spring stays a placement in a collision layer. An object ends up in
// one of the two lists, so the five objects split into 2 placements and 3 shapes.
TEST(Objects, OwnCollisionPropertyMovesAnObjectBetweenShapesAndPlacements) {
    json m = EmptyMap();
    m["layers"].push_back(ObjectLayer("Objects", R"([
        {"id": 1, "name": "Coin", "type": "Coin", "x": 0, "y": 0, "width": 32, "height": 32},
        {"id": 2, "name": "Wall", "x": 32, "y": 0, "width": 32, "height": 320,
         "properties": [{"name": "collision", "type": "bool", "value": true}]}
    ])"));
    m["layers"].push_back(ObjectLayer("Solid", R"([
        {"id": 3, "x": 0, "y": 288, "width": 320, "height": 32},
        {"id": 4, "name": "Spring", "type": "Spring", "x": 64, "y": 288, "point": true,
         "properties": [{"name": "collision", "type": "bool", "value": false}]},
        {"id": 5, "x": 0, "y": 0, "width": 64, "height": 32, "ellipse": true}
    ])",
                                      true));
    const TiledMap map = tiled_test::LoadOk(m.dump());

    const std::vector<PlacedObject> placed = PlacedObjects(map);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].id, 1);
    EXPECT_EQ(placed[1].id, 4);

    const CollisionBuild build = BuildCollisionShapes(map);
    ASSERT_EQ(build.shapes.size(), 3u);
    EXPECT_EQ(build.shapes[0].sourceObjectId, 2);
    // The rectangle holds its two corners, not a corner and a size: pixels 32 to 64 across become
    // 1 to 2, and the full height becomes 0 to 10.
    EXPECT_EQ(build.shapes[0].box, (Rect{{1, 0}, {2, 10}}));
    EXPECT_EQ(build.shapes[1].sourceObjectId, 3);
    EXPECT_EQ(build.shapes[2].sourceObjectId, 5);
    EXPECT_EQ(build.shapes[2].kind, CollisionShape::Kind::Polygon);
    EXPECT_EQ(build.shapes[2].points.size(), 8u) << "an ellipse is approximated by an octagon";
}

// Object 7 takes all but its position from the template, while object 8 also replaces the name and
// one property. The template's tileset path is relative to the template's folder and must lead to
// the same file as the map's own source.
TEST(Templates, InstanceFieldsAndPropertiesOverrideTheTemplate) {
    tiled_test::MemoryFiles files;
    files.files["templates/coin.tj"] = R"({"type": "template",
        "tileset": {"firstgid": 1, "source": "../tiles/items.tsj"},
        "object": {"name": "Coin", "type": "Coin", "gid": 2, "width": 32, "height": 32,
                   "properties": [{"name": "amount", "type": "int", "value": 1},
                                  {"name": "sound", "type": "string", "value": "coin"}]}})";
    files.files["tiles/items.tsj"] =
        R"({"name": "items", "tilewidth": 32, "tileheight": 32, "tilecount": 4})";
    json m = EmptyMap();
    // The tileset named other owns gids 1 to 10, so a template gid of 2 used as it stands would
    // pick one of its tiles.
    m["tilesets"] =
        json::parse(R"([{"firstgid": 1, "name": "other", "tilewidth": 32, "tileheight": 32, "tilecount": 10},
                                    {"firstgid": 11, "source": "../tiles/items.tsj"}])");
    m["layers"].push_back(ObjectLayer("Objects", R"([
        {"id": 7, "template": "../templates/coin.tj", "x": 32, "y": 64},
        {"id": 8, "template": "../templates/coin.tj", "name": "BigCoin", "x": 96, "y": 64,
         "properties": [{"name": "amount", "type": "int", "value": 5}]}
    ])"));
    const TiledMap map = tiled_test::LoadOk(m.dump(), files);
    const std::vector<MapObject>& objects = map.objectLayers[0].objects;
    ASSERT_EQ(objects.size(), 2u);

    EXPECT_EQ(objects[0].templatePath, "templates/coin.tj");
    EXPECT_EQ(objects[0].name, "Coin");
    EXPECT_EQ(objects[0].type, "Coin");
    // The template's gid 2 counts from its own firstgid 1; in this map that tileset starts at 11.
    EXPECT_EQ(objects[0].gid, 12u);
    EXPECT_EQ(objects[0].worldPosition, (Vec2{1, 8}));
    EXPECT_EQ(objects[0].properties.Find("amount")->AsInt(), 1);

    EXPECT_EQ(objects[1].name, "BigCoin");
    EXPECT_EQ(objects[1].properties.Find("amount")->AsInt(), 5);
    EXPECT_EQ(*objects[1].properties.Find("sound")->AsString(), "coin");
    // Properties merge by name: the instance's amount replaces the template's and sound is kept,
    // so there are 2 and not 3.
    EXPECT_EQ(objects[1].properties.Size(), 2u);

    // The template file is read once however many objects use it.
    EXPECT_EQ(std::count(files.requested.begin(), files.requested.end(), "templates/coin.tj"), 1);
}

// The template's gid has to be matched to one of the map's tilesets, and this map has none. The
// tileset file is not among the files either, but the single error must be about the map's list.
TEST(Templates, TemplateWhoseTilesetTheMapLacksIsAnError) {
    tiled_test::MemoryFiles files;
    files.files["levels/coin.tj"] = R"({"type": "template", "tileset": {"firstgid": 1, "source": "items.tsj"},
        "object": {"type": "Coin", "gid": 1, "width": 32, "height": 32}})";
    json m = EmptyMap();
    m["layers"].push_back(ObjectLayer("Objects", R"([{"id": 7, "template": "coin.tj", "x": 32, "y": 64}])"));
    const LoadResult result = LoadMap(m.dump(), "levels/test.tmj", files.Content());
    ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
    EXPECT_EQ(
        result.errors[0].ToString(),
        "content/levels/test.tmj: layer \"Objects\" object 7: the template's tileset \"levels/items.tsj\" is "
        "not one of the map's tilesets; add it to the map");
}

TEST(Layers, GroupsFlattenWithCombinedOffsetsOpacityAndVisibility) {
    json m = EmptyMap();
    m["layers"] = json::parse(R"([
        {"type": "imagelayer", "name": "Sky", "image": "../art/sky.png", "parallaxx": 0.25, "repeatx": true},
        {"type": "group", "name": "Outer", "offsetx": 32, "opacity": 0.5, "visible": false, "layers": [
          {"type": "group", "name": "Inner", "offsety": 64, "parallaxx": 2, "layers": [
            {"type": "objectgroup", "name": "Deep", "offsetx": 16, "opacity": 0.5, "objects": [
              {"id": 1, "name": "P", "type": "Player", "point": true, "x": 0, "y": 0}]}]}]}
    ])");
    const TiledMap map = tiled_test::LoadOk(m.dump());
    ASSERT_EQ(map.imageLayers.size(), 1u);
    EXPECT_EQ(map.imageLayers[0].imagePath, "art/sky.png");
    EXPECT_TRUE(map.imageLayers[0].repeatX);
    EXPECT_EQ(map.imageLayers[0].info.parallax, (Vec2{0.25f, 1}));

    ASSERT_EQ(map.objectLayers.size(), 1u);
    const LayerInfo& deep = map.objectLayers[0].info;
    EXPECT_EQ(deep.offset, (Vec2{48, 64}));
    // An offset is a distance, so y only changes sign, -64 / 32 = -2, and the map height plays no
    // part.
    EXPECT_EQ(deep.worldOffset, (Vec2{1.5f, -2}));
    EXPECT_FLOAT_EQ(deep.opacity, 0.25f);
    EXPECT_FALSE(deep.visible);
    EXPECT_EQ(deep.parallax, (Vec2{2, 1}));
    // The groups take no place in the drawing order: Sky comes first and this layer is next, at 1.
    EXPECT_EQ(deep.drawOrder, 1);
    // Objects in a hidden layer are still placed. This one lies at pixel (48, 64) through the
    // offsets alone.
    EXPECT_EQ(PlacedObjects(map).at(0).position, (Vec2{1.5f, 8}));
}

TEST(Layers, Base64DataReadsLikeCsv) {
    json m = EmptyMap();
    // The map is cut down to the layer's 2 x 1, since a layer of another size is refused.
    m["width"] = 2;
    m["height"] = 1;
    m["tilesets"] =
        json::parse(R"([{"firstgid": 1, "name": "t", "tilewidth": 32, "tileheight": 32, "tilecount": 2}])");
    // Little-endian 32-bit gids: 2, then 1 flipped horizontally.
    m["layers"] =
        json::parse(R"([{"type": "tilelayer", "name": "L", "width": 2, "height": 1, "encoding": "base64",
                                   "compression": "", "data": "AgAAAAEAAIA="}])");
    const TiledMap map = tiled_test::LoadOk(m.dump());
    // The stored gids keep the flip flag in the top bit, and DecodeGid separates it from the id 1.
    // Code that needs the plain id has to decode first.
    EXPECT_EQ(map.tileLayers[0].gids, (std::vector<std::uint32_t>{2u, 0x80000001u}));
    EXPECT_EQ(DecodeGid(map.tileLayers[0].gids[1]), (TileRef{1, true, false, false}));
}

}  // namespace
