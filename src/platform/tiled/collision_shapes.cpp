/*
 * Turns a map's tile layers and colliding objects into one flat list of collision shapes. One
 * geometry cache and one growing result pass through the tile layers, then the object layers, and
 * slopes are joined with their flat tops last, because that step looks for neighbours in the
 * finished list. Each object starts from a prototype with its source, physics layer and tag, and
 * its outline is mapped to world units before it is split, welded or stored. Errors collect in the
 * same result and do not stop the build.
 */
#include "platform/tiled/collision_shapes.h"

#include <cmath>

#include "platform/tiled/detail/collision_build.h"
#include "platform/tiled/detail/json_reader.h"
#include "platform/tiled/detail/loader.h"

namespace platform::tiled {
namespace detail {
namespace {

// Null covers both a missing property and one that AsString cannot give as a string, so the caller
// has one test for its fallback.
const std::string* StringProperty(const Properties& props, std::string_view name) {
    const Property* p = props.Find(name);
    return p != nullptr ? p->AsString() : nullptr;
}

void ObjectError(const TiledMap& map, const ObjectLayer& layer, const MapObject& o, std::string message,
                 CollisionBuild& build) {
    std::string place = "layer " + Quote(layer.info.name) + " object " + std::to_string(o.id);
    if (!o.name.empty()) place += " " + Quote(o.name);
    build.errors.push_back({map.path, {}, std::move(place), std::move(message)});
}

// Takes points already in world units. Each convex piece becomes its own shape with the object's
// id, so an outline cut in three gives three shapes. A failed split adds an error and no shape,
// while a piece too small for FinishPolygon is dropped without a message.
void AddOutline(const TiledMap& map, const ObjectLayer& layer, const MapObject& o, std::vector<Vec2> world,
                const CollisionOptions& options, const CollisionShape& proto, CollisionBuild& build) {
    ConvexSplit split = SplitConvex(world, options.maxPolygonVertices);
    if (!split.error.empty()) {
        ObjectError(map, layer, o, "collision " + std::string(ObjectShapeName(o.shape)) + ": " + split.error,
                    build);
        return;
    }
    for (auto& piece : split.pieces) {
        CollisionShape shape = proto;
        shape.kind = CollisionShape::Kind::Polygon;
        shape.points = std::move(piece);
        if (FinishPolygon(shape.points)) build.shapes.push_back(std::move(shape));
    }
}

}  // namespace

void AddObjectLayerShapes(const TiledMap& map, const ObjectLayer& layer, const CollisionOptions& options,
                          TileGeometryCache& cache, CollisionBuild& build) {
    if (map.tileWidth <= 0 || map.tileHeight <= 0) return;
    for (const MapObject& o : layer.objects) {
        if (!ObjectCollides(layer, o)) continue;
        CollisionShape proto;
        proto.sourceLayer = layer.info.name;
        proto.sourceObjectId = o.id;
        // These stay null when the object says nothing itself. The tile case tests them again, so
        // the order of preference is object, then tile, then layer.
        const std::string* ownLayer = StringProperty(o.properties, "layer");
        const std::string* ownTag = StringProperty(o.properties, "tag");
        proto.layerName = ownLayer ? *ownLayer : layer.physicsLayer;
        proto.tag = ownTag ? *ownTag : layer.tag;

        const Vec2 anchor{o.x + layer.info.offset.x, o.y + layer.info.offset.y};
        // Rotates before adding the anchor, so an object turns about its own anchor and not about
        // the map's origin.
        auto toWorld = [&](Vec2 local) { return map.ToWorld(anchor + RotateCw(local, o.rotation)); };

        switch (o.shape) {
            case ObjectShape::Rectangle: {
                if (o.width <= 0.0f || o.height <= 0.0f) {
                    ObjectError(map, layer, o, "a collision rectangle needs a width and a height", build);
                    break;
                }
                // A Box has no angle, so only a rotation of exactly 0 stays one. Others, even 90
                // or 360, fall through and become polygons.
                if (o.rotation == 0.0f) {
                    CollisionShape shape = proto;
                    shape.kind = CollisionShape::Kind::Box;
                    const Vec2 a = toWorld({0.0f, 0.0f}), b = toWorld({o.width, o.height});
                    // The map's y axis is flipped on the way to world units, so the local top-left
                    // corner can come out with the larger y. Min and max put the corners back in
                    // order.
                    shape.box = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                                 {std::max(a.x, b.x), std::max(a.y, b.y)}};
                    build.shapes.push_back(std::move(shape));
                    break;
                }
                [[fallthrough]];
            }
            case ObjectShape::Ellipse:
            case ObjectShape::Polygon: {
                std::vector<Vec2> world;
                for (Vec2 p : LocalOutline(o, options.ellipseVertices))
                    world.push_back(toWorld(p));
                AddOutline(map, layer, o, std::move(world), options, proto, build);
                break;
            }
            case ObjectShape::Polyline: {
                CollisionShape shape = proto;
                shape.kind = CollisionShape::Kind::Chain;
                for (Vec2 p : o.points)
                    shape.points.push_back(toWorld(p));
                // Points closer than the weld distance to the last kept one go: x values 0, 0.003
                // and 1 on a level line leave 0 and 1. A line with fewer than two points left is
                // dropped without an error.
                if (Weld(shape.points, kChainWeld, 2, false)) build.shapes.push_back(std::move(shape));
                break;
            }
            case ObjectShape::Tile: {
                const TileGeometry& g = cache.Get(o.gid);
                // Comes before the None test, so a tile without usable geometry can still report
                // why.
                ReportTileError(g, build);
                if (g.kind == TileGeometry::Kind::None) break;
                if (g.physicsLayer && !ownLayer) proto.layerName = *g.physicsLayer;
                if (g.tag && !ownTag) proto.tag = *g.tag;
                // Tile objects hang up from their bottom-left anchor and stretch to the object's size.
                const Vec2 scale{g.size.x > 0.0f ? o.width / g.size.x : 1.0f,
                                 g.size.y > 0.0f ? o.height / g.size.y : 1.0f};
                // Local y grows downwards, so subtracting the height puts the tile's bottom edge
                // on the anchor. With no offset, a 16 x 16 tile on a 32 x 32 object has scale 2:
                // (0, 0) goes to (0, -32) and (16, 16) to (32, 0).
                auto tileToWorld = [&](Vec2 p) {
                    return toWorld({(p.x + g.offset.x) * scale.x, -o.height + (p.y + g.offset.y) * scale.y});
                };
                if (g.kind == TileGeometry::Kind::FullSquare) {
                    // PlacePieces reads only the piece list, so a full square is handed over as
                    // one rectangle of the tile's size.
                    TileGeometry whole;
                    whole.pieces.push_back({TilePiece::Kind::Rect, {{0.0f, 0.0f}, g.size}});
                    PlacePieces(whole, tileToWorld, o.rotation == 0.0f, proto, build.shapes);
                } else {
                    PlacePieces(g, tileToWorld, o.rotation == 0.0f, proto, build.shapes);
                }
                break;
            }
            // These make no shape, even when the object is marked as colliding.
            case ObjectShape::Point:
            case ObjectShape::Text:
                break;
        }
    }
}

}  // namespace detail

// The object's own value wins both ways: false takes it out of a colliding layer, true adds it
// from any other. A property that AsBool cannot read counts as absent.
bool ObjectCollides(const ObjectLayer& layer, const MapObject& object) {
    if (const Property* p = object.properties.Find("collision")) {
        if (const auto own = p->AsBool()) return *own;
    }
    return layer.collision;
}

CollisionBuild BuildCollisionShapes(const TiledMap& map, const CollisionOptions& options) {
    CollisionBuild build;
    detail::TileGeometryCache cache(map, options);
    for (const TileLayer& layer : map.tileLayers)
        detail::AddTileLayerShapes(map, layer, options, cache, build);
    for (const ObjectLayer& layer : map.objectLayers)
        detail::AddObjectLayerShapes(map, layer, options, cache, build);
    detail::MergeSlopeCrests(build.shapes, options);
    return build;
}

}  // namespace platform::tiled
