#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/time/block_pool.h"

class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct PhysicsBody;

/// What the physics world keeps on each collider it holds (engine only).
struct ColliderLink {
    PhysicsBody* body = nullptr;  ///< null while the collider is out of the world
    /// One Box2D fixture of the collider's shape and its id in the queries' grid or in their tree
    /// of `layer` (-1 while it is in neither).
    struct Fixture {
        b2Fixture* fixture = nullptr;
        std::int32_t proxy = -1;
    };
    std::vector<Fixture, BlockPoolAllocator<Fixture>> fixtures;  ///< pooled: colliders come and go
    /// Whether the fixtures are in the queries' grid or tree.
    bool inTree = false;
    /// Whether that is the grid of still fixtures (the ids are grid entries).
    bool still = false;
    std::uint64_t id = 0;  ///< new every time the collider joins the world
    int layer = 0;         ///< the object's layer at the last sync
};
}  // namespace detail

/// A collider's shape in its object's local space, offset applied.
struct ColliderGeometry {
    enum class Kind { Polygons, Circle, Line };
    Kind kind = Kind::Polygons;
    /// Polygons: convex pieces of 3 to 8 points. Line: one open polyline (pieces[0]).
    std::vector<std::vector<Vec2>> pieces;
    /// Circle.
    Vec2 center;
    float radius = 0.0f;
    /// Why the fields make no usable shape; empty when they do.
    std::string error;
};

/// The base of every collider. A collider takes part in physics while it is enabled on an active
/// object: as a fixture of its object's `Rigidbody`, or of a static body of its own object when the
/// object has none. Its shape follows the object's transform, scale and mirroring included.
///
/// Contacts reach every behaviour of the collider's own object (disabled ones too), never the
/// parent's; a collider under an object with a `Rigidbody` moves with it and counts as having that
/// body for trigger events, but collides as a separate body.
///
/// Fields are read when the collider joins the world; to change them at run time use the setters,
/// or write the fields and call `Refresh()`.
class Collider : public Behaviour {
public:
    /// Shape offset in the object's local space, world units before scale.
    Vec2 offset;
    /// A trigger reports overlaps (trigger begin, persist, end) and never blocks. Queries hit
    /// triggers too.
    bool isTrigger = false;
    /// Surface friction and bounciness (0..1) for dynamic bodies.
    float friction = 0.4f;
    float bounciness = 0.0f;

    static void Describe(TypeInfo<Collider>& type);

    /// Exact world axis-aligned bounds of the shape as its transform places it now (no broad-phase
    /// margin, no polygon skin). Legal at any time, also while the collider is disabled.
    [[nodiscard]] Rect Bounds() const;
    /// The rigid body this collider moves with: its object's, else the nearest ancestor's; null
    /// when none.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    /// True while the collider takes part in physics.
    [[nodiscard]] bool InWorld() const { return m_link.body != nullptr; }

    void SetTrigger(bool trigger);
    void SetOffset(Vec2 newOffset);
    /// Rebuilds the shape from the fields now (no-op while out of the world).
    void Refresh();

    /// The shape in its object's local space (offset applied).
    virtual void LocalGeometry(ColliderGeometry& out) const = 0;
    /// Exact bounds of the shape under a world map.
    [[nodiscard]] virtual Rect BoundsUnder(const Affine2& world) const = 0;

    // Engine only.
    [[nodiscard]] detail::ColliderLink& Link() { return m_link; }
    [[nodiscard]] const detail::ColliderLink& Link() const { return m_link; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    detail::ColliderLink m_link;
    PhysicsWorld* m_world = nullptr;
};

/// An axis-aligned box in its object's space.
class BoxCollider final : public Collider {
public:
    /// Width and height in world units before scale.
    Vec2 size{1.0f, 1.0f};

    static void Describe(TypeInfo<BoxCollider>& type);
    void SetSize(Vec2 newSize);
    void LocalGeometry(ColliderGeometry& out) const override;
    [[nodiscard]] Rect BoundsUnder(const Affine2& world) const override;
};

/// A circle; under a non-uniform scale its radius follows the larger axis.
class CircleCollider final : public Collider {
public:
    float radius = 0.5f;

    static void Describe(TypeInfo<CircleCollider>& type);
    void SetRadius(float newRadius);
    void LocalGeometry(ColliderGeometry& out) const override;
    [[nodiscard]] Rect BoundsUnder(const Affine2& world) const override;
};

/// A simple polygon outline (either winding, convex or not); split into convex pieces for the
/// physics engine. An outline whose edges cross is reported in the log and does not collide.
class PolygonCollider final : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Describe(TypeInfo<PolygonCollider>& type);
    void SetPoints(std::vector<Vec2> newPoints);
    void LocalGeometry(ColliderGeometry& out) const override;
    [[nodiscard]] Rect BoundsUnder(const Affine2& world) const override;
};

/// An open chain of line segments, solid from both sides.
class EdgeCollider final : public Collider {
public:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    static void Describe(TypeInfo<EdgeCollider>& type);
    void SetPoints(std::vector<Vec2> newPoints);
    void LocalGeometry(ColliderGeometry& out) const override;
    [[nodiscard]] Rect BoundsUnder(const Affine2& world) const override;
};

}  // namespace platform
