// Every kind of broken map is refused with one message that names the file and the place.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/tiled/load_map.h"
#include "tiled_test_support.h"

namespace {

using namespace platform::tiled;
using nlohmann::json;

// Feeds LoadMap maps that are broken in one way each and checks the text, the place and the number
// of the errors. BaseMap builds a small valid map; the BadMaps table pairs an edit of it with the
// error expected, and EachBadMapGivesItsOneMessage applies the edit to a fresh copy, dumps it to
// text and loads it. Edits reach values by index, so layer 0 must stay Ground, 1 Objects and 2
// Colliders. The later tests cover error fields, external files, refused paths and the cap on
// errors.
json BaseMap() {
    return json::parse(R"({
      "type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 2,
                    "columns": 2, "image": "t.png"}],
      "layers": [
        {"id": 1, "name": "Ground", "type": "tilelayer", "width": 2, "height": 1, "data": [1, 0]},
        {"id": 2, "name": "Objects", "type": "objectgroup", "objects": [
          {"id": 5, "name": "Coin", "type": "Coin", "x": 8, "y": 8, "width": 16, "height": 16,
           "properties": [{"name": "amount", "type": "int", "value": 1}]}]},
        {"id": 3, "name": "Colliders", "type": "objectgroup",
         "properties": [{"name": "collision", "type": "bool", "value": true}],
         "objects": [{"id": 9, "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 16, "y": 0}, {"x": 16, "y": 16}]}]}
      ]})");
}

// Returns a reference into m, so edits change the caller's map and m must outlive it. The
// non-const operator[] adds missing members instead of failing, so after a reordering of the base
// map's layers these edits could land elsewhere without a complaint.
json& Coin(json& m) {
    return m["layers"][1]["objects"][0];
}

// A row needs edit or rawText, and rawText wins when both are set. An empty expected selects a
// looser check, on part of the nesting message.
struct BadMap {
    const char* what;
    std::function<void(json&)> edit;
    std::string expected;           // the one error, as ToString() gives it
    const char* rawText = nullptr;  // used instead of the edited base map when set
};

constexpr const char* kFile = "content/levels/test.tmj: ";

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// lambdas capture nothing and change only the map passed in, so rows do not depend on their order.
const std::vector<BadMap>& BadMaps() {
    static const std::vector<BadMap> cases = {
        {"truncated JSON", nullptr,
         "not valid JSON: parse error at line 1, column 14: syntax error while parsing object key - "
         "unexpected "
         "end of input; expected string literal",
         R"({"width": 3, )"},
        {"number too large for a double", nullptr, "not valid JSON: number overflow parsing '1e400'",
         R"({"width": 1e400})"},
        {"not an object", nullptr, "a map must be a JSON object, not an array", "[1, 2]"},
        {"a tileset file opened as a map", [](json& m) { m["type"] = "tileset"; },
         "/type: expected a map, but the file is a \"tileset\""},
        {"infinite map", [](json& m) { m["infinite"] = true; },
         "/infinite: infinite maps are not supported; untick Infinite in the map properties"},
        {"isometric map", [](json& m) { m["orientation"] = "isometric"; },
         "/orientation: the map is \"isometric\"; only orthogonal maps are supported"},
        {"zero width", [](json& m) { m["width"] = 0; },
         "/width: \"width\" is 0; it must be between 1 and 100000"},
        {"tile height as text", [](json& m) { m["tileheight"] = "16"; },
         "/tileheight: \"tileheight\" must be an integer, not string \"16\""},
        {"missing layers", [](json& m) { m.erase("layers"); }, "/layers: \"layers\" is missing"},
        {"chunked layer", [](json& m) { m["layers"][0]["chunks"] = json::array(); },
         "layer \"Ground\": the layer is stored in chunks (an infinite map); infinite maps are not "
         "supported"},
        {"zlib layer data",
         [](json& m) {
             m["layers"][0]["encoding"] = "base64";
             m["layers"][0]["compression"] = "zlib";
             m["layers"][0]["data"] = "eJxjZGBgAAAACAAC";
         },
         "layer \"Ground\": layer data compressed with \"zlib\" is not supported; set Tile Layer Format to "
         "CSV "
         "or Base64 (uncompressed) in the map properties"},
        {"short base64 data",
         [](json& m) {
             // Eight base64 characters, two of them padding, make 4 bytes: one tile, where the 2 x
             // 1 layer needs 2 * 4 = 8.
             m["layers"][0]["encoding"] = "base64";
             m["layers"][0]["data"] = "AQAAAA==";
         },
         "layer \"Ground\": base64 \"data\" holds 4 bytes; the layer needs 8 (4 per tile)"},
        {"too few tile ids", [](json& m) { m["layers"][0]["data"] = {1}; },
         "layer \"Ground\": \"data\" has 1 tile ids; a 2 x 1 layer needs 2"},
        {"layer larger than the map", [](json& m) { m["layers"][0]["width"] = 3; },
         "layer \"Ground\": the layer is 3 x 1 tiles but the map is 2 x 1"},
        {"negative tile id",
         [](json& m) {
             m["layers"][0]["data"] = {1, -1};
         },
         "layer \"Ground\": a tile id must be an integer from 0 to 4294967295, not integer -1"},
        {"gid past the tilesets",
         [](json& m) {
             // The tileset starts at gid 1 and has 2 tiles, so it owns gids 1 and 2, and 3 is the
             // first one past it.
             m["layers"][0]["data"] = {1, 3};
         },
         "layer \"Ground\": the tile at column 1, row 0 has gid 3, which is in no tileset"},
        {"flipped gid past the tilesets",
         [](json& m) {
             // The top bit marks a horizontal flip and is not part of the id. The message must say
             // gid 7, so the flag has to come off before the gid is looked up and printed.
             m["layers"][0]["data"] = {1, 0x80000000u | 7u};
         },
         "layer \"Ground\": the tile at column 1, row 0 has gid 7, which is in no tileset"},
        {"unknown layer type", [](json& m) { m["layers"][0]["type"] = "hexlayer"; },
         "layer \"Ground\": unknown layer type \"hexlayer\"; expected tilelayer, objectgroup, imagelayer or "
         "group"},
        {"collision flag as text",
         [](json& m) {
             m["layers"][0]["properties"] =
                 json::parse(R"([{"name": "collision", "type": "string", "value": "no"}])");
         },
         "layer \"Ground\": property \"collision\" must be a bool, not string"},
        {"object x as text", [](json& m) { Coin(m)["x"] = "ten"; },
         "layer \"Objects\" object 5 \"Coin\": \"x\" must be a number, not string \"ten\""},
        {"typo'd int value", [](json& m) { Coin(m)["properties"][0]["value"] = "3"; },
         "layer \"Objects\" object 5 \"Coin\": property \"amount\" (int) must be an integer, not string "
         "\"3\""},
        {"unknown property type", [](json& m) { Coin(m)["properties"][0]["type"] = "integer"; },
         "layer \"Objects\" object 5 \"Coin\": property \"amount\" has unknown type \"integer\"; use string, "
         "int, "
         "float, bool, color, file, object or class"},
        {"pre-1.2 properties",
         [](json& m) {
             Coin(m)["properties"] = json::object({{"amount", 1}});
         },
         "layer \"Objects\" object 5 \"Coin\": \"properties\" is in the pre-1.2 object form; open and save "
         "the file "
         "in Tiled 1.2 or later"},
        {"bad colour",
         [](json& m) {
             Coin(m)["properties"][0] = {{"name", "tint"}, {"type", "color"}, {"value", "red"}};
         },
         "layer \"Objects\" object 5 \"Coin\": property \"tint\" (color) must be a colour \"#AARRGGBB\", not "
         "string "
         "\"red\""},
        {"file property leaving the content folder",
         [](json& m) {
             // References start from the map's folder, levels: the first .. reaches the content
             // folder and the second already leaves it.
             Coin(m)["properties"][0] = {{"name", "sfx"}, {"type", "file"}, {"value", "../../../etc/passwd"}};
         },
         "layer \"Objects\" object 5 \"Coin\": property \"sfx\" (file) \"../../../etc/passwd\": the path "
         "leaves the "
         "content folder"},
        {"tile object with a bad gid", [](json& m) { Coin(m)["gid"] = 40; },
         "layer \"Objects\" object 5 \"Coin\": the tile object has gid 40, which is in no tileset"},
        {"self-crossing collision polygon",
         [](json& m) {
             // Edge i starts at point i. Edge 0 runs from (0,0) to (16,16) and edge 2 from (16,0)
             // to (0,16), so they cross at (8,8).
             m["layers"][2]["objects"][0]["polygon"] =
                 json::parse(R"([{"x":0,"y":0},{"x":16,"y":16},{"x":16,"y":0},{"x":0,"y":16}])");
         },
         "layer \"Colliders\" object 9: collision polygon: edges 0 and 2 of the polygon cross or touch; a "
         "collision "
         "polygon must not cross itself"},
        {"flat collision polygon",
         [](json& m) {
             // All points lie on y = x. The closing edge runs back over the other two, yet the
             // message about area must win over the one about touching edges.
             m["layers"][2]["objects"][0]["polygon"] =
                 json::parse(R"([{"x":0,"y":0},{"x":8,"y":8},{"x":16,"y":16}])");
         },
         "layer \"Colliders\" object 9: collision polygon: the polygon has no area (its points lie on one "
         "line)"},
        {"collision rectangle without size",
         [](json& m) {
             m["layers"][2]["objects"][0].erase("polygon");
             m["layers"][2]["objects"][0]["width"] = 0;
         },
         "layer \"Colliders\" object 9: a collision rectangle needs a width and a height (it is 0.0 x 0.0 "
         "pixels)"},
        {"self-crossing tile shape",
         [](json& m) {
             // Tile 1 is a local id, gid 2 in this map, while the Ground layer places only gid 1.
             // The error is still expected, so tile shapes are checked even when the map does not
             // use the tile.
             m["tilesets"][0]["tiles"] =
                 json::parse(R"([{"id": 1, "objectgroup": {"objects": [{"id": 1, "x": 0, "y": 0,
               "polygon": [{"x":0,"y":0},{"x":16,"y":16},{"x":16,"y":0},{"x":0,"y":16}]}]}}])");
         },
         "tileset \"t\" tile 1 shape 0: collision polygon: edges 0 and 2 of the polygon cross or touch; a "
         "collision "
         "polygon must not cross itself"},
        {"overlapping tilesets",
         [](json& m) {
             // A copy, so the first tileset keeps gids 1 and 2. The second starts at 2, which both
             // then claim; a start of 3 would not overlap.
             json second = m["tilesets"][0];
             second["firstgid"] = 2;
             second["name"] = "u";
             m["tilesets"].push_back(second);
         },
         "/tilesets: tilesets \"t\" and \"u\" claim the same gids (firstgid 1 with 2 tiles, then firstgid "
         "2)"},
        {"missing external tileset",
         [](json& m) {
             // The Ground layer still holds gid 1, which now has no tileset behind it. One error
             // is expected all the same: a tileset that fails to load must not set off further
             // errors about its gids.
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "../tiles/none.tsj"}};
         },
         "/tilesets/0/source: cannot read tileset \"content/tiles/none.tsj\""},
        {"XML tileset",
         [](json& m) {
             m["tilesets"][0] = {{"firstgid", 1}, {"source", "ground.tsx"}};
         },
         "/tilesets/0/source: tileset \"ground.tsx\" is in Tiled's XML format; export it as a JSON tileset "
         "(.tsj) and "
         "point the map at that"},
        {"groups nested too deep",
         [](json& m) {
             // Wraps the original layers in 40 groups from the inside out, one per pass, which is
             // past the limit of 32 that the message names.
             json inner = m["layers"];
             for (int i = 0; i < 40; ++i)
                 inner = json::array({{{"type", "group"}, {"name", "g"}, {"layers", inner}}});
             m["layers"] = inner;
         },
         ""},  // checked separately below: the message names 33 nested groups
    };
    return cases;
}

// Guards the table: if the unedited map were refused, a failing row would say nothing about its
// own edit.
TEST(LoadErrors, BaseMapLoads) {
    const LoadResult result = LoadMap(BaseMap().dump(), "levels/test.tmj", {});
    EXPECT_TRUE(result.Ok()) << result.ErrorText();
}

// A failed ASSERT ends the whole test, so later rows do not run, while a failed EXPECT moves on to
// the next check. SCOPED_TRACE adds the row's name to either failure.
TEST(LoadErrors, EachBadMapGivesItsOneMessage) {
    for (const BadMap& bad : BadMaps()) {
        SCOPED_TRACE(bad.what);
        std::string text;
        // Broken JSON has no tree to edit, so such rows bring their own text. Their edit is null,
        // and calling an empty std::function would throw.
        if (bad.rawText != nullptr) {
            text = bad.rawText;
        } else {
            json m = BaseMap();
            bad.edit(m);
            text = m.dump();
        }
        const LoadResult result = LoadMap(text, "levels/test.tmj", {});
        ASSERT_FALSE(result.Ok());
        ASSERT_FALSE(result.errors.empty());
        if (bad.expected.empty()) {
            EXPECT_NE(result.errors[0].message.find("nested more than 32 deep"), std::string::npos)
                << result.ErrorText();
            continue;
        }
        EXPECT_EQ(result.errors[0].ToString(), kFile + bad.expected);
        EXPECT_EQ(result.errors.size(), 1u) << result.ErrorText();
    }
}

// The table shows that ToString() names this place by layer and object id. The pointer field must
// still reach the exact value by zero-based index: layer 1, object 0, property 0.
TEST(LoadErrors, PointerLeadsToTheValueEvenWhenThePlaceIsAnObject) {
    json m = BaseMap();
    Coin(m)["properties"][0]["value"] = "3";
    const LoadResult result = LoadMap(m.dump(), "levels/test.tmj", {});
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].pointer, "/layers/1/objects/0/properties/0/value");
    EXPECT_EQ(result.errors[0].file, "content/levels/test.tmj");
}

TEST(LoadErrors, ErrorsInAnExternalTilesetNameThatFile) {
    tiled_test::MemoryFiles files;
    // Keys are paths inside the content folder, without the content/ that messages put in front.
    // From levels, ../tiles/t.tsj leads to this entry.
    files.files["tiles/t.tsj"] = R"({"name": "t", "tilewidth": 16, "tileheight": "sixteen", "tilecount": 2})";
    json m = BaseMap();
    m["tilesets"][0] = {{"firstgid", 1}, {"source", "../tiles/t.tsj"}};
    const LoadResult result = LoadMap(m.dump(), "levels/test.tmj", files.Content());
    ASSERT_EQ(result.errors.size(), 1u) << result.ErrorText();
    EXPECT_EQ(
        result.errors[0].ToString(),
        "content/tiles/t.tsj: tileset \"t\": \"tileheight\" must be an integer, not string \"sixteen\"");
}

// Puts each path in two places, a tileset source and an object template, and expects one error
// from each. The list of requested files must stay empty, which shows that the refusal comes
// before a read.
TEST(LoadErrors, PathsThatLeaveTheContentFolderAreNeverRead) {
    const char* sources[] = {"../../secret.tsj", "/etc/passwd",        "\\\\server\\share\\t.tsj",
                             "C:/t.tsj",         "file:///etc/passwd", "a/../../../b.tsj"};
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        tiled_test::MemoryFiles files;
        json m = BaseMap();
        m["tilesets"][0] = {{"firstgid", 1}, {"source", source}};
        // Zero marks an empty cell, so no tile depends on the refused tileset and the 2 errors
        // below are those of the two paths.
        m["layers"][0]["data"] = {0, 0};
        m["layers"][1]["objects"][0]["template"] = source;
        const LoadResult result = LoadMap(m.dump(), "levels/test.tmj", files.Content());
        EXPECT_FALSE(result.Ok());
        // The streamed front() is evaluated only when the check fails, and then the list is not
        // empty.
        EXPECT_TRUE(files.requested.empty()) << files.requested.front();
        EXPECT_EQ(result.errors.size(), 2u) << result.ErrorText();
    }
}

// The tileset ends at gid 2, so each of the 1000 tiles with gid 99 is an error. The list must stop
// at kMaxErrors entries, and the closing notice counts as the last of them.
TEST(LoadErrors, AFloodOfBadTilesIsCutShort) {
    json m = BaseMap();
    m["width"] = 1000;
    m["layers"] = json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 1000}, {"height", 1}}});
    m["layers"][0]["data"] = std::vector<int>(1000, 99);
    const LoadResult result = LoadMap(m.dump(), "levels/test.tmj", {});
    ASSERT_EQ(result.errors.size(), LoadResult::kMaxErrors);
    EXPECT_EQ(result.errors.back().message, "more errors follow; fix these first");
}

// The map's contents are valid, so its path is the sole reason for the refusal: one .. from the
// content folder is already outside.
TEST(LoadErrors, BadMapPathIsRefused) {
    const LoadResult result = LoadMap(BaseMap().dump(), "../outside.tmj", {});
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].message, "map path \"../outside.tmj\": the path leaves the content folder");
}

}  // namespace
