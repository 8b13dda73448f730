/*
 * Walks the map's nested layer list depth first and appends tile, object and image layers to
 * ctx.map. ReadLayers starts a LayerWalk at the root; ReadList hands object entries to ReadOne,
 * which reads the common fields through ReadInfo and then recurses for a group or builds the layer
 * for its type. Groups are not stored: what they set travels down by value in Inherited, while the
 * draw order counter is shared by the whole walk. The map's size, tile size and tilesets must
 * already be in ctx.map, because layers are measured and tile ids looked up against them.
 */
#include <optional>

#include "platform/text/fast_json.h"
#include "platform/tiled/detail/base64.h"
#include "platform/tiled/detail/loader.h"

namespace platform::tiled::detail {
namespace {

using Need = ObjectReader::Need;

// What a group passes down to the layers inside it.
struct Inherited {
    // Sum of the pixel offsets on the way down, y pointing down as in the file.
    Vec2 offset;
    Vec2 parallax{1.0f, 1.0f};
    float opacity = 1.0f;
    bool visible = true;
    // Unset means that no enclosing group chose a value. That has to stay distinct from false,
    // because the fallback depends on the layer type: tile layers collide by default, object
    // layers do not.
    std::optional<bool> collision;
    std::optional<std::string> physicsLayer;
    std::optional<std::string> tag;
    // 0 above the top-level list; ReadInfo adds 1 per level, so a top-level layer or group gets 1.
    int depth = 0;
};

struct LayerWalk {
    LoadContext& ctx;
    // Number for the next stored layer. It keeps counting across nested groups, so layers of all
    // three kinds share one sequence in file order.
    int drawOrder = 0;

    void ReadList(const Json& owner, const Where& ownerWhere, const Inherited& from);
    void ReadOne(const Json& json, Where& at, const Inherited& from);
    void ReadInfo(const Json& json, const Where& at, const Inherited& from, LayerInfo& info, Inherited& down);
    void ReadTileLayer(const Json& json, const Where& at, TileLayer& layer);
    void ReadGids(const Json& json, const Where& at, TileLayer& layer);
};

// Used for the root and for groups alike, so a group without a "layers" array is an error too. A
// bad entry is reported and skipped, and its neighbours are still read.
void LayerWalk::ReadList(const Json& owner, const Where& ownerWhere, const Inherited& from) {
    const Json* list = ObjectReader(ctx.mapDoc, owner, ownerWhere).Array("layers", Need::Required);
    if (list == nullptr) return;
    const Where listWhere = ownerWhere.Child("layers");
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Once the error list is full it stays full, so this check also ends the outer lists as
        // the recursion unwinds.
        if (ctx.diagnostics.Full()) return;
        // Not const, because ReadOne writes the label into it. Where nodes further down keep a
        // pointer to this one, so it must outlive the ReadOne call.
        Where at = listWhere.At(i);
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            ctx.mapDoc.Error(at, "a layer must be an object, not " + Describe(entry));
            continue;
        }
        ReadOne(entry, at, from);
    }
}

// Fills `info` with the layer's effective values and `down` with what its children would inherit.
// A field that is missing or wrong keeps the default set just before its read, so one bad value
// does not lose the layer.
void LayerWalk::ReadInfo(const Json& json, const Where& at, const Inherited& from, LayerInfo& info,
                         Inherited& down) {
    const Document& doc = ctx.mapDoc;
    const ObjectReader r(doc, json, at);
    r.Int("id", info.id, Need::Optional, 0, 0x7FFFFFFF);
    r.String("class", info.type);
    bool visible = true;
    r.Bool("visible", visible);
    float opacity = 1.0f;
    r.Float("opacity", opacity, Need::Optional, 0.0f, 1.0f);
    Vec2 offset, parallax{1.0f, 1.0f};
    r.Float("offsetx", offset.x);
    r.Float("offsety", offset.y);
    r.Float("parallaxx", parallax.x, Need::Optional, -1e4f, 1e4f);
    r.Float("parallaxy", parallax.y, Need::Optional, -1e4f, 1e4f);
    ReadProperties(doc, json, at, info.properties);

    // Start from a copy, so that collision, physicsLayer and tag keep the inherited value unless
    // this layer's own properties replace them below.
    down = from;
    down.depth = from.depth + 1;
    down.offset = from.offset + offset;
    // Parallax and opacity multiply while offsets add: a layer with opacity 0.5 in a group with
    // opacity 0.5 ends at 0.25.
    down.parallax = {from.parallax.x * parallax.x, from.parallax.y * parallax.y};
    down.opacity = from.opacity * opacity;
    // A hidden group hides everything inside it, whatever the inner layers say.
    down.visible = from.visible && visible;
    bool collision = false;
    // These lookups search info.properties, so ReadProperties must have run. They return false for
    // an absent or wrongly typed property, which leaves the inherited value in place.
    if (SpecialBool(doc, json, at, info.properties, "collision", collision)) down.collision = collision;
    std::string text;
    if (SpecialString(doc, json, at, info.properties, "layer", text)) down.physicsLayer = text;
    if (SpecialString(doc, json, at, info.properties, "tag", text)) down.tag = text;

    info.drawOrder = drawOrder;
    info.visible = down.visible;
    info.opacity = down.opacity;
    info.offset = down.offset;
    const TiledMap& map = ctx.map;
    // Pixels become tiles and y changes sign: with 16 x 16 tiles, an offset of (32, 16) gives (2,
    // -1). The test keeps a zero tile size out of the division.
    if (map.tileWidth > 0 && map.tileHeight > 0)
        info.worldOffset = {down.offset.x / static_cast<float>(map.tileWidth),
                            -down.offset.y / static_cast<float>(map.tileHeight)};
    info.parallax = down.parallax;
}

// Dispatches on "type". A layer whose own data turns out to be bad is still stored and numbered,
// with its errors reported; an entry with a missing or unknown type is not.
void LayerWalk::ReadOne(const Json& json, Where& at, const Inherited& from) {
    const Document& doc = ctx.mapDoc;
    const ObjectReader r(doc, json, at);
    std::string type, name;
    r.String("name", name);
    if (!r.String("type", type, Need::Required)) return;
    // `r` refers to `at`, so errors from here on name the layer, including those reported through
    // `r`.
    at.label = (type == "group" ? "group " : "layer ") + Quote(name);

    LayerInfo info;
    info.name = name;
    Inherited down;
    ReadInfo(json, at, from, info, down);

    if (type == "group") {
        // Tested before recursing, which bounds the stack depth for any input. A top-level group
        // has depth 1, so kMaxNesting nested groups pass and the next one is refused.
        if (down.depth > kMaxNesting) {
            doc.Error(at, "groups are nested more than " + std::to_string(kMaxNesting) + " deep");
            return;
        }
        // The group's own `info` is dropped here; its effect lives on in `down`. Returning early
        // also means a group takes no draw order number.
        ReadList(json, at, down);
        return;
    }
    if (type == "tilelayer") {
        TileLayer layer;
        layer.info = std::move(info);
        // The type is known at this point, so values that neither the layer nor a group set get
        // their default.
        layer.collision = down.collision.value_or(true);
        layer.physicsLayer = down.physicsLayer.value_or("Ground");
        layer.tag = down.tag.value_or("");
        ReadTileLayer(json, at, layer);
        ctx.map.tileLayers.push_back(std::move(layer));
    } else if (type == "objectgroup") {
        ObjectLayer layer;
        layer.info = std::move(info);
        layer.collision = down.collision.value_or(false);
        layer.physicsLayer = down.physicsLayer.value_or("Ground");
        layer.tag = down.tag.value_or("");
        ReadLayerObjects(ctx, json, at, layer);
        ctx.map.objectLayers.push_back(std::move(layer));
    } else if (type == "imagelayer") {
        ImageLayer layer;
        layer.info = std::move(info);
        // If the path cannot be resolved, ResolveIn reports it and leaves imagePath alone; the
        // layer is kept.
        if (r.String("image", layer.image) && !layer.image.empty())
            ResolveIn(r, "image", layer.image, layer.imagePath);
        r.Bool("repeatx", layer.repeatX);
        r.Bool("repeaty", layer.repeatY);
        ctx.map.imageLayers.push_back(std::move(layer));
    } else {
        r.Error("type", "unknown layer type " + Quote(type) +
                            "; expected tilelayer, objectgroup, imagelayer or group");
        return;
    }
    ++drawOrder;
}

void LayerWalk::ReadTileLayer(const Json& json, const Where& at, TileLayer& layer) {
    const Document& doc = ctx.mapDoc;
    const ObjectReader r(doc, json, at);
    // Checked first, since a chunked layer would otherwise fail later with a less helpful message
    // about its data.
    if (r.Find("chunks") != nullptr) {
        r.Error("chunks", "the layer is stored in chunks (an infinite map); infinite maps are not supported");
        return;
    }
    if (!r.Int("width", layer.width, Need::Required, 1, 100000) ||
        !r.Int("height", layer.height, Need::Required, 1, 100000))
        return;
    const TiledMap& map = ctx.map;
    // A map without a positive size gives nothing to compare with, so the layer's own size is then
    // accepted.
    if (map.width > 0 && map.height > 0 && (layer.width != map.width || layer.height != map.height)) {
        doc.Error(at, "the layer is " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                          " tiles but the map is " + std::to_string(map.width) + " x " +
                          std::to_string(map.height));
        return;
    }
    int x = 0, y = 0;
    r.Int("x", x);
    r.Int("y", y);
    if (x != 0 || y != 0) {
        // Names the first offending member: x = 0, y = 3 is reported at "y".
        r.Error(x != 0 ? "x" : "y", "a layer of a finite map must start at tile (0, 0)");
        return;
    }
    ReadGids(json, at, layer);
}

// Decodes the cells into layer.gids, row by row, then checks each distinct run of ids against the
// map's tilesets. The layer's width and height must be set and at least 1.
void LayerWalk::ReadGids(const Json& json, const Where& at, TileLayer& layer) {
    const Document& doc = ctx.mapDoc;
    const ObjectReader r(doc, json, at);
    // Widened before multiplying: both sides may be 100000, and their product does not fit in a
    // 32-bit int.
    const std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // The reads below leave these alone when the members are absent, so a layer without "encoding"
    // is read as csv.
    std::string encoding = "csv", compression;
    r.String("encoding", encoding);
    r.String("compression", compression);
    const Json* data = r.Find("data");
    if (data == nullptr) {
        r.Error("data", "\"data\" is missing");
        return;
    }
    const Where dataWhere = at.Child("data");

    if (encoding == "base64") {
        if (!compression.empty()) {
            r.Error("compression", "layer data compressed with " + Quote(compression) +
                                       " is not supported; set Tile Layer Format to CSV or Base64 "
                                       "(uncompressed) in the map properties");
            return;
        }
        if (!data->is_string()) {
            r.Error("data", "base64 \"data\" must be a string, not " + Describe(*data));
            return;
        }
        std::string error;
        if (!DecodeBase64Gids(data->get_ref<const std::string&>(), cells, layer.gids, error)) {
            r.Error("data", error);
            return;
        }
    } else if (encoding == "csv") {
        // The ids may be held in packed form instead of as a JSON array, so both forms must be
        // accepted here and the count taken from whichever is present.
        const text::PackedTileIds packed(*data);
        if (!packed.Packed() && !data->is_array()) {
            r.Error("data", "\"data\" must be an array of tile ids, not " + Describe(*data));
            return;
        }
        const std::size_t count = packed.Packed() ? packed.Count() : data->size();
        // Compared before the resize, so the allocation is backed by ids really present in the
        // file and not just by a claimed width and height.
        if (count != cells) {
            r.Error("data", "\"data\" has " + std::to_string(count) + " tile ids; a " +
                                std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                                " layer needs " + std::to_string(cells));
            return;
        }
        // New cells are zero, so a cell skipped for a bad id below stays empty and later cells
        // keep their position.
        layer.gids.resize(cells);
        if (packed.Packed()) {
            // Every id was checked to be 0..4294967295 while the file was read.
            packed.CopyTo(layer.gids.data());
        }
        for (std::size_t i = 0; i < cells && !packed.Packed(); ++i) {
            const Json& v = (*data)[i];
            // The parser marks non-negative integers as unsigned, so -1 and 3.0 are both refused
            // here. The range test makes the cast to 32 bits lossless.
            if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xFFFFFFFFu) {
                doc.Error(dataWhere.At(i),
                          "a tile id must be an integer from 0 to 4294967295, not " + Describe(v));
                if (ctx.diagnostics.Full()) return;
                continue;
            }
            layer.gids[i] = static_cast<std::uint32_t>(v.get<std::uint64_t>());
        }
    } else {
        r.Error("encoding", "unknown layer encoding " + Quote(encoding) + "; expected csv or base64");
        return;
    }

    // Neighbouring cells usually repeat a gid, so remember the last one checked.
    std::uint32_t lastGood = 0;
    const std::uint32_t* const gids = layer.gids.data();
    const std::size_t count = layer.gids.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Bits outside kGidMask take no part in the lookup but remain in layer.gids.
        const std::uint32_t gid = gids[i] & kGidMask;
        // 0 is an empty cell. For a row 5, 5, 5, 7 the tileset search runs twice, once per run; an
        // unknown id is not remembered, so each cell holding it is checked again.
        if (gid == 0 || gid == lastGood) continue;
        if (ctx.map.FindTileset(gid) != nullptr) {
            lastGood = gid;
            continue;
        }
        // Cells are stored row by row: in a layer 10 wide, index 25 is column 5, row 2.
        const std::string what = "the tile at column " +
                                 std::to_string(i % static_cast<std::size_t>(layer.width)) + ", row " +
                                 std::to_string(i / static_cast<std::size_t>(layer.width));
        CheckGid(ctx, doc, dataWhere.At(i), gid, what);
        if (ctx.diagnostics.Full()) return;
    }
}

}  // namespace

// The default Inherited gives top-level layers zero offset, parallax and opacity 1, and
// visibility.
void ReadLayers(LoadContext& ctx, const Json& root, const Where& rootWhere) {
    LayerWalk walk{ctx};
    walk.ReadList(root, rootWhere, Inherited{});
}

}  // namespace platform::tiled::detail
