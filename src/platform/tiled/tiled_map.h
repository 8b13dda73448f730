#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/vec.h"

// Plain data read from a Tiled JSON map. Two coordinate systems live side by side:
// - "as written": Tiled pixels, y down, relative to the map's top-left corner (fields without a
//   `world` prefix);
// - world units: one map tile = 1 unit, y up, the map's bottom-left corner at the origin, with layer
//   and group offsets applied (fields named `world...`). Callers use these and never redo the maths.
namespace platform::tiled {

struct Property;

/// A custom property of type "object": the id of the object it points at (0 = none).
struct ObjectRef {
    int id = 0;
    constexpr bool operator==(const ObjectRef&) const = default;
};

/// A custom property of type "file": the path as written (relative to the file that holds it) and the
/// same path resolved against the content root (empty when `written` is empty).
struct FilePath {
    std::string written;
    std::string contentPath;
    bool operator==(const FilePath&) const = default;
};

enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };

/// "string", "int", ... as Tiled writes them.
[[nodiscard]] std::string_view PropertyTypeName(PropertyType type);

/// A typed custom property. Members of a "class" property are themselves properties; their types are
/// taken from their JSON values (string, int, float, bool, nested class), since a map does not repeat
/// the project's class declarations.
struct Property {
    using Value = std::variant<std::string, std::int64_t, double, bool, Color, FilePath, ObjectRef,
                               std::vector<Property>>;
    std::string name;
    PropertyType type = PropertyType::String;
    /// The custom type name for "class" (and enum) properties, as written; often empty.
    std::string propertyType;
    Value value;

    [[nodiscard]] const std::string* AsString() const { return std::get_if<std::string>(&value); }
    [[nodiscard]] std::optional<std::int64_t> AsInt() const;
    /// Int properties convert to float too.
    [[nodiscard]] std::optional<double> AsFloat() const;
    [[nodiscard]] std::optional<bool> AsBool() const;
    [[nodiscard]] std::optional<Color> AsColor() const;
    [[nodiscard]] const FilePath* AsFile() const { return std::get_if<FilePath>(&value); }
    [[nodiscard]] std::optional<ObjectRef> AsObject() const;
    [[nodiscard]] const std::vector<Property>* AsClass() const {
        return std::get_if<std::vector<Property>>(&value);
    }
};

/// Custom properties in the order Tiled wrote them. Names are kept exactly as written
/// ("Behaviour.field" or "field"); resolving them against behaviours is the caller's job.
struct Properties {
    std::vector<Property> items;

    [[nodiscard]] const Property* Find(std::string_view name) const;
    [[nodiscard]] bool Empty() const { return items.empty(); }
    [[nodiscard]] std::size_t Size() const { return items.size(); }
};

/// The three flip bits Tiled keeps in the top of a global tile id.
inline constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kFlipVertical = 0x40000000u;
inline constexpr std::uint32_t kFlipDiagonal = 0x20000000u;
/// Only hexagonal maps use this bit; orthogonal maps ignore it.
inline constexpr std::uint32_t kRotateHex120 = 0x10000000u;
inline constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

/// A global tile id split into the tile and its flips. `gid` 0 is an empty cell.
struct TileRef {
    std::uint32_t gid = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    /// Swap of x and y, applied before the horizontal and vertical flips.
    bool flipDiagonal = false;
    constexpr bool operator==(const TileRef&) const = default;
};
[[nodiscard]] constexpr TileRef DecodeGid(std::uint32_t raw) {
    return {raw & kGidMask, (raw & kFlipHorizontal) != 0, (raw & kFlipVertical) != 0,
            (raw & kFlipDiagonal) != 0};
}

enum class ObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

/// "rectangle", "point", ...
[[nodiscard]] std::string_view ObjectShapeName(ObjectShape shape);

/// One object of an object layer, or one shape of a tile's collision group.
struct MapObject {
    int id = 0;
    std::string name;
    /// The class: Tiled 1.9 writes "class", other versions "type"; both are read.
    std::string type;
    ObjectShape shape = ObjectShape::Rectangle;
    bool visible = true;
    /// The object template file it came from (content path), empty when none. Its fields are
    /// already merged in, the instance's own values winning.
    std::string templatePath;
    /// Raw global tile id with flip bits, for tile objects; 0 otherwise.
    std::uint32_t gid = 0;

    // As written: pixels, y down, without layer offsets. Rectangles, ellipses and texts are anchored
    // at their top-left corner, tile objects at their bottom-left; rotation is clockwise degrees
    // about the anchor.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;
    /// Polygon or polyline points relative to (x, y), unrotated.
    std::vector<Vec2> points;

    Properties properties;

    // World units (y up, layer offsets applied). Empty for tile collision shapes, whose world
    // placement depends on the cell.
    /// The anchor: top-left corner (rectangles, ellipses, texts), bottom-left (tile objects), the point
    /// itself, or the origin of a polygon/polyline.
    Vec2 worldPosition;
    /// The middle of the rotated rectangle for rectangles, ellipses, texts and tile objects; the
    /// anchor otherwise.
    Vec2 worldCenter;
    Vec2 worldSize;
    /// Counter-clockwise degrees.
    float worldRotation = 0.0f;
    /// Polygon/polyline points, rotated and placed.
    std::vector<Vec2> worldPoints;
};

/// A tile with something on it: a class, properties, a collision group or its own image.
struct Tile {
    int id = 0;
    std::string type;
    Properties properties;
    /// Shapes from the tile collision editor, in the tile's own pixels (y down from its top-left).
    /// None means the tile is a full square.
    std::vector<MapObject> shapes;
    /// Image-collection tilesets only: as written and resolved against the content root.
    std::string image;
    std::string imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    struct Frame {
        int tileId = 0;
        int durationMs = 0;
    };
    std::vector<Frame> animation;
};

struct Tileset {
    std::uint32_t firstGid = 1;
    std::string name;
    /// Content path of the external tileset file; empty when embedded in the map.
    std::string source;
    int tileWidth = 0;   ///< pixels
    int tileHeight = 0;  ///< pixels
    int tileCount = 0;
    int columns = 0;  ///< 0 for image-collection tilesets
    int spacing = 0;
    int margin = 0;
    /// Pixels added to where the tiles are drawn (and where their shapes are), y down.
    Vec2 tileOffset;
    /// The atlas image as written and resolved against the content root; empty for image collections.
    std::string image;
    std::string imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    Properties properties;
    /// Only tiles with data, sorted by id.
    std::vector<Tile> tiles;

    /// The tile with local id `id`, or null when it has no data (which is normal).
    [[nodiscard]] const Tile* FindTile(int id) const;
};

/// Fields every flattened layer has. Group layers are not kept: their offsets, parallax, opacity and
/// visibility are folded into their children, and their `layer`, `tag` and `collision` properties
/// are inherited by children that do not set their own.
struct LayerInfo {
    int id = 0;
    std::string name;
    /// Tiled 1.9+ layer class; empty when none.
    std::string type;
    /// Position in the flattened draw order (0 = drawn first, at the back).
    int drawOrder = 0;
    bool visible = true;
    float opacity = 1.0f;
    /// Layer offset including enclosing groups: as written (pixels, y down) and in world units.
    Vec2 offset;
    Vec2 worldOffset;
    Vec2 parallax{1.0f, 1.0f};
    /// The layer's own properties, as written.
    Properties properties;
};

struct TileLayer {
    LayerInfo info;
    int width = 0;   ///< tiles
    int height = 0;  ///< tiles
    /// Raw global ids with flip bits, row by row from the top row, `width * height` of them.
    std::vector<std::uint32_t> gids;
    /// Physics layer name from the `layer` property.
    std::string physicsLayer = "Ground";
    /// From the `tag` property, e.g. "Through" for one-way platforms.
    std::string tag;
    /// From the `collision` property; false makes the layer decoration.
    bool collision = true;

    /// Raw gid at column `col`, row `row` (0 = top row); 0 outside the layer.
    [[nodiscard]] std::uint32_t GidAt(int col, int row) const;
};

struct ObjectLayer {
    LayerInfo info;
    /// From the `collision` property: true makes the layer's objects colliders. Default false:
    /// object layers place templates.
    bool collision = false;
    /// Defaults for the objects' own `layer` and `tag` properties.
    std::string physicsLayer = "Ground";
    std::string tag;
    std::vector<MapObject> objects;
};

struct ImageLayer {
    LayerInfo info;
    /// As written and resolved against the content root.
    std::string image;
    std::string imagePath;
    bool repeatX = false;
    bool repeatY = false;
};

struct TiledMap {
    /// Content path of the map file.
    std::string path;
    int width = 0;       ///< tiles
    int height = 0;      ///< tiles
    int tileWidth = 0;   ///< pixels
    int tileHeight = 0;  ///< pixels
    /// Tiled 1.9+ map class; empty when none.
    std::string type;
    std::optional<Color> backgroundColor;
    Properties properties;
    /// Sorted by `firstGid`.
    std::vector<Tileset> tilesets;
    std::vector<TileLayer> tileLayers;
    std::vector<ObjectLayer> objectLayers;
    std::vector<ImageLayer> imageLayers;

    /// The map's rectangle in world units: (0, 0) to (width, height).
    [[nodiscard]] Rect WorldBounds() const {
        return {{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(height)}};
    }
    /// The tileset holding global id `gid` (flip bits ignored), or null.
    [[nodiscard]] const Tileset* FindTileset(std::uint32_t gid) const;
    /// The tile data of `gid` (flip bits ignored), or null when the tile has none.
    [[nodiscard]] const Tile* FindTile(std::uint32_t gid) const;
    /// Converts a point in map pixels (y down) to world units.
    [[nodiscard]] Vec2 ToWorld(Vec2 pixels) const;
};

}  // namespace platform::tiled
