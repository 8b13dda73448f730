/*
 * Builds the ground tiles once, describes them as tileset JSON, and checks that image, grid,
 * collision shapes and properties agree. The fixture parses the generated text, so the tests see
 * what a reader of the file would see. Slopes are checked twice, by area and by edge height, since
 * an area alone cannot tell a slope from its mirror image. The last test builds the cave theme and
 * compares it with the ground set as both data and pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "artgen/art.h"

namespace artgen {
namespace {

using Json = nlohmann::json;

class TilesetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_set = new TileSet(BuildTiles());
        // The JSON is derived from `s_set`, so the set has to be built first. The tests share both
        // objects and must not change them.
        s_json = new Json(Json::parse(DescribeTileset(*s_set, "../../art/tiles.png")));
    }
    static void TearDownTestSuite() {
        delete s_json;
        delete s_set;
    }
    static const Json& Tsj() { return *s_json; }
    static const TileSet& Set() { return *s_set; }

    // The tileset entry for a tile name, or null.
    static const Json* Tile(const std::string& name) {
        // Tiles are identified by a custom property that is itself called "name", so every tile
        // needs a `properties` list. The returned pointer leads into the shared JSON and is valid
        // until the suite is torn down.
        for (const Json& t : Tsj()["tiles"])
            for (const Json& p : t["properties"])
                if (p["name"] == "name" && p["value"] == name) return &t;
        return nullptr;
    }
    // Returns null when the tile lacks the property, which some tests below expect.
    static const Json* Property(const Json& tile, const std::string& name) {
        for (const Json& p : tile["properties"])
            if (p["name"] == name) return &p;
        return nullptr;
    }

private:
    static inline TileSet* s_set = nullptr;
    static inline Json* s_json = nullptr;
};

// Uses the shoelace formula: cross products of neighbouring points add up to twice the area. For
// (0,32), (32,0), (32,32) they are -1024, 1024 and 1024, so the area is 1024 / 2 = 512.
double PolygonArea(const Json& points) {
    double twice = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Json& a = points[i];
        // The modulo joins the last point back to the first, closing the outline.
        const Json& b = points[(i + 1) % points.size()];
        twice += a["x"].get<double>() * b["y"].get<double>() - b["x"].get<double>() * a["y"].get<double>();
    }
    // The sign depends on the winding direction, which does not matter here.
    return std::fabs(twice) / 2.0;
}

TEST_F(TilesetTest, HeaderMatchesTheImageGrid) {
    const Json& t = Tsj();
    EXPECT_EQ(t["type"], "tileset");
    EXPECT_EQ(t["tilewidth"], 32);
    EXPECT_EQ(t["tileheight"], 32);
    EXPECT_EQ(t["columns"], 8);
    EXPECT_EQ(t["image"], "../../art/tiles.png");
    EXPECT_EQ(t["imagewidth"], Set().atlas.sheet.Width());
    EXPECT_EQ(t["imageheight"], Set().atlas.sheet.Height());
    // Tiled derives the count from the image; a mismatch makes it drop or invent tiles.
    EXPECT_EQ(t["tilecount"].get<int>(),
              (t["imagewidth"].get<int>() / 32) * (t["imageheight"].get<int>() / 32));
    // Every cell of the image grid needs its own entry, with none left undescribed.
    EXPECT_EQ(t["tiles"].size(), t["tilecount"].get<std::size_t>());
}

TEST_F(TilesetTest, SlopesCarryPolygonsOfTheRightShape) {
    // Solid area in square pixels of a 32 × 32 tile.
    const std::map<std::string, double> slopes = {{"slope_up", 512},
                                                  {"slope_down", 512},
                                                  {"slope_gentle_up_low", 256},
                                                  {"slope_gentle_up_high", 768},
                                                  {"slope_gentle_down_high", 768},
                                                  {"slope_gentle_down_low", 256}};
    // A full slope fills half of 1024. A gentle one climbs 16 px per tile: the low half is a
    // triangle of 32 * 16 / 2 = 256, and the high half adds a 32 by 16 block below it, giving 768.
    for (const auto& [name, area] : slopes) {
        const Json* tile = Tile(name);
        ASSERT_NE(tile, nullptr) << name;
        const Json& objects = (*tile)["objectgroup"]["objects"];
        // Exactly one shape per slope, so the polygon measured below is the tile's entire
        // collision outline.
        ASSERT_EQ(objects.size(), 1u) << name;
        const Json& points = objects[0]["polygon"];
        for (const Json& p : points) {
            EXPECT_GE(p["x"].get<double>(), 0.0) << name;
            EXPECT_LE(p["x"].get<double>(), 32.0) << name;
            EXPECT_GE(p["y"].get<double>(), 0.0) << name;
            EXPECT_LE(p["y"].get<double>(), 32.0) << name;
        }
        EXPECT_DOUBLE_EQ(PolygonArea(points), area) << name;
    }
}

TEST_F(TilesetTest, SlopeNeighboursMeetAtTheSameHeight) {
    // Height of the surface (y down) at the tile's left and right edges, from its polygon.
    auto edges = [&](const std::string& name) {
        // Starts at the tile's bottom and keeps the smallest y, which is the highest point on that
        // edge. For `slope_up` the right edge holds y 0 and y 32, so the surface there is at 0.
        double left = 32, right = 32;
        for (const Json& p : (*Tile(name))["objectgroup"]["objects"][0]["polygon"]) {
            if (p["x"] == 0) left = std::min(left, p["y"].get<double>());
            if (p["x"] == 32) right = std::min(right, p["y"].get<double>());
        }
        return std::pair{left, right};
    };
    // A step between the two halves of a gentle slope would be a ledge in the middle of the ramp.
    EXPECT_EQ(edges("slope_gentle_up_low").second, edges("slope_gentle_up_high").first);
    EXPECT_EQ(edges("slope_gentle_down_high").second, edges("slope_gentle_down_low").first);
    // These pairs also fix the direction: up runs from the bottom left to the top right, and down
    // is its mirror.
    EXPECT_EQ(edges("slope_up"), (std::pair{32.0, 0.0}));
    EXPECT_EQ(edges("slope_down"), (std::pair{0.0, 32.0}));
}

TEST_F(TilesetTest, OneWayPlanksDecorationAndFullTilesAreMarked) {
    for (const char* plank : {"platform", "platform_left", "platform_right"}) {
        const Json* tile = Tile(plank);
        ASSERT_NE(tile, nullptr) << plank;
        const Json* tag = Property(*tile, "tag");
        ASSERT_NE(tag, nullptr) << plank;
        // The tag marks a plank as one-way, while its collision box is only the top 8 px of the
        // tile across the full width.
        EXPECT_EQ((*tag)["value"], "Through");
        const Json& rect = (*tile)["objectgroup"]["objects"][0];
        EXPECT_EQ(rect["y"], 0);
        EXPECT_EQ(rect["height"], 8);
        EXPECT_EQ(rect["width"], 32);
    }
    for (const char* deco : {"deco_bush", "deco_grass", "deco_vine", "spikes"}) {
        const Json* tile = Tile(deco);
        ASSERT_NE(tile, nullptr) << deco;
        const Json* collision = Property(*tile, "collision");
        ASSERT_NE(collision, nullptr) << deco;
        // The property's declared type is checked along with its value, so the text "false" would
        // not pass.
        EXPECT_EQ((*collision)["type"], "bool");
        EXPECT_EQ((*collision)["value"], false);
        // Decoration and spikes switch collision off by property and must not carry a shape as
        // well.
        EXPECT_FALSE(tile->contains("objectgroup")) << deco;
    }
    for (const char* full : {"ground_fill", "ground_top", "wall", "ceiling", "ground_bottom"}) {
        const Json* tile = Tile(full);
        ASSERT_NE(tile, nullptr) << full;
        // A full tile is recognised by what is absent: it has neither a shape of its own nor a
        // `collision` property.
        EXPECT_FALSE(tile->contains("objectgroup")) << full << " must be a plain full square";
        EXPECT_EQ(Property(*tile, "collision"), nullptr) << full;
    }
}

TEST_F(TilesetTest, TileFramesSitOnTheGrid) {
    // Frames and tiles are matched by index from here on, so the lists must have equal length.
    ASSERT_EQ(Set().atlas.frames.size(), Set().tiles.size());
    for (std::size_t id = 0; id < Set().tiles.size(); ++id) {
        const FrameRect& f = Set().atlas.frames[id];
        EXPECT_EQ(f.name, "tile_" + Set().tiles[id].name);
        // Ids run row by row through 8 columns: id 10 is column 2 of row 1, at x 64 and y 32.
        EXPECT_EQ(f.x, static_cast<int>(id % 8) * 32) << f.name;
        EXPECT_EQ(f.y, static_cast<int>(id / 8) * 32) << f.name;
        EXPECT_EQ(f.w, 32);
        EXPECT_EQ(f.h, 32);
    }
}

// A theme is another look over the same map data: any difference in ids, names, shapes or
// properties would change how the levels that name it collide.
TEST_F(TilesetTest, TheCaveThemeKeepsTheGroundLayoutAndDrawsItsOwnPictures) {
    const TileSet cave = BuildCaveTiles();
    Json caveTsj = Json::parse(DescribeTileset(cave, "../../art/cave_tiles.png"));
    EXPECT_EQ(caveTsj["name"], "cave");
    EXPECT_EQ(caveTsj["image"], "../../art/cave_tiles.png");
    // A copy, because the keys erased below must stay in the JSON shared by the suite.
    Json groundTsj = Tsj();
    // The name and the image are the only keys in which a theme may differ; after their removal
    // the two documents must be equal in full.
    for (Json* t : {&caveTsj, &groundTsj}) {
        t->erase("name");
        t->erase("image");
    }
    EXPECT_EQ(caveTsj, groundTsj);

    // The descriptions say nothing about pixels, so the sheets are compared separately, tile by
    // tile, starting with equal dimensions.
    ASSERT_EQ(cave.atlas.sheet.Width(), Set().atlas.sheet.Width());
    ASSERT_EQ(cave.atlas.sheet.Height(), Set().atlas.sheet.Height());
    ASSERT_EQ(cave.atlas.frames.size(), Set().tiles.size());
    for (std::size_t id = 0; id < Set().tiles.size(); ++id) {
        const std::string& name = Set().tiles[id].name;
        // The prefix keeps the cave frames distinct from the ground frames, which are called
        // "tile_" plus the same name.
        EXPECT_EQ(cave.atlas.frames[id].name, "cave_tile_" + name);
        const Canvas own = cave.atlas.Crop(cave.atlas.frames[id].name);
        const Canvas ground = Set().atlas.Crop(Set().atlas.frames[id].name);
        // Hazards look the same everywhere; everything else is redrawn.
        if (name == "spikes")
            EXPECT_EQ(own.Bytes(), ground.Bytes());
        else
            EXPECT_NE(own.Bytes(), ground.Bytes()) << name << " is not redrawn";
    }
}

}  // namespace
}  // namespace artgen
