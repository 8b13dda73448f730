#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_system.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/time/block_pool.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
struct b2Manifold;
struct b2Vec2;

namespace platform {

class Collider;
class Layers;
class Log;
class Rigidbody;
class Scene;
class SceneObject;
class SpringJoint;

namespace detail {
struct PhysicsBody;
struct TriggerPair;
struct CollisionEvent;
struct QueryHit;
class Box2DListener;
class LayerTrees;
}  // namespace detail

/// The scene's 2D physics: one Box2D world, its bodies and the queries against them. Created on
/// first use by any physics component (or by `Install`); steps in the physics phase of the tick.
///
/// Each physics step: transforms moved by code are synced to their bodies, rigid-body settings are
/// applied, Box2D steps, dynamic and moving kinematic bodies write their transforms, then contacts
/// are delivered — never inside the Box2D step, so a contact hook may create, destroy, enable or
/// disable anything:
///  1. collision begin (solid pairs Box2D reports), to every behaviour of both objects;
///  2. triggers: every overlapping pair where at least one side is a trigger and at least one side
///     has a rigid body (of any kind, its own or an ancestor's), and whose layers collide in the
///     engine's layer matrix. Order per step: every end, then every begin, then every persist
///     (persist fires on every step the pair overlaps, the first included). A pair ends when the
///     shapes part, a side is disabled or deactivated, or its layer stops colliding. A pair whose
///     side is destroyed is dropped without an end. Inactive objects receive nothing.
///
/// Queries see every transform as it is at the moment of the call (no step needed) and hit trigger
/// colliders too. A query that starts inside a collider reports it at distance 0. Shapes are exact:
/// no broad-phase margin and no polygon skin.
class PhysicsWorld final : public SceneSystem {
public:
    /// Lengths above this (or infinite) are cut to it, in world units.
    static constexpr float kMaxCastDistance = 10000.0f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The scene's world, added if it has none yet.
    static PhysicsWorld& Install(Scene& scene);
    /// The scene's world, or null.
    [[nodiscard]] static PhysicsWorld* Of(const Scene& scene);

    /// Units/s^2; default (0, -9.81).
    [[nodiscard]] Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    // --- Queries: legal at any time except inside a Box2D step (never reachable from game code) --
    /// The nearest hit along a ray of `distance` world units (direction need not be unit length).
    [[nodiscard]] RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    /// Every collider along the ray, once each at its nearest hit, nearest first. Fills `hits`
    /// (cleared first) and returns the count; the buffer may be reused to avoid allocations.
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                   std::vector<RaycastHit>& hits);
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     LayerMask mask);
    /// The buffered `RaycastAll` without the colliders of `self`'s object: a character's rays start
    /// inside its own box, and skipping it costs less than reporting it.
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, const Collider& self,
                   std::vector<RaycastHit>& hits);
    /// A ray from `from` to `to`.
    [[nodiscard]] RaycastHit Linecast(Vec2 from, Vec2 to, LayerMask mask);
    [[nodiscard]] std::vector<RaycastHit> LinecastAll(Vec2 from, Vec2 to, LayerMask mask);
    /// Fills `hits` like the buffered `RaycastAll`.
    int LinecastAll(Vec2 from, Vec2 to, LayerMask mask, std::vector<RaycastHit>& hits);
    /// A circle swept from `origin` along `direction` for `distance` (0: an overlap test that
    /// reports hits at distance 0).
    [[nodiscard]] RaycastHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                        LayerMask mask);
    [[nodiscard]] std::vector<RaycastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                        float distance, LayerMask mask);
    /// A box of `size` turned by `angleDegrees`, swept like `CircleCast`.
    [[nodiscard]] RaycastHit BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction,
                                     float distance, LayerMask mask);
    [[nodiscard]] std::vector<RaycastHit> BoxCastAll(Vec2 center, Vec2 size, float angleDegrees,
                                                     Vec2 direction, float distance, LayerMask mask);
    /// Colliders overlapping a shape (touching counts), nearest to its centre first. The pointers
    /// are valid until the end of the tick.
    [[nodiscard]] Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask);
    [[nodiscard]] std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);
    /// Fills `out` (cleared first) and returns the count; the buffer may be reused.
    int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out);
    [[nodiscard]] Collider* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask);
    [[nodiscard]] std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                       LayerMask mask);
    int OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                      std::vector<Collider*>& out);
    [[nodiscard]] Collider* OverlapPoint(Vec2 point, LayerMask mask);
    [[nodiscard]] std::vector<Collider*> OverlapPointAll(Vec2 point, LayerMask mask);
    /// Every layer except the one named "IgnoreRaycast": what "all layers" means to a query.
    [[nodiscard]] LayerMask DefaultRaycastLayers() const;

    /// Brings every body to its transform now. Queries and steps call it themselves; its cost is
    /// proportional to what moved since the last call.
    void SyncTransforms();

    // --- SceneSystem ----------------------------------------------------------------------------
    [[nodiscard]] int Order() const override { return -100; }
    void OnPhysicsStep(float dt) override;
    void OnSceneUnloaded() override;

    // --- Engine only: the components join and leave through these -------------------------------
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void AddJoint(SpringJoint& joint);
    void RemoveJoint(SpringJoint& joint);
    /// Re-applies a rigid body's mass after its type, fixtures or flags changed.
    void ApplyMass(detail::PhysicsBody& body);
    /// Keeps the list of bodies that the step writes back in step with a type change.
    void OnBodyTypeChanged(detail::PhysicsBody& body);
    /// The Box2D world itself (benchmarks and tests compare against it). Do not add bodies to it.
    [[nodiscard]] b2World& Box2D() { return *m_world; }
    /// Number of colliders in the world.
    [[nodiscard]] std::size_t ColliderCount() const { return m_colliderCount; }
    /// Tests only: empty when the queries' own trees hold every fixture of the Box2D world where it
    /// is now and nothing else; otherwise what is wrong.
    [[nodiscard]] std::string CheckQueryTrees() const;
    /// A hint that rays of `mask` lying wholly inside `region` follow, as a controller's rays in one
    /// move do: their candidates are gathered once, and each such ray then tests only those.
    /// `RaycastAll` answers exactly as without the hint; the hint lasts until the next one, and
    /// what it gathered is gathered again once anything in the world has come, gone or moved out of
    /// the box its candidate was gathered with.
    void ExpectRays(const Rect& region, LayerMask mask);
    /// Tests only: how many fixtures the queries find in their grid of still fixtures.
    [[nodiscard]] std::size_t StillFixtureCount() const;

private:
    friend class detail::Box2DListener;

    detail::PhysicsBody& Entry(SceneObject& object);
    /// Returns whether the body was destroyed.
    bool DestroyEntryIfEmpty(detail::PhysicsBody& body);
    [[nodiscard]] static bool NeedsBroadPhase(const detail::PhysicsBody& body);
    /// Takes the body into Box2D's broad phase or out of it, as its colliders and rigid body need.
    void UpdateBroadPhase(detail::PhysicsBody& body);
    void BuildFixtures(Collider& collider, detail::PhysicsBody& body);
    void DestroyFixtures(Collider& collider);
    void RetireColliders(detail::PhysicsBody& body);
    void Resync(detail::PhysicsBody& body);
    void SyncSubtree(Transform& root);
    /// Calls `apply` on the body of `root`'s object and of every object below it that has one.
    void ForEachBodyBelow(Transform& root, void (PhysicsWorld::*apply)(detail::PhysicsBody&));
    void RefreshAttached(SceneObject& root);
    void UpdateAttached(detail::PhysicsBody& body);
    [[nodiscard]] Rigidbody* FindAttached(const SceneObject& object) const;
    void TryCreateJoints();
    bool CreateJoint(SpringJoint& joint);
    void WriteBack();
    /// Brings the query trees up to what the Box2D step just moved.
    void UpdateMovedProxies();
    void FlushMoves();

    // Contacts (physics_contacts.cpp).
    void OnBeginContact(b2Contact& contact);
    [[nodiscard]] bool ShouldCollide(b2Fixture& a, b2Fixture& b) const;
    void DeliverCollisions();
    void TriggerPass();
    void FindTriggerPairs(detail::PhysicsBody& source);

    // Queries (physics_queries.cpp): into m_found, through m_candidateFixtures.
    void FindAtPoint(Vec2 point, LayerMask mask);
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, const b2Body* except,
                   std::vector<RaycastHit>& hits);
    void CollidersOfFound(std::vector<Collider*>& out) const;

    Scene* m_scene;
    Layers* m_layers;
    Log* m_log;
    std::unique_ptr<detail::Box2DListener> m_listener;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<detail::LayerTrees> m_trees;  // what the queries walk
    b2Body* m_ground = nullptr;                   // the fixed end of springs without a connected body
    // The bodies, owned here and found through their objects (SceneObject::PhysicsBodyLink). Entries
    // come and go with every shot and effect; their nodes come from the block pool.
    using BodyEntry = std::pair<const SceneObject* const, std::unique_ptr<detail::PhysicsBody>>;
    std::unordered_map<const SceneObject*, std::unique_ptr<detail::PhysicsBody>,
                       std::hash<const SceneObject*>, std::equal_to<const SceneObject*>,
                       detail::BlockPoolAllocator<BodyEntry>>
        m_bodies;
    std::vector<detail::PhysicsBody*> m_moving;          // dynamic and kinematic: written back
    std::vector<detail::PhysicsBody*> m_triggerSources;  // bodies with an attached rigid body
    std::vector<Rigidbody*> m_rigidbodies;
    std::vector<SpringJoint*> m_pendingJoints;
    std::vector<detail::CollisionEvent> m_collisions;
    std::vector<detail::TriggerPair> m_pairs;
    std::vector<detail::TriggerPair> m_newPairs;
    // TriggerPass's working lists, kept for their buffers.
    std::vector<detail::TriggerPair> m_previousPairs;
    std::vector<const detail::TriggerPair*> m_endedPairs;
    std::vector<const detail::TriggerPair*> m_begunPairs;
    std::vector<bool> m_skippedPairs;
    std::vector<Collider*> m_candidates;
    std::vector<detail::QueryHit> m_found;
    std::vector<b2Fixture*> m_candidateFixtures;
    ColliderGeometry m_geometry;  // BuildFixtures' buffers
    std::vector<b2Vec2> m_points;
    std::vector<Transform*> m_moved;
    std::vector<Transform*> m_walkStack;  // ForEachBodyBelow's, reused
    std::uint64_t m_syncedCounter = 0;
    std::uint64_t m_nextColliderId = 0;
    std::size_t m_colliderCount = 0;
    // Broad-phase moves not yet paired by a step. Box2D removes a proxy with a linear search of
    // them, so a big level torn down before its first step would take quadratic time.
    int m_unpairedMoves = 0;
};

}  // namespace platform
