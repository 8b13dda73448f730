/*
 * Looks for a target on one side of an enemy and returns its object only if ground does not hide
 * it. CheckTarget picks the shape: box and circle ask the physics world for one overlapping
 * collider and test a single line to its centre, while the fan first tests its bounding box and
 * then casts its lines. The mirrored offsets, dir and limitUp keep values from earlier probes, and
 * m_hits is scratch space shared by the casts.
 */
#include "enemies/check_target_helper.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace {

[[nodiscard]] platform::Vec2 XY(platform::Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

void CheckTargetHelper::Describe(platform::TypeInfo<CheckTargetHelper>& type) {
    // The labels follow the enum's values 0, 1 and 2 in order.
    type.Field("checkTargetType", &CheckTargetHelper::checkTargetType, {"LookAHead", "Circle", "Box"})
        .Field("targetLayer", &CheckTargetHelper::targetLayer)
        .Field("checkPoint", &CheckTargetHelper::checkPoint)
        .Field("detectDistance", &CheckTargetHelper::detectDistance)
        .Field("width", &CheckTargetHelper::width)
        .Field("numberLineCheck", &CheckTargetHelper::numberLineCheck)
        .Field("radius", &CheckTargetHelper::radius)
        .Field("circleOffset", &CheckTargetHelper::circleOffset)
        .Field("size", &CheckTargetHelper::size)
        .Field("boxOffset", &CheckTargetHelper::boxOffset);
}

platform::PhysicsWorld* CheckTargetHelper::World() {
    // Asked again on later calls while null, since the scene may not have a physics world yet.
    if (!m_world) m_world = platform::PhysicsWorld::Of(GetScene());
    return m_world;
}

platform::Vec3 CheckTargetHelper::Origin() const {
    const platform::SceneObject* point = checkPoint.Get();
    return point ? point->GetTransform().Position() : GetTransform().Position();
}

platform::LayerMask CheckTargetHelper::Blocking() const {
    if (!GameManager::Instance) return {};
    // Target layers are cut out, so a target whose layer also counts as ground does not block the
    // view of itself: ground 0110 with target 0010 leaves 0100.
    return {GameManager::Instance->groundLayer.value & ~targetLayer.value};
}

bool CheckTargetHelper::InSight(platform::Vec2 from, platform::Vec2 point) {
    const platform::LayerMask blocking = Blocking();
    platform::PhysicsWorld* physics = World();
    if (!physics || blocking.value == 0) return true;
    // Ground the origin stands in (a probe at the feet) does not hide anything.
    physics->LinecastAll(from, point, blocking, m_hits);
    for (const platform::RaycastHit& hit : m_hits)
        if (hit.distance > 1e-4f) return false;
    return true;
}

platform::SceneObject* CheckTargetHelper::FirstInSight(platform::Collider* found, platform::Vec2 from) {
    if (!found) return nullptr;
    // Only the centre of the bounds is tested, so a target whose centre is behind a wall stays
    // unseen even if an edge shows.
    return InSight(from, found->Bounds().Center()) ? &found->Object() : nullptr;
}

platform::SceneObject* CheckTargetHelper::CheckTarget(int direction) {
    dir = direction;
    platform::PhysicsWorld* physics = World();
    if (!physics) return nullptr;
    const platform::Vec3 origin = Origin();
    const platform::Vec2 from = XY(origin);
    switch (checkTargetType) {
        case CheckTargetType::Box: {
            // fabs drops the sign left by the previous probe: an offset of -1.5 becomes 1.5 for
            // direction 1 and -1.5 for direction -1.
            boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
            return FirstInSight(physics->OverlapBox(from + boxOffset, size, 0.0f, targetLayer), from);
        }
        case CheckTargetType::Circle: {
            circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
            return FirstInSight(physics->OverlapCircle(from + circleOffset, radius, targetLayer), from);
        }
        case CheckTargetType::LookAHead:
            break;
    }
    const platform::Vec3 far =
        origin + platform::Vec3{direction == 1 ? 1.0f : -1.0f, 0.0f, 0.0f} * detectDistance;
    const platform::SceneObject* point = checkPoint.Get();
    const platform::Vec3 upAxis = (point ? point->GetTransform() : GetTransform()).Up();
    limitUp = far + upAxis * width * 0.5f;
    const int n = numberLineCheck;
    if (n < 0) return nullptr;
    // Every line lies in the fan's bounding box: with no target collider touching the box, none can
    // see one, and the lines (most of an enemy's frame) are not cast at all.
    platform::Vec2 low = from, high = from;
    for (const float t : {0.0f, 1.0f}) {
        const platform::Vec2 end = XY(limitUp - upAxis * width * t);
        low = {std::min(low.x, end.x), std::min(low.y, end.y)};
        high = {std::max(high.x, end.x), std::max(high.y, end.y)};
    }
    // Padded, so that a fan of no height is still a box.
    constexpr platform::Vec2 kPad{0.01f, 0.01f};
    if (!physics->OverlapBox((low + high) * 0.5f, high - low + kPad * 2.0f, 0.0f, targetLayer))
        return nullptr;
    const platform::LayerMask blocking = Blocking();
    const platform::LayerMask mask{targetLayer.value | blocking.value};
    platform::SceneObject* result = nullptr;
    // With width 5 and numberLineCheck 5, six lines end 2.5, 1.5, 0.5, -0.5, -1.5 and -2.5 along
    // the up axis from the middle of the far edge; with 0, a single line goes to the top.
    for (int i = 0; i <= n; ++i) {
        const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
        const platform::Vec2 to = XY(limitUp - upAxis * width * t);
        physics->LinecastAll(from, to, mask, m_hits);
        for (const platform::RaycastHit& hit : m_hits) {
            platform::Collider* c = hit.collider.Get();
            if (!c) continue;
            // Targets are tested before ground, and the scan relies on hits being listed outward
            // from the origin.
            if (targetLayer.Contains(c->Object().Layer())) {
                result = &c->Object();
                // Ends this line only; a later line that meets a target replaces the result.
                break;
            }
            // The line ends at the first ground it meets, unless it starts inside it.
            if (hit.distance > 1e-4f) break;
        }
    }
    return result;
}
