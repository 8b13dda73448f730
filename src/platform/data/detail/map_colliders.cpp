/*
 * Gives objects their colliders from map data. AddStaticColliders adds one collider component per
 * compiled shape, while ApplyPlacementSize resizes a collider that a placed copy already has.
 */
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/data/detail/map_template.h"
#include "platform/physics/collider.h"

namespace platform::data_detail {

void AddStaticColliders(SceneObject& object, const std::vector<tiled::CollisionShape>& shapes) {
    for (const tiled::CollisionShape& shape : shapes) {
        switch (shape.kind) {
            case tiled::CollisionShape::Kind::Box: {
                auto& box = object.AddComponent<BoxCollider>();
                box.offset = shape.box.Center();
                box.size = shape.box.Size();
                break;
            }
            case tiled::CollisionShape::Kind::Polygon:
                object.AddComponent<PolygonCollider>().points = shape.points;
                break;
            case tiled::CollisionShape::Kind::Chain:
                object.AddComponent<EdgeCollider>().points = shape.points;
                break;
        }
    }
}

// Returns false when the copy has no collider to fit. A size of 4 by 2 on a copy scaled (2, -1)
// gives a 2 by 2 box: the sign is dropped, and a scale near zero counts as 1 to avoid dividing by
// it.
bool ApplyPlacementSize(SceneObject& copy, Vec2 size, bool ellipse) {
    // The size is in world units; the collider's fields are before the copy's own scale.
    const Vec3 scale = copy.GetTransform().LocalScale();
    const float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
    if (ellipse) {
        if (auto* circle = copy.GetComponent<CircleCollider>()) {
            // The smaller side decides, so a 4 by 2 ellipse at scale 1 gets radius 1.
            circle->radius = 0.5f * std::min(size.x / sx, size.y / sy);
            return true;
        }
    }
    if (auto* box = copy.GetComponent<BoxCollider>()) {
        box->size = {size.x / sx, size.y / sy};
        return true;
    }
    return false;
}

}  // namespace platform::data_detail
