#pragma once

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/tiled/load_map.h"
#include "platform/tiled/tiled_map.h"

// Level geometry as colliders, ready for a physics world.
//
// Seams: a character that slides along a row of separate tile boxes can catch on the inner corners
// between them. Merging full tiles into rectangles removes the inner edges of each rectangle. The
// rectangles are bounded (16 x 16 tiles by default) because one box that spans a whole row overlaps
// every ray cast near it and makes queries slower. The borders that remain between rectangles lie on
// a fixed grid (multiples of the chunk size, counted from the layer's top-left tile), so two
// neighbouring rectangles always meet face to face: their top faces are one straight line. A
// ray-based character controller, which casts from inside its own box along the surface, never hits
// such a coplanar border. Slopes are polygons whose top edge starts and ends on tile corners, so they
// join the neighbouring boxes at the same height. Where a slope rises onto a flat top that is
// another collider, the two become one convex piece (the flat part level with the slope's high
// side is cut off its box), so the rays never meet the flat top's side face inside the slope.
namespace platform::tiled {

struct CollisionShape {
    enum class Kind { Box, Polygon, Chain };
    Kind kind = Kind::Box;
    /// Box: the rectangle, world units.
    Rect box;
    /// Polygon: convex, counter-clockwise, 3 to `CollisionOptions::maxPolygonVertices` points. Chain:
    /// an open line of 2 or more points. World units.
    std::vector<Vec2> points;
    /// Physics layer name ("Ground" unless a `layer` property says otherwise).
    std::string layerName;
    /// "Through" for one-way platforms; empty when none.
    std::string tag;
    /// The Tiled layer the shape came from.
    std::string sourceLayer;
    /// The object it came from; 0 for tiles of a tile layer.
    int sourceObjectId = 0;
};

struct CollisionOptions {
    /// Largest merged rectangle, in tiles. Chunk borders fall on multiples of these.
    int maxChunkWidth = 16;
    int maxChunkHeight = 16;
    /// Box2D's polygon limit; bigger or concave outlines are split.
    int maxPolygonVertices = 8;
    /// Points used to approximate an ellipse.
    int ellipseVertices = 8;
};

struct CollisionBuild {
    std::vector<CollisionShape> shapes;
    /// Empty for maps that `LoadMap` accepted; filled for hand-built maps with broken geometry. Files
    /// are named by content path.
    std::vector<LoadError> errors;
    /// Full-square solid tiles seen, and the boxes they were merged into.
    int fullTiles = 0;
    int mergedBoxes = 0;
};

/// Every collider of the map: tile layers with `collision` (merged full tiles, then the tiles' own
/// shapes), then objects that collide (those of layers with `collision` = true, or with their own
/// `collision` = true). Deterministic: same map, same shapes in the same order.
[[nodiscard]] CollisionBuild BuildCollisionShapes(const TiledMap& map, const CollisionOptions& options = {});

/// True when the object is a collider rather than a placement: its own `collision` property, or
/// else its layer's.
[[nodiscard]] bool ObjectCollides(const ObjectLayer& layer, const MapObject& object);

}  // namespace platform::tiled
