#include "platform/physics/physics_world.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_trees.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"

namespace platform {

using detail::FromB2;
using detail::PhysicsBody;
using detail::ToB2;

detail::BodyPose detail::PoseOf(const Transform& transform, PoseMemo& memo) {
    detail::BodyPose pose;
    const Affine2 world = Affine2::Of(transform);
    pose.position = ToB2(world.t);
    // The angle and the remaining map depend on the linear part alone.
    const std::array<std::uint32_t, 4> bits{
        std::bit_cast<std::uint32_t>(world.ex.x), std::bit_cast<std::uint32_t>(world.ex.y),
        std::bit_cast<std::uint32_t>(world.ey.x), std::bit_cast<std::uint32_t>(world.ey.y)};
    if (memo.valid && memo.bits == bits) {
        pose.angle = memo.angle;
        pose.linear = memo.linear;
        return pose;
    }
    pose.angle = world.ex.SqrLength() > 1e-12f ? std::atan2(world.ex.y, world.ex.x) : 0.0f;
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    auto unrotate = [c, s](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    pose.linear.ex = unrotate(world.ex);
    pose.linear.ey = unrotate(world.ey);
    memo.bits = bits;
    memo.valid = true;
    memo.angle = pose.angle;
    memo.linear = pose.linear;
    return pose;
}

namespace {

bool SameLinear(const Affine2& a, const Affine2& b) {
    constexpr float kTolerance = 1e-4f;
    return std::fabs(a.ex.x - b.ex.x) < kTolerance && std::fabs(a.ex.y - b.ex.y) < kTolerance &&
           std::fabs(a.ey.x - b.ey.x) < kTolerance && std::fabs(a.ey.y - b.ey.y) < kTolerance;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : m_scene(&scene),
      m_layers(&scene.GetEngine().GetLayers()),
      m_log(&scene.GetEngine().GetLog()),
      m_listener(std::make_unique<detail::Box2DListener>(*this)),
      m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      m_trees(std::make_unique<detail::LayerTrees>()) {
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_listener.get());
    m_world->SetDestructionListener(m_listener.get());
    b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
    m_syncedCounter = Transform::LatestVersion();
    scene.TrackMovedTransforms(true);
}

PhysicsWorld::~PhysicsWorld() {
    m_scene->TrackMovedTransforms(false);
    // Components that outlive the world (never in a running engine) must not point into it.
    for (auto& [object, body] : m_bodies) {
        body->object->SetPhysicsBodyLink(nullptr);
        for (Collider* c : body->colliders)
            c->Link() = {};
        if (body->rigidbody) body->rigidbody->SetBodyLink(nullptr);
    }
    m_world->SetDestructionListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Install(Scene& scene) {
    if (PhysicsWorld* existing = scene.Service<PhysicsWorld>()) return *existing;
    return scene.AddService(std::make_unique<PhysicsWorld>(scene));
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    return scene.Service<PhysicsWorld>();
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(m_world->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_world->SetGravity(ToB2(gravity));
}

LayerMask PhysicsWorld::DefaultRaycastLayers() const {
    LayerMask mask = LayerMask::Everything();
    const int ignore = m_layers->NameToLayer("IgnoreRaycast");
    if (ignore >= 0) mask.value &= ~(1u << ignore);
    return mask;
}

// --- Transform sync ---------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    if (Transform::LatestVersion() == m_syncedCounter) return;
    m_syncedCounter = Transform::LatestVersion();
    m_scene->TakeMovedTransforms(m_moved);
    for (Transform* t : m_moved)
        SyncSubtree(*t);
}

void PhysicsWorld::SyncSubtree(Transform& root) {
    if (m_bodies.empty()) return;
    ForEachBodyBelow(root, &PhysicsWorld::Resync);
}

void PhysicsWorld::ForEachBodyBelow(Transform& root, void (PhysicsWorld::*apply)(PhysicsBody&)) {
    // Most moved transforms are leaves: no stack for them.
    if (root.ChildCount() == 0) {
        if (PhysicsBody* body = root.Object().PhysicsBodyLink()) (this->*apply)(*body);
        return;
    }
    // The stack is kept between calls (taken, so that a nested walk gets a fresh one).
    std::vector<Transform*> stack = std::move(m_walkStack);
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (PhysicsBody* body = t->Object().PhysicsBodyLink()) (this->*apply)(*body);
        for (Transform* c : t->Children())
            stack.push_back(c);
    }
    m_walkStack = std::move(stack);
}

void PhysicsWorld::Resync(PhysicsBody& body) {
    const Transform& transform = body.object->GetTransform();
    const std::uint64_t version = transform.WorldVersion();
    if (version == body.syncedVersion) return;
    body.syncedVersion = version;
    const detail::BodyPose pose = detail::PoseOf(transform, body.pose);
    if (!SameLinear(pose.linear, body.linear)) {
        body.linear = pose.linear;
        for (Collider* c : body.colliders)
            BuildFixtures(*c, body);
        UpdateBroadPhase(body);
        ApplyMass(body);
    }
    if (pose.position != body.position || pose.angle != body.angle) {
        body.position = pose.position;
        body.angle = pose.angle;
        body.body->SetTransform(pose.position, pose.angle);
        // Counted for bodies out of the broad phase too, which buffer no move: the early pairing
        // (FlushMoves) then runs at the moments it always has.
        m_unpairedMoves += static_cast<int>(body.colliders.size());
        // Moved by code: a step's worth of travel (arrows, walkers) is motion the tree widens the
        // box for, as Box2D does for what its step moves; a longer jump is a teleport.
        b2Vec2 displacement = pose.position - body.treePosition;
        if (displacement.LengthSquared() > 1.0f) displacement.SetZero();
        for (Collider* c : body.colliders)
            m_trees->Move(*c, displacement);
        body.treePosition = pose.position;
        body.treeAngle = pose.angle;
        // Bodies resting on something moved by code should not sleep through it.
        for (b2ContactEdge* e = body.body->GetContactList(); e; e = e->next)
            e->other->SetAwake(true);
    }
    const int layer = body.object->Layer();
    for (Collider* c : body.colliders) {
        if (c->Link().layer == layer) continue;
        m_trees->ChangeLayer(*c, layer);
        for (const detail::ColliderLink::Fixture& f : c->Link().fixtures)
            f.fixture->Refilter();
    }
    UpdateAttached(body);
}

void PhysicsWorld::UpdateMovedProxies() {
    // Every body the step can move is in m_moving; one that fell asleep during the step may still
    // have moved in it, so the test is the pose itself.
    for (PhysicsBody* body : m_moving) {
        const b2Vec2 p = body->body->GetPosition();
        const float angle = body->body->GetAngle();
        if (p == body->treePosition && angle == body->treeAngle) continue;
        const b2Vec2 displacement = p - body->treePosition;
        for (Collider* c : body->colliders)
            m_trees->Move(*c, displacement);
        body->treePosition = p;
        body->treeAngle = angle;
    }
}

std::string PhysicsWorld::CheckQueryTrees() const {
    return m_trees->Check(*m_world);
}

std::size_t PhysicsWorld::StillFixtureCount() const {
    return m_trees->StillCount();
}

void PhysicsWorld::WriteBack() {
    for (std::size_t i = 0; i < m_moving.size(); ++i) {
        PhysicsBody& body = *m_moving[i];
        if (body.object->IsDestroyed() || !body.body->IsAwake()) continue;
        const b2Vec2 p = body.body->GetPosition();
        const float angle = body.body->GetAngle();
        if (p == body.position && angle == body.angle) continue;
        Transform& t = body.object->GetTransform();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (angle != body.angle) {
            // About the world's z axis, so a mirrored object turns the way its body does.
            t.SetRotation(
                (Quat::AngleAxis((angle - body.angle) * kRad2Deg, {0, 0, 1}) * t.Rotation()).Normalized());
        }
        body.position = p;
        body.angle = angle;
        body.syncedVersion = t.WorldVersion();
    }
}

// --- Step ---------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
    SyncTransforms();
    for (std::size_t i = 0; i < m_rigidbodies.size(); ++i)
        m_rigidbodies[i]->ApplySettings();
    TryCreateJoints();
    m_world->Step(dt, velocityIterations, positionIterations);
    m_unpairedMoves = 0;
    UpdateMovedProxies();
    WriteBack();
    DeliverCollisions();
    SyncTransforms();
    TriggerPass();
}

void PhysicsWorld::OnSceneUnloaded() {
    // Every collider of the old scene has left; what it still held refers to nothing alive.
    std::erase_if(m_pairs, [](const detail::TriggerPair& p) { return !p.a || !p.b; });
    m_collisions.clear();
}

}  // namespace platform
