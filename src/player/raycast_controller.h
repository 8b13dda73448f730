#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class BoxCollider;
class PhysicsWorld;
}  // namespace platform

/// The tag of one-way platforms: passable from below and sideways, solid from above.
inline constexpr const char* kThroughTag = "Through";

/// The four corners of a body's box collider, inset by the skin width.
struct RaycastOrigins {
    platform::Vec2 topLeft;
    platform::Vec2 topRight;
    platform::Vec2 bottomLeft;
    platform::Vec2 bottomRight;
};

/// Knows a body's box collider and where its collision rays start. The base of the ray-based
/// character controller and of the moving platforms.
class RaycastController : public platform::Behaviour {
public:
    /// Layers the rays hit.
    platform::LayerMask collisionMask;
    /// When false, no horizontal rays are cast at all.
    bool horizontalCollide = true;
    /// Inset of every ray origin inside the collider, world units.
    static constexpr float skinWidth = 0.015f;
    /// Rays per side (raised to 2 when set lower, on the first frame).
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    /// Computed on the first frame: the vertical gap between horizontal rays, the horizontal gap
    /// between vertical rays. A collider that changes size later is not measured again.
    float horizontalRaySpacing = 0.0f;
    float verticalRaySpacing = 0.0f;
    /// The box the rays are cast from; the body's own when not assigned.
    platform::Ref<platform::BoxCollider> boxcollider;
    /// The inset corners as of the latest `UpdateRaycastOrigins`.
    RaycastOrigins raycastOrigins;

    static void Describe(platform::TypeInfo<RaycastController>& type);

    void CalculateRaySpacing();
    /// Recomputes the corners from the collider's current bounds.
    void UpdateRaycastOrigins();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    [[nodiscard]] platform::PhysicsWorld& World();
    /// The collider's exact bounds shrunk by the skin on every side.
    [[nodiscard]] bool InsetBounds(platform::Rect& out) const;

private:
    platform::PhysicsWorld* m_world = nullptr;
};
