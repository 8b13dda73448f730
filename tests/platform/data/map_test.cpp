/*
 * The tests write a Tiled map, its tileset and its object templates into the fixture's files, load
 * the map as a template, and check either the scene objects or the errors that come out. MapText
 * builds the map's JSON; LoadMap loads and instantiates it, while MapErrors stops at the error
 * list. Map pixels with y pointing down become units with y pointing up from the map's bottom
 * edge, at 32 px to the unit, so y = 80 in this 4-tile-high map lands at 4 - 80 / 32 = 1.5. File
 * texts and game settings have to be in place before the load that reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content_fixture.h"
#include "platform/data/level_map_info.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/tile_map_renderer.h"

namespace content_test {
namespace {

using platform::BoxCollider;
using platform::ContentError;
using platform::EdgeCollider;
using platform::PolygonCollider;
using platform::Rect;

// The key in the fixture's files. The tests ask for the same map as "LevelMap/Final Level/Level
// Map 3", without the "resources/" folder and the extension, and error texts put "content/" in
// front of it. The three spellings have to change together.
constexpr const char* kMapPath = "resources/LevelMap/Final Level/Level Map 3.tmj";

// Tile ids: 0 solid, 1 slope rising to the right. 32 px tiles.
constexpr const char* kTileset = R"({
  "type": "tileset", "name": "ground", "tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
  "image": "ground.png", "imagewidth": 64, "imageheight": 32,
  "tiles": [{"id": 1, "objectgroup": {"type": "objectgroup", "objects": [
      {"id": 1, "x": 0, "y": 0, "polygon": [{"x": 0, "y": 32}, {"x": 32, "y": 0}, {"x": 32, "y": 32}]}]}}]})";

// 8 x 4 tiles. Ground: the bottom row full, a slope tile at column 7 of the row above. A collision
// layer with a slope polygon and a one-way ledge; three template copies, one pointing at another.
std::string MapText(const std::string& objects, const std::string& mapProperties = "[]") {
    // Cell values are global ids: the tileset's firstgid of 1 plus the tile id, with 0 for an
    // empty cell. Tile 0 (solid) is therefore written as 1 and tile 1 (slope) as 2. Cells run row
    // by row from the top, so row 3 is the bottom of the map.
    std::string data;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 8; ++col) {
            int gid = row == 3 ? 1 : (row == 2 && col == 7 ? 2 : 0);
            // The comma goes before each value but the first, because JSON allows no trailing
            // comma in the data list.
            data += (data.empty() ? "" : ",") + std::to_string(gid);
        }
    }
    // Both arguments are pasted in as raw JSON: mapProperties has to be a whole list, brackets
    // included, while objects is only the inside of one, so an empty string gives an empty object
    // layer. The tileset source is relative to the map's folder; two steps up from
    // "resources/LevelMap/Final Level" it meets the "resources/tilesets/ground.tsj" that MapTest
    // provides.
    return R"({"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
  "renderorder": "right-down", "infinite": false, "width": 8, "height": 4, "tilewidth": 32, "tileheight": 32,
  "nextlayerid": 4, "nextobjectid": 30, "properties": )" +
           mapProperties + R"(,
  "tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}],
  "layers": [
    {"id": 1, "name": "Ground", "type": "tilelayer", "width": 8, "height": 4, "x": 0, "y": 0, "opacity": 1,
     "visible": true, "data": [)" +
           data + R"(]},
    {"id": 2, "name": "Colliders", "type": "objectgroup", "visible": true,
     "properties": [{"name": "collision", "type": "bool", "value": true}],
     "objects": [
       {"id": 10, "name": "", "type": "", "x": 64, "y": 96, "rotation": 0, "visible": true,
        "polygon": [{"x": 0, "y": 0}, {"x": 64, "y": 0}, {"x": 64, "y": -32}]},
       {"id": 11, "name": "Ledge", "type": "", "x": 128, "y": 32, "width": 64, "height": 8, "rotation": 0,
        "visible": true, "properties": [{"name": "layer", "type": "string", "value": "Platform"},
                                         {"name": "tag", "type": "string", "value": "Through"}]}]},
    {"id": 3, "name": "Objects", "type": "objectgroup", "visible": true, "objects": [)" +
           objects + R"(]}]})";
}

// Each object covers a different case: a point with no size, a rectangle that resizes a collider,
// and a copy that refers to object 21 by id. Property names come both plain ("itemType") and with
// the behaviour in front ("ItemType.amount"). "Mover.speed" needs the long form, since ItemType
// has a speed too. The text ends without a comma, so more objects can be appended with a leading
// one.
constexpr const char* kThreeObjects = R"(
  {"id": 20, "name": "Start", "type": "StartPoint", "point": true, "x": 16, "y": 80, "width": 0, "height": 0,
   "rotation": 0, "visible": true},
  {"id": 21, "name": "Coin 1", "type": "Coin", "x": 96, "y": 32, "width": 32, "height": 16, "rotation": 0,
   "visible": true, "properties": [{"name": "ItemType.amount", "type": "int", "value": 5},
                                   {"name": "itemType", "type": "string", "value": "Dart"}]},
  {"id": 22, "name": "Guard", "type": "Guard", "x": 192, "y": 64, "width": 32, "height": 32, "rotation": 0,
   "visible": true, "properties": [{"name": "Mover.speed", "type": "float", "value": 7.5},
                                   {"name": "partner", "type": "object", "value": 21},
                                   {"name": "tag", "type": "string", "value": "Player"}]})";

// Supplies the tileset and the three templates that the map objects name in their "type". The map
// file itself is written by each load, so a test can vary its objects and properties.
class MapTest : public ContentFixture {
protected:
    MapTest() {
        // The Coin template and the map's collision shapes use collider types, which have to be
        // registered with the engine before anything that names them is loaded.
        platform::RegisterPhysicsTypes(engine.Types());
        files["resources/tilesets/ground.tsj"] = kTileset;
        files["templates/StartPoint.json"] =
            R"({"tag": "StartPoint", "components": [{"type": "Marker", "id": 1}]})";
        // The scale of 2 and the 0.5 x 0.5 trigger make the size override visible: a 32 x 16 px
        // rectangle is 1 x 0.5 units, and divided by the scale the collider's own size becomes 0.5
        // x 0.25.
        files["templates/Coin.json"] = R"({"tag": "Coin", "transform": {"scale": 2},
            "components": [{"type": "ItemType"}, {"type": "BoxCollider", "isTrigger": true, "size": [0.5, 0.5]}]})";
        // Guard has no tag of its own, so a tag found on a copy can only come from the map object.
        // Its two behaviours share the field name "speed", which the ambiguity case in kBadMaps
        // relies on.
        files["templates/Guard.json"] = R"({"components": [{"type": "ItemType"}, {"type": "Mover"}]})";
    }

    // Returns null when the map does not load, after recording the formatted errors as a test
    // failure. Callers have to check the result with ASSERT_TRUE before using it. EXPECT is used
    // here because GoogleTest's ASSERT macros return without a value and so do not compile in a
    // function that returns a pointer.
    SceneObject* LoadMap(const std::string& objects, const std::string& properties = "[]") {
        files[kMapPath] = MapText(objects, properties);
        const platform::TemplateLoad load = resources->TryLoadTemplate("LevelMap/Final Level/Level Map 3");
        EXPECT_TRUE(load.Ok()) << platform::FormatErrors(load.errors);
        if (!load.Ok()) return nullptr;
        return GetScene().Instantiate(*load.result, {0, 0, 0}, std::nullopt);
    }

    // Only loads and never instantiates, so any scene object that exists afterwards would have
    // been made by the loading itself.
    std::vector<ContentError> MapErrors(const std::string& objects, const std::string& properties = "[]") {
        files[kMapPath] = MapText(objects, properties);
        return resources->TryLoadTemplate("LevelMap/Final Level/Level Map 3").errors;
    }
};

// Follows one map through the whole conversion: tile layer, collision layer, template copies, then
// a physics query against the result. Most expected numbers follow from unit y = 4 - pixel y / 32,
// so changing the map's height or tile size in MapText moves nearly all of them.
TEST_F(MapTest, TilesCollisionObjectsAndTemplateCopiesBecomeSceneObjects) {
    SceneObject* map = LoadMap(kThreeObjects);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Name(), "Level Map 3");
    const auto* info = map->GetComponent<platform::LevelMapInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bounds, (Rect{{0, 0}, {8, 4}}));

    // The bottom row is one merged box; the slope tile keeps its own polygon.
    SceneObject* ground = &map->GetTransform().Find("Ground")->Object();
    // The object takes the physics layer that shares the tile layer's name. The raycast at the end
    // of this test filters on that layer.
    EXPECT_EQ(ground->Layer(), engine.GetLayers().NameToLayer("Ground"));
    const auto boxes = ground->GetComponents<BoxCollider>();
    ASSERT_EQ(boxes.size(), 1u);
    // The offset is the centre of the merged box: eight tiles in the bottom row span x 0..8 and y
    // 0..1, which gives (4, 0.5).
    EXPECT_EQ(boxes[0]->offset, (Vec2{4.0f, 0.5f}));
    EXPECT_EQ(boxes[0]->size, (Vec2{8.0f, 1.0f}));
    const auto slopes = ground->GetComponents<PolygonCollider>();
    ASSERT_EQ(slopes.size(), 1u);
    Rect slope = slopes[0]->Bounds();
    EXPECT_EQ(slope, (Rect{{7, 1}, {8, 2}}));
    const auto* tiles = ground->GetComponent<platform::TileMapRenderer>();
    ASSERT_TRUE(tiles);
    // Eight tiles of the bottom row plus the slope. Merging applies to the colliders only, so each
    // filled cell still has its own drawn tile, and the 23 empty cells have none.
    ASSERT_EQ(tiles->Tiles().size(), 9u);
    // The slope tile is the atlas's second cell; cells are the tiles' bottom-left corners.
    const auto slopeTile = std::find_if(tiles->Tiles().begin(), tiles->Tiles().end(), [](const auto& t) {
        return t.cell == Vec2{7, 1};
    });
    // The iterator is dereferenced below, so a missing tile has to end the test here.
    ASSERT_NE(slopeTile, tiles->Tiles().end());
    // The image path in the tileset is relative to the tileset's own folder, not to the map's.
    EXPECT_EQ(slopeTile->sprite->imageFile, "content/resources/tilesets/ground.png");
    EXPECT_EQ(slopeTile->sprite->x, 32);
    EXPECT_EQ(slopeTile->sprite->width, 32);

    // The collision layer: the slope polygon on the layer's object, the ledge on its own "Through"
    // object in the "Platform" layer.
    SceneObject* colliders = &map->GetTransform().Find("Colliders")->Object();
    const auto polygons = colliders->GetComponents<PolygonCollider>();
    ASSERT_EQ(polygons.size(), 1u);
    // The polygon's points are relative to its object at (64, 96) px. In map pixels it spans x
    // 64..128 and y 64..96, which is x 2..4 and y 4 - 3 = 1 to 4 - 2 = 2 in units.
    EXPECT_EQ(polygons[0]->Bounds(), (Rect{{2, 1}, {4, 2}}));
    ASSERT_EQ(colliders->Children().size(), 1u);
    SceneObject* ledge = colliders->Children()[0];
    EXPECT_EQ(ledge->Tag(), "Through");
    EXPECT_EQ(ledge->Layer(), engine.GetLayers().NameToLayer("Platform"));
    ASSERT_EQ(ledge->GetComponents<BoxCollider>().size(), 1u);
    // The ledge starts at (128, 32) px and is 64 x 8 px. Its top is at 4 - 32 / 32 = 3 and its
    // bottom at 4 - 40 / 32 = 2.75, with x running from 4 to 6.
    EXPECT_EQ(ledge->GetComponent<BoxCollider>()->Bounds(), (Rect{{4, 2.75f}, {6, 3}}));

    // Template copies: named after their objects, at their centres, with their overrides.
    SceneObject* start = GetScene().FindWithTag("StartPoint");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Name(), "Start");
    EXPECT_EQ(start->GetTransform().Position(), (Vec3{0.5f, 1.5f, 0}));
    SceneObject* coin = GetScene().Find("Coin 1");
    ASSERT_TRUE(coin);
    // A rectangle object is placed by its top-left corner, the copy by its centre: (96 + 16, 32 +
    // 8) = (112, 40) px, which is (3.5, 4 - 1.25) in units.
    EXPECT_EQ(coin->GetTransform().Position(), (Vec3{3.5f, 2.75f, 0}));
    EXPECT_EQ(coin->GetComponent<ItemType>()->amount, 5);
    EXPECT_EQ(coin->GetComponent<ItemType>()->itemType, ItemType::Type::Dart);
    // The rectangle (1 x 0.5 units) sets the trigger's size, under the copy's scale of 2.
    EXPECT_EQ(coin->GetComponent<BoxCollider>()->size, (Vec2{0.5f, 0.25f}));
    EXPECT_TRUE(coin->GetComponent<BoxCollider>()->isTrigger);
    SceneObject* guard = GetScene().Find("Guard");
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->Tag(), "Player");
    EXPECT_EQ(guard->GetComponent<Mover>()->speed, 7.5f);
    // The template's other speed field keeps its default, which shows that "Mover.speed" reached
    // Mover alone.
    EXPECT_EQ(guard->GetComponent<ItemType>()->speed, 1.0f);
    // The map stores the partner as object id 21. After loading, the reference leads to the live
    // copy made for that object, not to the template it came from.
    EXPECT_EQ(guard->GetComponent<ItemType>()->partner.Get(), coin);

    // The world answers queries against what the map built.
    Step();
    auto* world = platform::PhysicsWorld::Of(GetScene());
    ASSERT_TRUE(world);
    // The ray starts at (1, 3.5) and goes straight down. Only the Ground layer is in the mask, and
    // at x = 1 the first Ground collider is the merged box, whose top is at y = 1.
    const auto hit =
        world->Raycast({1.0f, 3.5f}, {0, -1}, 10.0f, LayerMask::Of(engine.GetLayers().NameToLayer("Ground")));
    ASSERT_TRUE(hit.collider);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

// A big level names a few templates hundreds of times: each file is read (and so parsed) once
// per run, however many objects and copies of the map use it.
TEST_F(MapTest, EachTemplateFileIsReadOnceHoweverManyObjectsNameIt) {
    std::string objects = kThreeObjects;
    // Thirty more objects, ids 100 to 129: the odd ones are Coins and the even ones Guards, so
    // each of the two templates is named by 15 further objects.
    for (int id = 100; id < 130; ++id) {
        objects += R"(, {"id": )";
        objects += std::to_string(id);
        objects += id % 2 ? R"(, "type": "Coin")" : R"(, "type": "Guard")";
        objects += R"(, "name": "", "point": true, "x": )";
        objects += std::to_string(id);
        objects += R"(, "y": 40, "rotation": 0, "visible": true})";
    }
    ASSERT_TRUE(LoadMap(objects));
    // A second load and copy of the same map, so the counts below also cover loading the map by
    // name again, not just many objects within one load.
    ASSERT_TRUE(GetScene().Instantiate(*resources->LoadTemplate("LevelMap/Final Level/Level Map 3"),
                                       {0, 0, 0}, std::nullopt));
    for (const char* file : {"templates/Coin.json", "templates/Guard.json", "templates/StartPoint.json",
                             "resources/tilesets/ground.tsj", kMapPath})
        EXPECT_EQ(reads[file], 1) << file;
}

TEST_F(MapTest, MapPropertiesFillTheRootBehaviourTheMapNames) {
    // "root" picks the behaviour to add to the map's root object, and the remaining properties
    // fill its fields, under the plain or the prefixed name. playerNoLimitLife is left out to show
    // that an unnamed field keeps its default.
    SceneObject* map = LoadMap(kThreeObjects, R"([{"name": "root", "type": "string", "value": "LevelRoot"},
        {"name": "levelType", "type": "int", "value": 1},
        {"name": "LevelRoot.sceneName", "type": "string", "value": "story1"}])");
    ASSERT_TRUE(map);
    const auto* root = map->GetComponent<LevelRoot>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->levelType, 1);
    EXPECT_EQ(root->sceneName, "story1");
    EXPECT_FALSE(root->playerNoLimitLife);
}

TEST_F(MapTest, TheBehaviourFromGameSettingsTakesTheMapPropertiesWhenTheMapNamesNone) {
    // The setting has to be applied before the map is loaded. Without it or a "root" property, a
    // map property is an error, as one of the kBadMaps rows shows.
    ASSERT_TRUE(
        platform::ApplyGameSettings(engine, R"({"levelMapBehaviour": "LevelRoot"})", "game.json").empty());
    SceneObject* map =
        LoadMap(kThreeObjects, R"([{"name": "playerNoLimitLife", "type": "bool", "value": true}])");
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->GetComponent<LevelRoot>());
    EXPECT_TRUE(map->GetComponent<LevelRoot>()->playerNoLimitLife);
}

// Covers the two ways an object in Tiled can be turned: the flip flag inside its gid and its
// rotation field.
TEST_F(MapTest, AFlippedTileObjectFacesLeftAndARotatedOneTurns) {
    // The gid 2147483649 is 2^31 + 1: Tiled keeps the horizontal flip in the top bit, which leaves
    // tile 1.
    SceneObject* map = LoadMap(R"(
      {"id": 21, "name": "Left", "type": "Coin", "gid": 2147483649, "x": 32, "y": 64, "width": 32, "height": 32,
       "rotation": 0, "visible": true},
      {"id": 22, "name": "Tilted", "type": "Coin", "x": 96, "y": 32, "width": 32, "height": 32, "rotation": -90,
       "visible": true})");
    ASSERT_TRUE(map);
    SceneObject* left = GetScene().Find("Left");
    ASSERT_TRUE(left);
    // An object with a gid is placed by its bottom-left corner, unlike a plain rectangle. From
    // (32, 64) px the centre is (48, 48) px, so the copy stands at (1.5, 4 - 1.5).
    EXPECT_EQ(left->GetTransform().Position(), (Vec3{1.5f, 2.5f, 0}));
    EXPECT_NEAR(left->GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    // Tiled counts degrees clockwise and the scene counterclockwise, so -90 in the map becomes 90
    // here.
    EXPECT_NEAR(GetScene().Find("Tilted")->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
}

// One failing map: objects and properties go to MapErrors as they are, error is the exact text
// expected of the first error, and what labels the row in failure output.
struct BadMap {
    const char* what;
    const char* objects;
    const char* properties;
    const char* error;
};

// Error texts are compared whole, so rewording a message, or changing the order of components in a
// template, breaks rows here: "ItemType, BoxCollider" follows the Coin template's component list.
// Object 11, used as a bad partner, is the ledge that MapText puts on the collision layer. Rows
// about map properties leave objects empty, so that nothing else in the map can fail first.
const BadMap kBadMaps[] = {
    {"misspelt field",
     R"({"id": 57, "name": "Coin", "type": "Coin", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true, "properties": [{"name": "amout", "type": "int", "value": 5}]})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "Coin": "amout" is not a field of ItemType, BoxCollider (did you mean "amount"?))"},
    {"value of the wrong type",
     R"({"id": 57, "name": "Coin", "type": "Coin", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true, "properties": [{"name": "ItemType.amount", "type": "string", "value": "five"}]})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "Coin": ItemType.amount: expected an integer, got "five")"},
    {"field two behaviours have",
     R"({"id": 57, "name": "G", "type": "Guard", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true, "properties": [{"name": "speed", "type": "float", "value": 2}]})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "G": "speed" is a field of ItemType, Mover: write "ItemType.speed")"},
    {"behaviour the template lacks",
     R"({"id": 57, "name": "C", "type": "Coin", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true, "properties": [{"name": "Mover.speed", "type": "float", "value": 2}]})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "C": template "Coin" has no Mover (it has ItemType, BoxCollider))"},
    {"unknown template",
     R"({"id": 57, "name": "C", "type": "Coni", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "C": no template "Coni" (looked for content/templates/Coni.json, content/resources/Coni.tmj, content/resources/Coni.json) (did you mean "Coin"?))"},
    {"object without a class",
     R"({"id": 57, "name": "C", "type": "", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "C": the object has no class: set its class to the name of a template, or put it on a layer with the property collision = true)"},
    {"object property pointing at a collider",
     R"({"id": 57, "name": "G", "type": "Guard", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true, "properties": [{"name": "partner", "type": "object", "value": 11}]})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "G": the object property points at object 11, which places no template copy)"},
    {"unknown physics layer on a copy",
     R"({"id": 57, "name": "C", "type": "Coin", "x": 0, "y": 0, "width": 32, "height": 32, "rotation": 0,
         "visible": true, "properties": [{"name": "layer", "type": "string", "value": "Enemys"}]})",
     "[]",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: layer "Objects" object 57 "C": no physics layer named "Enemys" (did you mean "Enemies"?))"},
    {"map property with no behaviour to take it", "", R"([{"name": "levelType", "type": "int", "value": 1}])",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: map property "levelType": no behaviour takes map properties: add a map property "root" naming one (or set "levelMapBehaviour" in game.json))"},
    {"misspelt map property", "",
     R"([{"name": "root", "type": "string", "value": "LevelRoot"}, {"name": "levelTipe", "type": "int", "value": 1}])",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: map property "levelTipe": "levelTipe" is not a field of LevelRoot (did you mean "levelType"?))"},
    {"unknown root behaviour", "", R"([{"name": "root", "type": "string", "value": "LevelRot"}])",
     R"(content/resources/LevelMap/Final Level/Level Map 3.tmj: map property "root": no behaviour named "LevelRot" (did you mean "LevelRoot"?))"},
};

class MapErrorTest : public MapTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(MapErrorTest, NamesTheMapTheLayerAndTheObject) {
    const BadMap& bad = GetParam();
    const auto errors = MapErrors(bad.objects, bad.properties);
    ASSERT_FALSE(errors.empty()) << bad.what;
    EXPECT_EQ(errors.front().ToString(), bad.error) << bad.what;
    // Asking again through the plain call has to give nothing as well: a map that failed once must
    // not be handed out half built.
    EXPECT_FALSE(resources->LoadTemplate("LevelMap/Final Level/Level Map 3")) << bad.what;
    EXPECT_EQ(LiveObjects(), 0u) << bad.what;
}

// Each row of kBadMaps runs as a test of its own with a fresh fixture, so a new case needs only a
// new row.
INSTANTIATE_TEST_SUITE_P(Maps, MapErrorTest, ::testing::ValuesIn(kBadMaps));

TEST_F(MapTest, TiledErrorsKeepTheirPlace) {
    // Written out in full because MapText always produces an orthogonal map.
    files[kMapPath] = R"({"type": "map", "orientation": "isometric", "width": 2, "height": 2, "tilewidth": 32,
        "tileheight": 32, "infinite": false, "layers": [], "tilesets": []})";
    const auto errors = resources->TryLoadTemplate("LevelMap/Final Level/Level Map 3").errors;
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "content/resources/LevelMap/Final Level/Level Map 3.tmj");
    // Only the word "isometric" is looked for, so the rest of the message can change freely; the
    // file is checked exactly, through its own field.
    EXPECT_NE(errors[0].message.find("isometric"), std::string::npos) << errors[0].ToString();
}

}  // namespace
}  // namespace content_test
