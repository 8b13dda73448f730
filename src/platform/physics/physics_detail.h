#pragma once

// Shared by the physics room's own sources only.

#include <box2d/b2_body.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
class SceneObject;
class Transform;

namespace detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline Collider* ColliderOf(const b2Fixture& fixture) {
    // Box2D 2.4 offers user data only on a mutable fixture; reading it changes nothing.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

/// The box around a fixture's child shape where its body stands now. Box2D keeps one only while the
/// body is in its broad phase; for a body kept out of it (see `PhysicsWorld::UpdateBroadPhase`) the
/// box is worked out from the body's transform as Box2D works out its own for a body placed by code,
/// so either way it is the same box to the bit.
inline b2AABB FixtureBox(const b2Fixture& fixture, int childIndex = 0) {
    if (fixture.GetBody()->IsEnabled()) return fixture.GetAABB(childIndex);
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), childIndex);
    return box;
}

/// The linear part of the world map a body's pose was last worked out from, bit for bit, and the
/// angle and remaining map it gave (see PoseOf): a body that only moved (shots, walkers) skips
/// the trigonometry.
struct PoseMemo {
    std::array<std::uint32_t, 4> bits{};
    bool valid = false;
    float angle = 0.0f;
    Affine2 linear;
};

/// One body per scene object that has colliders or a rigid body.
struct PhysicsBody {
    // Bodies come and go with every shot and effect: their memory is the block pool's.
    static void* operator new(std::size_t size) { return BlockPoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPoolFree(block, size); }

    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    /// The object's own rigid body (null: a static body for its colliders).
    Rigidbody* rigidbody = nullptr;
    /// The rigid body its colliders move with: own or nearest ancestor's.
    Rigidbody* attached = nullptr;
    std::vector<Collider*, BlockPoolAllocator<Collider*>> colliders;
    /// Colliders of a destroyed object whose fixtures are already gone, each still to leave on its
    /// own; the body stays until the last one has.
    std::size_t retiredLeft = 0;
    /// The transform's world version, position and angle (radians) at the last sync.
    std::uint64_t syncedVersion = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    /// The Box2D body's position and angle when its proxies in the query trees were last moved.
    b2Vec2 treePosition{0.0f, 0.0f};
    float treeAngle = 0.0f;
    /// What remains of the world map once the body's rotation is taken out (scale, mirror): the
    /// fixtures are built under it, so a change rebuilds them.
    Affine2 linear;
    PoseMemo pose;
    /// Whether the body ever moved (by code or in the step): its colliders then sit in the query
    /// trees for good, never in the grid of still fixtures.
    bool moved = false;
    int triggerSourceIndex = -1;
    int movingIndex = -1;
};

/// Where a transform puts its body: the rotation of its x axis goes to the body, what remains of
/// its world map (scale, mirror) goes into the shapes.
struct BodyPose {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    Affine2 linear;
};
BodyPose PoseOf(const Transform& transform, PoseMemo& memo);

/// A trigger overlap of two colliders; `a` has the lower id.
struct TriggerPair {
    std::uint64_t idA = 0;
    std::uint64_t idB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    [[nodiscard]] bool operator<(const TriggerPair& o) const {
        return idA != o.idA ? idA < o.idA : idB < o.idB;
    }
    [[nodiscard]] bool SameAs(const TriggerPair& o) const { return idA == o.idA && idB == o.idB; }
};

/// A solid contact that began inside the Box2D step, delivered after it.
struct CollisionEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 normal;  // from a toward b
    Vec2 velocityA;
    Vec2 velocityB;
};

/// One collider found by a query, before it becomes a `RaycastHit`.
struct QueryHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float centerDistance = 0.0f;         ///< from the query's centre, for shapes that start inside
    const b2Fixture* fixture = nullptr;  ///< the piece met (overlaps work out `point` only to order several)
};

/// Box2D's callbacks, forwarded to the world.
class Box2DListener final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit Box2DListener(PhysicsWorld& world) : m_world(world) {}
    void BeginContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorld& m_world;
};

/// Closest points between a fixture's child shape and a query shape; polygons and edges count
/// without Box2D's skin, so a distance of 0 means the exact shapes touch or overlap.
float FixtureDistance(const b2Fixture& fixture, int childIndex, const b2DistanceProxy& query,
                      const b2Transform& queryTransform, b2DistanceOutput& out);
/// Whether two colliders' exact shapes overlap or touch.
bool CollidersOverlap(const Collider& a, const Collider& b);
/// Tolerance of "touching" in world units.
inline constexpr float kTouchTolerance = 1e-5f;

/// Splits a simple polygon (either winding) into convex pieces of at most `maxVertices` points,
/// counter-clockwise. Returns an empty string, or why the outline cannot be split.
std::string SplitConvex(const std::vector<Vec2>& outline, int maxVertices,
                        std::vector<std::vector<Vec2>>& pieces);

}  // namespace detail
}  // namespace platform
