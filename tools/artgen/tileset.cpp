/*
 * Turns a tile set into the JSON text of a Tiled tileset. DescribeTileset walks the tiles in order
 * and gives each one its index as id, a list of properties and, when it has a shape, an object
 * group whose single object comes from ShapeObject. The ordered JSON type keeps keys as they were
 * inserted, so the field order written here is the order in the output. The text is returned to
 * the caller, not saved.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "artgen/art.h"

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

Json Property(const std::string& name, const std::string& type, Json value) {
    return Json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A positive rectHeight wins over the polygon: the shape is then a strip across the full tile, so
// rectTop 8 with rectHeight 24 covers rows 8 to 32. A polygon leaves width and height at 0, since
// its extent lies in its points.
Json ShapeObject(const TileInfo& tile) {
    Json object{{"height", 0},     {"id", 1},    {"name", ""}, {"rotation", 0}, {"type", ""},
                {"visible", true}, {"width", 0}, {"x", 0},     {"y", 0}};
    if (tile.rectHeight > 0) {
        object["height"] = tile.rectHeight;
        object["width"] = 32;
        object["y"] = tile.rectTop;
        return object;
    }
    Json points = Json::array();
    // Whole pixels are written as integers, the way Tiled itself saves them.
    auto number = [](float v) { return v == std::floor(v) ? Json(static_cast<int>(v)) : Json(v); };
    for (const Pt& p : tile.polygon)
        points.push_back({{"x", number(p.x)}, {"y", number(p.y)}});
    object["polygon"] = std::move(points);
    return object;
}

}  // namespace

std::string DescribeTileset(const TileSet& set, const std::string& imagePath) {
    Json tiles = Json::array();
    for (std::size_t id = 0; id < set.tiles.size(); ++id) {
        const TileInfo& tile = set.tiles[id];
        Json entry{{"id", id}};
        Json properties = Json::array();
        properties.push_back(Property("name", "string", tile.name));
        // Present only on decoration, and then false; other tiles carry no collision property at
        // all.
        if (tile.decoration) properties.push_back(Property("collision", "bool", false));
        if (!tile.tag.empty()) properties.push_back(Property("tag", "string", tile.tag));
        // Without this test a tile with no shape would get an object holding an empty polygon.
        if (!tile.polygon.empty() || tile.rectHeight > 0) {
            entry["objectgroup"] = Json{{"draworder", "index"},
                                        {"id", 2},
                                        {"name", ""},
                                        {"objects", Json::array({ShapeObject(tile)})},
                                        {"opacity", 1},
                                        {"type", "objectgroup"},
                                        {"visible", true},
                                        {"x", 0},
                                        {"y", 0}};
        }
        entry["properties"] = std::move(properties);
        tiles.push_back(std::move(entry));
    }
    const int count = static_cast<int>(set.tiles.size());
    Json out{{"columns", set.columns},
             {"image", imagePath},
             {"imageheight", set.atlas.sheet.Height()},
             {"imagewidth", set.atlas.sheet.Width()},
             {"margin", 0},
             {"name", set.name},
             {"spacing", 0},
             {"tilecount", count},
             {"tiledversion", "1.10.2"},
             {"tileheight", 32},
             {"tiles", std::move(tiles)},
             {"tilewidth", 32},
             {"type", "tileset"},
             {"version", "1.10"}};
    return out.dump(1) + "\n";
}

}  // namespace artgen
