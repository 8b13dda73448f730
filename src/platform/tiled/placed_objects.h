#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/tiled/tiled_map.h"

namespace platform::tiled {

/// One object that asks for a copy of a template.
struct PlacedObject {
    /// The object's class (`type`): the template to copy. Empty when the designer gave none.
    std::string templateName;
    /// Becomes the copy's name.
    std::string name;
    int id = 0;
    std::string layerName;
    ObjectShape shape = ObjectShape::Rectangle;
    /// World units: a rectangle's (or ellipse's, text's) centre; a point's or a tile object's own
    /// position (the tile's bottom-left corner); a polygon's or polyline's origin.
    Vec2 position;
    /// World units: the middle of the object's box (equal to `position` for points and outlines).
    Vec2 center;
    /// World units: the rectangle's size, which sets the size of the copy's trigger or box.
    Vec2 size;
    /// Counter-clockwise degrees.
    float rotation = 0.0f;
    /// Raw gid with flip bits for tile objects, else 0.
    std::uint32_t gid = 0;
    /// Polygon or polyline points in world units (paths for moving things), else empty.
    std::vector<Vec2> points;
    /// Names exactly as written: "Behaviour.field" or "field".
    Properties properties;
};

/// Every object that is not a collider (see `ObjectCollides`), layer by layer in draw order, objects
/// in the order Tiled wrote them.
[[nodiscard]] std::vector<PlacedObject> PlacedObjects(const TiledMap& map);

}  // namespace platform::tiled
