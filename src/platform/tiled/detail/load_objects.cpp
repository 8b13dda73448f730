/*
 * Reads the objects of an object layer, from JSON to checked objects with world coordinates.
 * ReadLayerObjects drives each one through a fixed order: merge in its template, bring the
 * template's tile id into the map's numbering, read the fields, check id, tile and collision
 * shape, then compute world values. Later steps rely on earlier ones, since the checks and
 * ComputeWorld work on the fields that ReadObject filled. Object ids are collected in the context,
 * so duplicates are found across layers as well as within one.
 */
#include <cmath>

#include "platform/tiled/content_path.h"
#include "platform/tiled/detail/loader.h"
#include "platform/tiled/polygon.h"

namespace platform::tiled::detail {
namespace {

using Need = ObjectReader::Need;

// Outlines longer than this are refused outright; collision polygons have a far smaller limit.
constexpr std::size_t kMaxOutlinePoints = 10000;

// A malformed point is reported and left out, so `out` can be shorter than the list. An oversized
// list adds no points at all.
void ReadPoints(const ObjectReader& r, std::string_view key, const Json& list, std::vector<Vec2>& out) {
    // Must come before the reserve and the loop, so the limit bounds both memory and work.
    if (list.size() > kMaxOutlinePoints) {
        r.Error(key, "\"" + std::string(key) + "\" has " + std::to_string(list.size()) + " points; at most " +
                         std::to_string(kMaxOutlinePoints) + " are allowed");
        return;
    }
    const Where listWhere = r.At().Child(key);
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Where pw = listWhere.At(i);
        const Json& point = list[i];
        if (!point.is_object()) {
            r.Doc().Error(pw, "a point must be an object {\"x\", \"y\"}, not " + Describe(point));
            continue;
        }
        const ObjectReader pr(r.Doc(), point, pw);
        Vec2 p;
        // The && stops at the first failure: a point missing both members reports just "x".
        if (pr.Float("x", p.x, Need::Required) && pr.Float("y", p.y, Need::Required)) out.push_back(p);
    }
}

// Rotation in Tiled is clockwise on screen, which in y-down coordinates is the ordinary rotation.
Vec2 Rotate(Vec2 p, float degrees) {
    // Returns the exact input, so unrotated objects pick up no rounding from sin and cos.
    if (degrees == 0.0f) return p;
    const float r = degrees * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    // With 90 degrees, (1, 0) becomes about (0, 1): right turns to down, which is clockwise on
    // screen.
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Lays the instance's members over the template's, the instance winning. Properties are merged by
// name: a template with a = 1, b = 2 and an instance with b = 3, c = 4 give a = 1, b = 3, c = 4.
void MergeTemplate(Json& merged, const Json& instance) {
    for (auto it = instance.begin(); it != instance.end(); ++it) {
        if (it.key() == "template") continue;
        // If either side is not an array there is nothing to merge by name, and the instance's
        // value replaces the template's below. ReadProperties then judges whatever is left.
        if (it.key() == "properties" && it->is_array() && merged.contains("properties") &&
            merged["properties"].is_array()) {
            Json& base = merged["properties"];
            for (const Json& p : *it) {
                bool replaced = false;
                if (p.is_object() && p.contains("name")) {
                    // `base` already holds entries appended earlier in this loop, so a name given
                    // twice by the instance ends with its last value.
                    for (Json& q : base) {
                        if (q.is_object() && q.contains("name") && q["name"] == p["name"]) {
                            q = p;
                            replaced = true;
                            break;
                        }
                    }
                }
                // Entries without a name land here too, which lets ReadProperties report them.
                if (!replaced) base.push_back(p);
            }
            continue;
        }
        // Replaces the whole value without looking inside: an instance's "polygon" supplants the
        // template's, point for point.
        merged[it.key()] = *it;
    }
}

// Gives `merged` (an object built from a template) a gid in the map's numbering: the template
// numbers its tile by its own reference to the tileset.
bool RemapTemplateGid(LoadContext& ctx, const ParsedFile& tpl, const Where& at, Json& merged) {
    const auto gidIt = merged.find("gid");
    // Nothing to renumber. A gid of the wrong type is left as it is for ReadObject to report.
    if (gidIt == merged.end() || !gidIt->is_number_unsigned()) return true;
    const Document& tdoc = tpl.doc;
    // Errors about the template's own content are placed from the root of the template file, not
    // from the object in the map.
    const Where root;
    const ObjectReader tr(tdoc, tpl.json, root);
    const Json* tileset = tr.Object("tileset", Need::Required);
    if (tileset == nullptr) return false;
    const Where tsWhere = root.Child("tileset");
    const ObjectReader tsr(tdoc, *tileset, tsWhere);
    int firstGid = 1;
    std::string written, source;
    // The source path is resolved relative to the template file, which may sit in another folder
    // than the map. Only the resolved form can be compared with the map's tilesets.
    if (!tsr.Int("firstgid", firstGid, Need::Required, 1, static_cast<int>(kGidMask)) ||
        !tsr.String("source", written, Need::Required) || !ResolveIn(tsr, "source", written, source))
        return false;
    const std::uint64_t raw = gidIt->get<std::uint64_t>();
    if (raw > 0xFFFFFFFFu) return true;  // reported when the object is read
    const auto gid = static_cast<std::uint32_t>(raw);
    for (const Tileset& ts : ctx.map.tilesets) {
        if (ts.source != source) continue;
        // The id is rebased from one first id to the other: with a template firstgid of 1 and a
        // map tileset starting at 101, id 5 becomes 5 - 1 + 101 = 105. Bits outside kGidMask are
        // carried over unchanged.
        const std::uint32_t id = gid & kGidMask;
        // A smaller id would wrap around in the unsigned subtraction, so it goes to the error
        // below instead.
        if (id < static_cast<std::uint32_t>(firstGid)) break;
        *gidIt = (gid & ~kGidMask) | (id - static_cast<std::uint32_t>(firstGid) + ts.firstGid);
        return true;
    }
    ctx.mapDoc.Error(at, "the template's tileset " + Quote(source) +
                             " is not one of the map's tilesets; add it to the map");
    return false;
}

}  // namespace

// Works on raw JSON before any validation, so an id or name of the wrong type is just left out of
// the label and reported by ReadObject later.
std::string ObjectLabel(const Json& object) {
    std::string label = "object";
    const auto id = object.find("id");
    if (id != object.end() && id->is_number_integer()) {
        // The digits dump() writes, without a serializer for every object of the map.
        label += ' ';
        // Signed and unsigned are converted separately, so a negative id prints with its sign and
        // a huge one does not wrap.
        label += id->is_number_unsigned() ? std::to_string(id->get<std::uint64_t>())
                                          : std::to_string(id->get<std::int64_t>());
    }
    const auto name = object.find("name");
    if (name != object.end() && name->is_string() && !name->get_ref<const std::string&>().empty()) {
        label += ' ';
        label += Quote(name->get_ref<const std::string&>());
    }
    return label;
}

// Fills `out` field by field. A bad field is reported and keeps the value `out` came with, and
// reading goes on, so one pass can show several errors.
void ReadObject(const Document& doc, const Json& json, const Where& where, MapObject& out) {
    const ObjectReader r(doc, json, where);
    r.Int("id", out.id, Need::Optional, 0, 0x7FFFFFFF);
    r.String("name", out.name);
    std::string cls;
    // An empty "class" counts as absent: with class "" and type "Door" the type is Door.
    if (r.String("class", cls) && !cls.empty())
        out.type = std::move(cls);
    else
        r.String("type", out.type);
    r.Bool("visible", out.visible);
    r.Float("x", out.x);
    r.Float("y", out.y);
    r.Float("width", out.width, Need::Optional, 0.0f, 1e7f);
    r.Float("height", out.height, Need::Optional, 0.0f, 1e7f);
    r.Float("rotation", out.rotation, Need::Optional, -1e6f, 1e6f);
    ReadProperties(doc, json, where, out.properties);

    bool flag = false;
    if (const Json* gid = r.Find("gid")) {
        if (!gid->is_number_unsigned() || gid->get<std::uint64_t>() > 0xFFFFFFFFu) {
            r.Error("gid",
                    "\"gid\" must be a tile id (an integer from 0 to 4294967295), not " + Describe(*gid));
        } else {
            out.gid = static_cast<std::uint32_t>(gid->get<std::uint64_t>());
            // An id that is zero under the mask names no tile, so the object can still become
            // another shape below.
            if ((out.gid & kGidMask) != 0) out.shape = ObjectShape::Tile;
        }
    }
    // A tile id takes precedence, and outline members on such an object are not read.
    if (out.shape == ObjectShape::Tile) return;
    // The first match in this chain decides. Array yields null for a wrong type as well as for a
    // missing member, having reported the former, and the chain then moves on. "ellipse": false
    // counts as absent.
    if (const Json* polygon = r.Array("polygon")) {
        out.shape = ObjectShape::Polygon;
        ReadPoints(r, "polygon", *polygon, out.points);
    } else if (const Json* polyline = r.Array("polyline")) {
        out.shape = ObjectShape::Polyline;
        ReadPoints(r, "polyline", *polyline, out.points);
    } else if (r.Bool("ellipse", flag) && flag) {
        out.shape = ObjectShape::Ellipse;
    } else if (r.Bool("point", flag) && flag) {
        out.shape = ObjectShape::Point;
    } else if (r.Find("text") != nullptr) {
        out.shape = ObjectShape::Text;
    }
}

// The outline in pixels, y down, relative to the object's position and before its rotation. Points
// and texts have no outline and give an empty list.
std::vector<Vec2> LocalOutline(const MapObject& o, int ellipseVertices) {
    switch (o.shape) {
        case ObjectShape::Rectangle:
            return {{0, 0}, {o.width, 0}, {o.width, o.height}, {0, o.height}};
        case ObjectShape::Tile:
            // A tile object's position is its bottom left corner, so the outline reaches upwards:
            // a 16 x 16 tile spans y from -16 to 0.
            return {{0, -o.height}, {o.width, -o.height}, {o.width, 0}, {0, 0}};
        case ObjectShape::Ellipse:
            return EllipseOutline(o.width, o.height, ellipseVertices);
        case ObjectShape::Polygon:
        case ObjectShape::Polyline:
            return o.points;
        case ObjectShape::Point:
        case ObjectShape::Text:
            break;
    }
    return {};
}

// Derives the world fields from the pixel fields. `offset` is the layer's total pixel offset,
// groups included. Rotation is applied in pixels, before ToWorld, because Rotate assumes y
// pointing down.
void ComputeWorld(const TiledMap& map, Vec2 offset, MapObject& o) {
    const Vec2 anchor{o.x + offset.x, o.y + offset.y};
    o.worldPosition = map.ToWorld(anchor);
    // Stays zero for points, polygons and polylines, whose centre is therefore their position.
    Vec2 half;
    switch (o.shape) {
        case ObjectShape::Rectangle:
        case ObjectShape::Ellipse:
        case ObjectShape::Text:
            half = {o.width * 0.5f, o.height * 0.5f};
            break;
        case ObjectShape::Tile:
            half = {o.width * 0.5f, -o.height * 0.5f};
            break;
        default:
            break;
    }
    // Objects turn about their position, not their middle, so the centre moves: a 32 x 16
    // rectangle at 90 degrees has its centre at (-8, 16) from the anchor instead of (16, 8).
    o.worldCenter = map.ToWorld(anchor + Rotate(half, o.rotation));
    o.worldSize = {o.width / static_cast<float>(map.tileWidth),
                   o.height / static_cast<float>(map.tileHeight)};
    // The sign changes along with the y axis. Zero is handled apart because negating it would give
    // -0.0.
    o.worldRotation = o.rotation == 0.0f ? 0.0f : -o.rotation;
    // Cleared first, so calling this again for the same object does not double the points.
    o.worldPoints.clear();
    o.worldPoints.reserve(o.points.size());
    for (Vec2 p : o.points)
        o.worldPoints.push_back(map.ToWorld(anchor + Rotate(p, o.rotation)));
}

// Reports shapes that cannot collide and changes nothing; the caller keeps the object either way.
void CheckCollisionObject(const Document& doc, const Where& where, const MapObject& o) {
    switch (o.shape) {
        case ObjectShape::Rectangle:
        case ObjectShape::Ellipse:
            if (o.width <= 0.0f || o.height <= 0.0f)
                doc.Error(where, "a collision " + std::string(ObjectShapeName(o.shape)) +
                                     " needs a width and a height (it is " + Json(o.width).dump() + " x " +
                                     Json(o.height).dump() + " pixels)");
            break;
        case ObjectShape::Polygon: {
            const std::string problem = CheckPolygon(o.points);
            if (!problem.empty()) doc.Error(where, "collision polygon: " + problem);
            break;
        }
        case ObjectShape::Polyline: {
            // Counts changes between neighbours: A, A, B gives 2 and A, A, A gives 1. A, B, A
            // gives 3, which does no harm, since the test asks just whether at least two points
            // differ.
            std::size_t distinct = o.points.empty() ? 0 : 1;
            for (std::size_t i = 1; i < o.points.size(); ++i)
                if (!(o.points[i] == o.points[i - 1])) ++distinct;
            if (distinct < 2) doc.Error(where, "a collision polyline needs at least 2 distinct points");
            break;
        }
        case ObjectShape::Tile:
        case ObjectShape::Point:
        case ObjectShape::Text:
            break;
    }
}

// A layer without "objects" is simply empty. Objects that are not JSON objects, or whose template
// cannot be used, are reported and dropped; other faults leave the object in the layer.
void ReadLayerObjects(LoadContext& ctx, const Json& group, const Where& groupWhere, ObjectLayer& layer) {
    const Document& doc = ctx.mapDoc;
    const Json* list = ObjectReader(doc, group, groupWhere).Array("objects");
    if (list == nullptr) return;
    const Where listWhere = groupWhere.Child("objects");
    const std::string groupPlace = groupWhere.Place();
    layer.objects.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (ctx.diagnostics.Full()) return;
        const Json& entry = (*list)[i];
        Where at = listWhere.At(i);
        if (!entry.is_object()) {
            doc.Error(at, "an object must be a JSON object, not " + Describe(entry));
            continue;
        }
        at.label = ObjectLabel(entry);
        const ObjectReader r(doc, entry, at);

        MapObject object;
        // Points at the map's own JSON unless a template is involved, which saves a copy for plain
        // objects. `merged` is declared out here so that it outlives the block that fills it.
        const Json* source = &entry;
        Json merged;
        if (r.Find("template") != nullptr) {
            std::string written;
            if (!r.String("template", written) || !ResolveIn(r, "template", written, object.templatePath))
                continue;
            // Companion keeps parsed files, so a hundred objects using one template parse it once.
            const ParsedFile& tpl =
                ctx.Companion(object.templatePath, doc, at.Child("template"), "object template");
            if (!tpl.ok) continue;
            const Where tplRoot;
            const Json* base = ObjectReader(tpl.doc, tpl.json, tplRoot).Object("object", Need::Required);
            if (base == nullptr) continue;
            // Copied, because the merge writes into it while the cached template is shared with
            // later objects.
            merged = *base;
            // Must be asked before merging, when the two sources can still be told apart. A gid
            // written on the instance is already in the map's numbering and must not be shifted.
            const bool gidFromTemplate = !entry.contains("gid");
            MergeTemplate(merged, entry);
            if (gidFromTemplate && !RemapTemplateGid(ctx, tpl, at, merged)) continue;
            source = &merged;
        }
        ReadObject(doc, *source, at, object);
        // 0 stands for an object without an id, and any number of those may coexist.
        if (object.id > 0) {
            // emplace leaves an existing entry alone, so each later duplicate is reported against
            // the first holder of the id.
            const auto [first, added] = ctx.objectIds.emplace(object.id, groupPlace + " " + at.label);
            if (!added) {
                doc.Error(at.Child("id"), "has the same id as " + first->second +
                                              "; every object needs its own id (give this one the "
                                              "map's \"nextobjectid\" and raise that by one)");
            }
        }
        if (object.shape == ObjectShape::Tile)
            CheckGid(ctx, doc, at.Child("gid"), object.gid, "the tile object");

        // The layer's setting is the default; SpecialBool overwrites it when the object has its
        // own valid "collision".
        bool collides = layer.collision;
        SpecialBool(doc, *source, at, object.properties, "collision", collides);
        std::string text;
        // These two calls serve to report a wrong type. The text itself is not used here and stays
        // available in object.properties.
        SpecialString(doc, *source, at, object.properties, "layer", text);
        SpecialString(doc, *source, at, object.properties, "tag", text);
        if (collides) CheckCollisionObject(doc, at, object);

        // layer.info must be filled by now; the layer walk moves it in before calling this
        // function.
        ComputeWorld(ctx.map, layer.info.offset, object);
        layer.objects.push_back(std::move(object));
    }
}

}  // namespace platform::tiled::detail
