/*
 * Turns the "tilesets" array of a map into ctx.map.tilesets, taking the body of an entry either
 * from the entry itself or from a companion JSON file. ReadTilesets calls ReadTileset per entry,
 * which fixes the first gid before ReadTilesetBody reads the fields and ReadTile the data of
 * single tiles. A bad frame, shape or tile is reported and skipped while its neighbours are still
 * read. The finished list is sorted by first gid and checked for overlaps. CheckGid depends on
 * that list and on tilesetsIncomplete, so it has to run after ReadTilesets.
 */
#include <algorithm>
#include <cctype>

#include "platform/tiled/detail/loader.h"

namespace platform::tiled::detail {
namespace {

using Need = ObjectReader::Need;

// Only `text` is lowered, so `suffix` must be given in lower case: "Walls.TSX" ends with ".tsx",
// but a suffix of ".TSX" would not match even itself.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // The cast matters where char is signed: std::tolower is undefined for the negative values
        // that non-ASCII bytes would give.
        const auto a = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
        if (std::tolower(a) != static_cast<unsigned char>(suffix[i])) return false;
    }
    return true;
}

void ReadClass(const ObjectReader& r, std::string& out) {
    // Tiled 1.9 wrote "class"; earlier and later versions write "type".
    std::string cls;
    // An empty "class" does not count as an answer, so "type" is still consulted.
    if (r.String("class", cls) && !cls.empty()) {
        out = std::move(cls);
        return;
    }
    r.String("type", out);
}

void ReadTile(const Document& doc, const Json& json, const Where& at, Tile& tile) {
    const ObjectReader r(doc, json, at);
    ReadClass(r, tile.type);
    ReadProperties(doc, json, at, tile.properties);
    if (r.Find("image") != nullptr && r.String("image", tile.image) && !tile.image.empty())
        ResolveIn(r, "image", tile.image, tile.imagePath);
    r.Int("imagewidth", tile.imageWidth, Need::Optional, 0, 1 << 20);
    r.Int("imageheight", tile.imageHeight, Need::Optional, 0, 1 << 20);

    if (const Json* animation = r.Array("animation")) {
        const Where animWhere = at.Child("animation");
        for (std::size_t i = 0; i < animation->size(); ++i) {
            const Where fw = animWhere.At(i);
            const Json& frame = (*animation)[i];
            // Later frames are still read, so an index into tile.animation need not equal the
            // index in the JSON.
            if (!frame.is_object()) {
                doc.Error(fw, "an animation frame must be an object, not " + Describe(frame));
                continue;
            }
            const ObjectReader fr(doc, frame, fw);
            Tile::Frame f;
            // Both values must be read for the frame to be kept; when "tileid" fails, "duration"
            // is not looked at.
            if (fr.Int("tileid", f.tileId, Need::Required, 0, 0x0FFFFFFF) &&
                fr.Int("duration", f.durationMs, Need::Required, 0, 1 << 30))
                tile.animation.push_back(f);
        }
    }

    const Json* group = r.Object("objectgroup");
    // The early returns from here on leave tile.shapes empty, which TileGeometryCache::Build takes
    // as solid over the whole tile. Reads that do not concern collision belong above this point,
    // or tiles without shapes would miss them.
    if (group == nullptr) return;
    const Where groupWhere = at.Child("objectgroup");
    const Json* objects = ObjectReader(doc, *group, groupWhere).Array("objects");
    if (objects == nullptr) return;
    const Where listWhere = groupWhere.Child("objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const Json& entry = (*objects)[i];
        Where ow = listWhere.At(i);
        if (!entry.is_object()) {
            doc.Error(ow, "a collision shape must be an object, not " + Describe(entry));
            continue;
        }
        ow.label = "shape " + std::to_string(i);
        MapObject shape;
        ReadObject(doc, entry, ow, shape);
        // A tile object would need another tile's geometry to have an outline, so it is dropped
        // rather than stored.
        if (shape.shape == ObjectShape::Tile) {
            doc.Error(ow, "a tile's collision shape cannot be a tile object");
            continue;
        }
        // This only reports: the shape is stored whatever the check finds.
        CheckCollisionObject(doc, ow, shape);
        tile.shapes.push_back(std::move(shape));
    }
}

// ts.firstGid must be set before the call, because both range checks below count from it. `at` is
// changed too: it gets the tileset's name as its label.
void ReadTilesetBody(const Document& doc, const Json& json, Where& at, Tileset& ts) {
    const ObjectReader r(doc, json, at);
    std::string fileType;
    // Another kind of file stops here, before its absent tile sizes and count raise errors of
    // their own.
    if (r.String("type", fileType) && fileType != "tileset") {
        r.Error("type", "expected a tileset, but the file is a " + Quote(fileType));
        return;
    }
    r.String("name", ts.name);
    at.label = "tileset " + Quote(ts.name);
    r.Int("tilewidth", ts.tileWidth, Need::Required, 1, 1 << 16);
    r.Int("tileheight", ts.tileHeight, Need::Required, 1, 1 << 16);
    r.Int("tilecount", ts.tileCount, Need::Required, 0, static_cast<int>(kGidMask));
    r.Int("columns", ts.columns, Need::Optional, 0, 1 << 20);
    r.Int("spacing", ts.spacing, Need::Optional, 0, 1 << 16);
    r.Int("margin", ts.margin, Need::Optional, 0, 1 << 16);
    if (r.String("image", ts.image) && !ts.image.empty()) ResolveIn(r, "image", ts.image, ts.imagePath);
    r.Int("imagewidth", ts.imageWidth, Need::Optional, 0, 1 << 20);
    r.Int("imageheight", ts.imageHeight, Need::Optional, 0, 1 << 20);
    if (const Json* offset = r.Object("tileoffset")) {
        const ObjectReader orr(doc, *offset, at.Child("tileoffset"));
        orr.Float("x", ts.tileOffset.x);
        orr.Float("y", ts.tileOffset.y);
    }
    ReadProperties(doc, json, at, ts.properties);
    // The left side is the last gid of the set: firstgid 1 with 10 tiles gives 1 - 1 + 10 = 10.
    // Going past kGidMask would run into bits that CheckGid masks away.
    if (ts.firstGid - 1u + static_cast<std::uint32_t>(ts.tileCount) > kGidMask)
        r.Error("tilecount", "the tileset's " + std::to_string(ts.tileCount) + " tiles starting at gid " +
                                 std::to_string(ts.firstGid) + " run past the largest tile id");

    const Json* tiles = r.Array("tiles");
    if (tiles == nullptr) return;
    const Where tilesWhere = at.Child("tiles");
    ts.tiles.reserve(tiles->size());
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        const Json& entry = (*tiles)[i];
        Where tw = tilesWhere.At(i);
        if (!entry.is_object()) {
            doc.Error(tw, "a tile must be an object, not " + Describe(entry));
            continue;
        }
        Tile tile;
        // The id is read ahead of the rest so that the label can name the tile in what ReadTile
        // reports; an entry without a usable id is skipped.
        if (!ObjectReader(doc, entry, tw).Int("id", tile.id, Need::Required, 0, static_cast<int>(kGidMask)))
            continue;
        tw.label = "tile " + std::to_string(tile.id);
        // Same as asking whether firstGid + id exceeds kGidMask, since that sum is the tile's gid:
        // firstgid 1 and id 0 make gid 1.
        if (ts.firstGid - 1u + static_cast<std::uint32_t>(tile.id) >= kGidMask) {
            doc.Error(tw.Child("id"),
                      "tile id " + std::to_string(tile.id) + " runs past the largest tile id");
            continue;
        }
        ReadTile(doc, entry, tw, tile);
        ts.tiles.push_back(std::move(tile));
    }
    // Sorting puts equal ids side by side, so the loop below need only compare neighbours; the
    // stable sort keeps duplicates in file order.
    std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                     [](const Tile& a, const Tile& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < ts.tiles.size(); ++i) {
        if (ts.tiles[i].id == ts.tiles[i - 1].id) {
            r.Error("tiles", "tile " + std::to_string(ts.tiles[i].id) + " is listed twice");
            // One report is enough to fail the check; further duplicates are not listed, and the
            // entries stay in ts.tiles.
            break;
        }
    }
}

void ReadTileset(LoadContext& ctx, const Json& entry, const Where& at) {
    const Document& doc = ctx.mapDoc;
    if (!entry.is_object()) {
        doc.Error(at, "a tileset must be an object, not " + Describe(entry));
        return;
    }
    const ObjectReader r(doc, entry, at);
    Tileset ts;
    int firstGid = 1;
    // The first gid comes from the map's entry even when the body is in another file, so it is
    // read before the two cases part.
    if (!r.Int("firstgid", firstGid, Need::Required, 1, static_cast<int>(kGidMask))) return;
    ts.firstGid = static_cast<std::uint32_t>(firstGid);

    std::string written;
    if (r.Find("source") != nullptr) {
        if (!r.String("source", written)) return;
        // Checked before the file is opened, so an XML tileset gets this advice instead of a JSON
        // syntax error.
        if (EndsWithNoCase(written, ".tsx")) {
            r.Error("source", "tileset " + Quote(written) +
                                  " is in Tiled's XML format; export it as a JSON tileset (.tsj) and "
                                  "point the map at that");
            return;
        }
        if (!ResolveIn(r, "source", written, ts.source)) return;
        const ParsedFile& file = ctx.Companion(ts.source, doc, at.Child("source"), "tileset");
        if (!file.ok) return;
        // Places start afresh at the root of the companion file, and file.doc goes with them, so
        // errors name that file and not the map.
        Where fileRoot;
        ReadTilesetBody(file.doc, file.json, fileRoot, ts);
    } else {
        // A copy, because ReadTilesetBody relabels the place it is given.
        Where body = at;
        ReadTilesetBody(doc, entry, body, ts);
    }
    ctx.map.tilesets.push_back(std::move(ts));
}

}  // namespace

void ReadTilesets(LoadContext& ctx, const Json& root, const Where& rootWhere) {
    const Document& doc = ctx.mapDoc;
    const Json* list = ObjectReader(doc, root, rootWhere).Array("tilesets");
    if (list == nullptr) return;
    const Where listWhere = rootWhere.Child("tilesets");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const Where at = listWhere.At(i);
        // Comparing counts catches errors reported at any depth below, so even one bad animation
        // frame turns the gid checks off.
        const std::size_t errorsBefore = ctx.diagnostics.Count();
        ReadTileset(ctx, entry, at);
        if (ctx.diagnostics.Count() != errorsBefore) ctx.tilesetsIncomplete = true;
    }

    auto& sets = ctx.map.tilesets;
    std::stable_sort(sets.begin(), sets.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const Tileset& prev = sets[i - 1];
        // The sum is the first gid after the previous set: firstgid 1 with 100 tiles ends at 100,
        // so a next firstgid of 101 passes and 100 is reported. Comparing neighbours is enough to
        // notice any overlap, as a set that reaches a later one also reaches the one right after
        // it.
        if (static_cast<std::uint64_t>(prev.firstGid) + static_cast<std::uint64_t>(prev.tileCount) >
            sets[i].firstGid) {
            doc.Error(listWhere, "tilesets " + Quote(prev.name) + " and " + Quote(sets[i].name) +
                                     " claim the same gids (firstgid " + std::to_string(prev.firstGid) +
                                     " with " + std::to_string(prev.tileCount) + " tiles, then firstgid " +
                                     std::to_string(sets[i].firstGid) + ")");
        }
    }
}

bool CheckGid(const LoadContext& ctx, const Document& doc, const Where& where, std::uint32_t raw,
              std::string_view what) {
    const std::uint32_t gid = raw & kGidMask;
    // Gid 0 is an empty cell and passes.
    if (gid == 0 || ctx.tilesetsIncomplete || ctx.map.FindTileset(gid) != nullptr) return true;
    doc.Error(where, std::string(what) + " has gid " + std::to_string(gid) + ", which is in no tileset" +
                         (ctx.map.tilesets.empty() ? " (the map has no tilesets)" : ""));
    return false;
}

}  // namespace platform::tiled::detail
