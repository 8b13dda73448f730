/*
 * Answers lookups on a loaded map: typed property values, tiles by id or gid, cells by column and
 * row, and pixel to world positions. A lookup that finds nothing returns an empty optional, a null
 * pointer or gid 0. The binary searches rely on tilesets being sorted by firstGid and tiles by id.
 * Returned pointers refer into the map's own vectors, so they last until those change.
 */
#include "platform/tiled/tiled_map.h"

#include <algorithm>

namespace platform::tiled {

std::string_view PropertyTypeName(PropertyType type) {
    switch (type) {
        case PropertyType::String:
            return "string";
        case PropertyType::Int:
            return "int";
        case PropertyType::Float:
            return "float";
        case PropertyType::Bool:
            return "bool";
        case PropertyType::Color:
            return "color";
        case PropertyType::File:
            return "file";
        case PropertyType::Object:
            return "object";
        case PropertyType::Class:
            return "class";
    }
    // Reached by a value that matches no case, such as an integer cast to the enum.
    return "unknown";
}

std::string_view ObjectShapeName(ObjectShape shape) {
    switch (shape) {
        case ObjectShape::Rectangle:
            return "rectangle";
        case ObjectShape::Point:
            return "point";
        case ObjectShape::Ellipse:
            return "ellipse";
        case ObjectShape::Polygon:
            return "polygon";
        case ObjectShape::Polyline:
            return "polyline";
        case ObjectShape::Tile:
            return "tile";
        case ObjectShape::Text:
            return "text";
    }
    return "unknown";
}

// Exact type only: a property stored as the double 3.0 gives nothing here.
std::optional<std::int64_t> Property::AsInt() const {
    if (const auto* v = std::get_if<std::int64_t>(&value)) return *v;
    return std::nullopt;
}

std::optional<double> Property::AsFloat() const {
    if (const auto* v = std::get_if<double>(&value)) return *v;
    // Whole numbers are accepted as floats, so 3 reads as 3.0. Beyond 2^53 the conversion may
    // round.
    if (const auto* v = std::get_if<std::int64_t>(&value)) return static_cast<double>(*v);
    return std::nullopt;
}

std::optional<bool> Property::AsBool() const {
    if (const auto* v = std::get_if<bool>(&value)) return *v;
    return std::nullopt;
}

std::optional<Color> Property::AsColor() const {
    if (const auto* v = std::get_if<Color>(&value)) return *v;
    return std::nullopt;
}

std::optional<ObjectRef> Property::AsObject() const {
    if (const auto* v = std::get_if<ObjectRef>(&value)) return *v;
    return std::nullopt;
}

const Property* Properties::Find(std::string_view name) const {
    for (const Property& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

const Tile* Tileset::FindTile(int id) const {
    // lower_bound stops at the first id not below the wanted one, which may be a later tile, so
    // the id is compared again.
    const auto it = std::lower_bound(tiles.begin(), tiles.end(), id,
                                     [](const Tile& tile, int wanted) { return tile.id < wanted; });
    return it != tiles.end() && it->id == id ? &*it : nullptr;
}

std::uint32_t TileLayer::GidAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= width || row >= height) return 0;
    // Cells are stored row by row: in a layer 10 wide, column 3 of row 2 is index 23. Widening
    // before the multiplication avoids int overflow on large layers, and a gids list that is too
    // short reads as empty cells.
    const std::size_t index =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col);
    return index < gids.size() ? gids[index] : 0;
}

const Tileset* TiledMap::FindTileset(std::uint32_t gid) const {
    // Flip bits sit above the tile number and would break the search, so they are masked off
    // first.
    gid &= kGidMask;
    if (gid == 0) return nullptr;
    const auto it =
        std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                         [](std::uint32_t wanted, const Tileset& ts) { return wanted < ts.firstGid; });
    if (it == tilesets.begin()) return nullptr;
    // The search finds the first tileset that starts after gid, so the one before it is the
    // candidate. With firstGid 1 and 101, gid 105 picks the second, local id 4.
    const Tileset& ts = *(it - 1);
    const std::uint32_t local = gid - ts.firstGid;
    // Local ids can reach past tileCount, so a listed tile with that id is accepted too; otherwise
    // the gid falls in a gap.
    if (local < static_cast<std::uint32_t>(ts.tileCount) || ts.FindTile(static_cast<int>(local)) != nullptr)
        return &ts;
    return nullptr;
}

const Tile* TiledMap::FindTile(std::uint32_t gid) const {
    const Tileset* ts = FindTileset(gid);
    if (ts == nullptr) return nullptr;
    // Can be null even when the tileset is found, because an id below tileCount needs no Tile
    // entry.
    return ts->FindTile(static_cast<int>((gid & kGidMask) - ts->firstGid));
}

Vec2 TiledMap::ToWorld(Vec2 pixels) const {
    const float tw = tileWidth > 0 ? static_cast<float>(tileWidth) : 1.0f;
    const float th = tileHeight > 0 ? static_cast<float>(tileHeight) : 1.0f;
    // Pixels count down from the top and world units count up from the bottom, one per tile. With
    // height 10 and 16-pixel tiles, (32, 16) becomes (2, 9).
    return {pixels.x / tw, static_cast<float>(height) - pixels.y / th};
}

}  // namespace platform::tiled
