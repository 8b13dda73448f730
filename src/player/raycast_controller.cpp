/*
 * Turns a box collider into ray origins and ray spacing for code that casts collision rays. The
 * collider is looked up on creation, the spacing is measured on the first frame, and the corners
 * change only when `UpdateRaycastOrigins` is called. Spacing and corners both start from
 * `InsetBounds`, so they describe the same shrunken box.
 */
#include "player/raycast_controller.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

void RaycastController::Describe(platform::TypeInfo<RaycastController>& type) {
    type.Field("collisionMask", &RaycastController::collisionMask)
        .Field("horizontalCollide", &RaycastController::horizontalCollide)
        .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
        .Field("verticalRayCount", &RaycastController::verticalRayCount)
        .Field("boxcollider", &RaycastController::boxcollider);
}

void RaycastController::OnCreate() {
    if (!boxcollider) boxcollider = GetComponent<platform::BoxCollider>();
}

void RaycastController::OnFirstFrame() {
    CalculateRaySpacing();
}

// Fetched on the first call and kept, so later calls return the stored pointer.
platform::PhysicsWorld& RaycastController::World() {
    if (!m_world) m_world = &platform::PhysicsWorld::Install(GetScene());
    return *m_world;
}

bool RaycastController::InsetBounds(platform::Rect& out) const {
    const platform::BoxCollider* box = boxcollider.Get();
    if (!box) return false;
    out = box->Bounds();
    out.min += platform::Vec2{skinWidth, skinWidth};
    out.max -= platform::Vec2{skinWidth, skinWidth};
    return true;
}

void RaycastController::CalculateRaySpacing() {
    platform::Rect bounds;
    if (!InsetBounds(bounds)) {
        GetLog().Error(Type().name + " on \"" + Object().Name() +
                       "\" has no BoxCollider to cast its rays from; it moves without collisions");
        return;
    }
    // One ray would make the divisions below divide by zero; two are the least that reach both
    // corners.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    const platform::Vec2 size = bounds.Size();
    // Four rays leave three gaps: an inset height of 1.97 gives about 0.657 between them.
    horizontalRaySpacing = size.y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = size.x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
    platform::Rect bounds;
    if (!InsetBounds(bounds)) return;
    raycastOrigins.bottomLeft = bounds.min;
    raycastOrigins.bottomRight = {bounds.max.x, bounds.min.y};
    raycastOrigins.topLeft = {bounds.min.x, bounds.max.y};
    raycastOrigins.topRight = bounds.max;
}
