#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/tiled/detail/json_reader.h"
#include "platform/tiled/load_map.h"
#include "platform/tiled/tiled_map.h"

namespace platform::tiled::detail {

/// A companion file read and parsed once per load, however many objects use it.
struct ParsedFile {
    Document doc;
    Json json;
    bool ok = false;
};

/// State shared by the parts of one load.
struct LoadContext {
    const ContentFiles& files;
    Diagnostics& diagnostics;
    TiledMap& map;
    Document mapDoc;
    std::map<std::string, std::unique_ptr<ParsedFile>> companions;
    /// Set when a tileset could not be read: gids are then not checked, since every error would
    /// only repeat the tileset's.
    bool tilesetsIncomplete = false;
    /// Every object id read so far, with the place of the object that has it: two objects with one
    /// id make every reference by id ambiguous.
    std::unordered_map<int, std::string> objectIds;

    [[nodiscard]] std::string DisplayName(const std::string& contentPath) const;
    /// Reads and parses a companion file by content path; reports a missing or malformed file at
    /// `from` in `fromDoc`. Never null; check `ok`.
    const ParsedFile& Companion(const std::string& contentPath, const Document& fromDoc, const Where& from,
                                std::string_view what);
};

/// Deepest nesting of groups and of class-valued properties; deeper input is refused rather than
/// risking the stack.
inline constexpr int kMaxNesting = 32;

/// Parses `text` into `out`, reporting a syntax error (with line and column) on `doc`.
bool ParseJson(std::string_view text, const Document& doc, Json& out);

/// Reads the "properties" array of `owner` (an object); a missing array is no properties.
void ReadProperties(const Document& doc, const Json& owner, const Where& ownerWhere, Properties& out);

/// Typed reads of the properties the loader itself understands (`collision`, `layer`, `tag`).
/// Return false, leaving `out` alone, when absent; report a wrong type.
bool SpecialBool(const Document& doc, const Json& owner, const Where& ownerWhere, const Properties& props,
                 std::string_view name, bool& out);
bool SpecialString(const Document& doc, const Json& owner, const Where& ownerWhere, const Properties& props,
                   std::string_view name, std::string& out);

/// Resolves a path written in `doc`'s file, reporting a refusal at `key` of `reader`.
bool ResolveIn(const ObjectReader& reader, std::string_view key, const std::string& written,
               std::string& out);

void ReadTilesets(LoadContext& ctx, const Json& root, const Where& rootWhere);

/// Reads one object (of a layer or of a tile's collision group). Object templates and world
/// coordinates are left to the caller.
void ReadObject(const Document& doc, const Json& json, const Where& where, MapObject& out);

/// `object 57 "Coin"` for error places, from whatever the JSON holds.
[[nodiscard]] std::string ObjectLabel(const Json& object);

/// Reads the "objects" of an object layer into `layer.objects`: object templates merged in, world
/// coordinates filled, the `collision`, `layer` and `tag` properties and collision geometry checked.
void ReadLayerObjects(LoadContext& ctx, const Json& group, const Where& groupWhere, ObjectLayer& layer);

/// Reports a nonzero gid (flip bits ignored) that no tileset holds.
bool CheckGid(const LoadContext& ctx, const Document& doc, const Where& where, std::uint32_t raw,
              std::string_view what);

void ReadLayers(LoadContext& ctx, const Json& root, const Where& rootWhere);

/// Fills the world-space fields of an object of a layer whose offset (pixels, y down) is `offset`.
void ComputeWorld(const TiledMap& map, Vec2 offset, MapObject& object);

/// The object's outline in its own pixels relative to its anchor, unrotated: rectangle corners,
/// ellipse approximation, polygon/polyline points. Empty for points and texts.
[[nodiscard]] std::vector<Vec2> LocalOutline(const MapObject& object, int ellipseVertices);

/// Reports why a collision object cannot be turned into shapes (crossing or flat polygons, ...).
void CheckCollisionObject(const Document& doc, const Where& where, const MapObject& object);

}  // namespace platform::tiled::detail
