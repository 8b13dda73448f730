#include "platform/physics/physics_world.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_trees.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spring_joint.h"

namespace platform {

using detail::FromB2;
using detail::PhysicsBody;
using detail::ToB2;

namespace {

// Box2D merges points closer than half its linear slop and asserts on slivers.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    float area2 = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const b2Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) return false;
        area2 += b2Cross(a, b);
    }
    return std::fabs(area2) > 2.0f * b2_linearSlop * b2_linearSlop;
}

std::string Who(const Collider& collider) {
    return collider.Type().name + " on \"" + collider.Object().Name() + "\"";
}

// A collider in the world always has an id; one whose object is being destroyed and whose fixtures
// went with the rest of its body's (see RetireColliders) has none while it waits to leave.
bool Retired(const Collider& collider) {
    return collider.Link().body != nullptr && collider.Link().id == 0;
}

template <class T>
void SwapRemove(std::vector<T*>& list, int& index, auto indexOf) {
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    list[i] = list.back();
    indexOf(list[i]) = index;
    list.pop_back();
    index = -1;
}

}  // namespace

// --- Bodies -------------------------------------------------------------------------------------

PhysicsBody& PhysicsWorld::Entry(SceneObject& object) {
    if (PhysicsBody* existing = object.PhysicsBodyLink()) return *existing;
    auto& slot = m_bodies[&object];
    slot = std::make_unique<PhysicsBody>();
    PhysicsBody& body = *slot;
    body.object = &object;
    object.SetPhysicsBodyLink(&body);
    const detail::BodyPose pose = detail::PoseOf(object.GetTransform(), body.pose);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.enabled = false;  // nothing in it yet for the broad phase to pair (see UpdateBroadPhase)
    def.position = pose.position;
    def.angle = pose.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body = m_world->CreateBody(&def);
    body.position = pose.position;
    body.angle = pose.angle;
    body.treePosition = pose.position;
    body.treeAngle = pose.angle;
    body.linear = pose.linear;
    body.syncedVersion = object.GetTransform().WorldVersion();
    UpdateAttached(body);
    return body;
}

bool PhysicsWorld::DestroyEntryIfEmpty(PhysicsBody& body) {
    if (body.rigidbody || !body.colliders.empty() || body.retiredLeft > 0) return false;
    SwapRemove(m_triggerSources, body.triggerSourceIndex,
               [](PhysicsBody* b) -> int& { return b->triggerSourceIndex; });
    SwapRemove(m_moving, body.movingIndex, [](PhysicsBody* b) -> int& { return b->movingIndex; });
    m_world->DestroyBody(body.body);  // springs on it say goodbye and wait to be remade
    body.object->SetPhysicsBodyLink(nullptr);
    m_bodies.erase(body.object);
    return true;
}

// Box2D's broad phase pairs fixtures for its contacts and for nothing else of ours: the queries and
// the trigger pass walk the layer trees. A body with no rigid body of its own is a static Box2D body
// (no joint holds one: a spring needs a rigid body at both ends); when all its colliders are
// triggers, it never has a contact. Keeping such a body out of the broad phase, disabled, spares
// Box2D re-inserting every shot moved by code each tick only to pair it and have ShouldCollide
// refuse the pair. A disabled body keeps its fixtures and its transform, so shape tests still work;
// their boxes come from FixtureBox. A collider of several pieces keeps its body in: ties between
// pieces of one collider are settled in the broad phase's walk order (see SortUnique).
bool PhysicsWorld::NeedsBroadPhase(const PhysicsBody& body) {
    if (body.rigidbody) return true;
    for (const Collider* c : body.colliders) {
        if (!c->isTrigger || c->Link().fixtures.size() > 1) return true;
    }
    return false;
}

void PhysicsWorld::UpdateBroadPhase(PhysicsBody& body) {
    const bool needed = NeedsBroadPhase(body);
    if (needed != body.body->IsEnabled()) body.body->SetEnabled(needed);
}

Rigidbody* PhysicsWorld::FindAttached(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const PhysicsBody* body = o->PhysicsBodyLink();
        if (body && body->rigidbody) return body->rigidbody;
    }
    return nullptr;
}

void PhysicsWorld::UpdateAttached(PhysicsBody& body) {
    // The object's own entry is this body: only its ancestors need looking up (most bodies synced
    // each tick, shots and enemies, have none).
    if (body.rigidbody) {
        body.attached = body.rigidbody;
    } else {
        const SceneObject* parent = body.object->Parent();
        body.attached = parent ? FindAttached(*parent) : nullptr;
    }
    const bool source = body.attached != nullptr;
    if (source && body.triggerSourceIndex < 0) {
        body.triggerSourceIndex = static_cast<int>(m_triggerSources.size());
        m_triggerSources.push_back(&body);
    } else if (!source) {
        SwapRemove(m_triggerSources, body.triggerSourceIndex,
                   [](PhysicsBody* b) -> int& { return b->triggerSourceIndex; });
    }
}

void PhysicsWorld::RefreshAttached(SceneObject& root) {
    ForEachBodyBelow(root.GetTransform(), &PhysicsWorld::UpdateAttached);
}

void PhysicsWorld::OnBodyTypeChanged(PhysicsBody& body) {
    const bool moving = body.rigidbody && body.body->GetType() != b2_staticBody;
    if (moving && body.movingIndex < 0) {
        body.movingIndex = static_cast<int>(m_moving.size());
        m_moving.push_back(&body);
    } else if (!moving) {
        SwapRemove(m_moving, body.movingIndex, [](PhysicsBody* b) -> int& { return b->movingIndex; });
    }
}

void PhysicsWorld::ApplyMass(PhysicsBody& body) {
    if (!body.rigidbody || body.body->GetType() != b2_dynamicBody) return;
    // Box2D's own mass data gives the centroid and the inertia of the shapes at density 1; both
    // are rescaled so that the body weighs what the designer set, whatever its size.
    body.body->ResetMassData();
    b2MassData data;
    body.body->GetMassData(&data);
    const float mass = body.rigidbody->mass > 0.0f ? body.rigidbody->mass : 1e-4f;
    const float centroidInertia = data.I - data.mass * b2Dot(data.center, data.center);
    const float inertia = data.mass > 0.0f ? centroidInertia * (mass / data.mass) : 0.0f;
    data.mass = mass;
    data.I = inertia + mass * b2Dot(data.center, data.center);
    body.body->SetMassData(&data);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    SceneObject& object = rigidbody.Object();
    PhysicsBody& body = Entry(object);
    if (body.rigidbody) {
        m_log->Warning("\"" + object.Name() + "\" has more than one Rigidbody; only the first one acts");
        return;
    }
    body.rigidbody = &rigidbody;
    UpdateBroadPhase(body);
    m_rigidbodies.push_back(&rigidbody);
    rigidbody.SetBodyLink(&body);
    RefreshAttached(object);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.BodyLink();
    if (!body || body->rigidbody != &rigidbody) return;
    rigidbody.SetBodyLink(nullptr);
    std::erase(m_rigidbodies, &rigidbody);
    body->rigidbody = nullptr;
    body->body->SetType(b2_staticBody);
    OnBodyTypeChanged(*body);
    SceneObject& object = *body->object;
    if (!DestroyEntryIfEmpty(*body)) UpdateBroadPhase(*body);
    RefreshAttached(object);
}

// --- Colliders ----------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.Link().body) return;
    PhysicsBody& body = Entry(collider.Object());
    detail::ColliderLink& link = collider.Link();
    link.body = &body;
    link.id = ++m_nextColliderId;
    link.layer = collider.Object().Layer();
    body.colliders.push_back(&collider);
    ++m_colliderCount;
    BuildFixtures(collider, body);
    UpdateBroadPhase(body);
    ApplyMass(body);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    PhysicsBody* body = collider.Link().body;
    if (!body) return;
    if (collider.Object().IsDestroyed() && body->colliders.size() > 1 && !Retired(collider))
        RetireColliders(*body);
    if (Retired(collider)) {
        collider.Link() = {};
        --m_colliderCount;
        --body->retiredLeft;
        DestroyEntryIfEmpty(*body);
        return;
    }
    DestroyFixtures(collider);
    std::erase(body->colliders, &collider);
    collider.Link() = {};
    --m_colliderCount;
    ApplyMass(*body);
    if (!DestroyEntryIfEmpty(*body)) UpdateBroadPhase(*body);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    PhysicsBody* body = collider.Link().body;
    if (!body || Retired(collider)) return;
    BuildFixtures(collider, *body);
    UpdateBroadPhase(*body);
    ApplyMass(*body);
}

void PhysicsWorld::FlushMoves() {
    // The contact manager's pairing is what a step would run first; the world offers it only
    // through a const reference.
    const_cast<b2ContactManager&>(m_world->GetContactManager()).FindNewContacts();
    m_unpairedMoves = 0;
}

// A destroyed object's colliders leave one by one, oldest first, and Box2D finds a fixture by
// walking its body's list from the newest: one at a time, a level's ground (one object, a collider
// per merged tile box, hundreds of thousands on a big map) would take the square of their number.
// Taking the list from its head instead costs one step per fixture, and the destroyed object's
// colliders leave the world together, as they should.
void PhysicsWorld::RetireColliders(PhysicsBody& body) {
    if (m_unpairedMoves > 64) FlushMoves();
    for (Collider* c : body.colliders)
        m_trees->Remove(*c);
    while (b2Fixture* f = body.body->GetFixtureList())
        body.body->DestroyFixture(f);
    for (Collider* c : body.colliders) {
        c->Link().fixtures.clear();
        c->Link().id = 0;
    }
    body.retiredLeft += body.colliders.size();
    body.colliders.clear();
    ApplyMass(body);
}

void PhysicsWorld::DestroyFixtures(Collider& collider) {
    if (m_unpairedMoves > 64 && !collider.Link().fixtures.empty()) FlushMoves();
    m_trees->Remove(collider);
    b2Body* b = collider.Link().body ? collider.Link().body->body : nullptr;
    for (const detail::ColliderLink::Fixture& f : collider.Link().fixtures) {
        if (b) b->DestroyFixture(f.fixture);
    }
    collider.Link().fixtures.clear();
}

void PhysicsWorld::BuildFixtures(Collider& collider, PhysicsBody& body) {
    DestroyFixtures(collider);
    // The geometry and point buffers are the world's, reused: bodies that turn round rebuild theirs.
    ColliderGeometry& geometry = m_geometry;
    geometry.kind = ColliderGeometry::Kind::Polygons;
    geometry.center = {};
    geometry.radius = 0.0f;
    geometry.error.clear();
    collider.LocalGeometry(geometry);
    if (!geometry.error.empty()) {
        m_log->Warning(Who(collider) + " " + geometry.error + "; it does not collide");
        return;
    }
    b2FixtureDef def;
    def.friction = collider.friction;
    def.restitution = collider.bounciness;
    def.density = 1.0f;  // only shapes the centroid; the mass is set explicitly
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    const Affine2& map = body.linear;
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        collider.Link().fixtures.push_back({body.body->CreateFixture(&def), -1});
        ++m_unpairedMoves;
    };
    bool dropped = false;
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Polygons:
            for (const auto& piece : geometry.pieces) {
                std::vector<b2Vec2>& pts = m_points;
                pts.clear();
                for (Vec2 p : piece)
                    pts.push_back(ToB2(map.ApplyLinear(p)));
                if (!UsablePolygon(pts)) {
                    dropped = true;
                    continue;
                }
                b2PolygonShape shape;
                shape.Set(pts.data(), static_cast<int32>(pts.size()));
                add(shape);
            }
            break;
        case ColliderGeometry::Kind::Circle: {
            b2CircleShape shape;
            shape.m_p = ToB2(map.ApplyLinear(geometry.center));
            shape.m_radius = geometry.radius * map.MaxScale();
            if (shape.m_radius > 0.0f) {
                add(shape);
            } else {
                dropped = true;
            }
            break;
        }
        case ColliderGeometry::Kind::Line: {
            const auto& line = geometry.pieces.front();
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const b2Vec2 a = ToB2(map.ApplyLinear(line[i])), b = ToB2(map.ApplyLinear(line[i + 1]));
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) {
                    dropped = true;
                    continue;
                }
                b2EdgeShape shape;
                shape.SetTwoSided(a, b);
                add(shape);
            }
            break;
        }
    }
    m_trees->Add(collider);
    if (dropped) {
        m_log->Warning(Who(collider) + " has a part too thin to collide (under " +
                       std::to_string(b2_linearSlop) + " units); that part is left out");
    }
}

// --- Joints -------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(SpringJoint& joint) {
    if (joint.JointLink() ||
        std::find(m_pendingJoints.begin(), m_pendingJoints.end(), &joint) != m_pendingJoints.end())
        return;
    if (!CreateJoint(joint)) m_pendingJoints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(SpringJoint& joint) {
    std::erase(m_pendingJoints, &joint);
    if (b2Joint* j = joint.JointLink()) {
        joint.SetJointLink(nullptr);
        m_world->DestroyJoint(j);
    }
}

void PhysicsWorld::TryCreateJoints() {
    if (m_pendingJoints.empty()) return;
    std::erase_if(m_pendingJoints, [this](SpringJoint* j) { return CreateJoint(*j); });
}

bool PhysicsWorld::CreateJoint(SpringJoint& joint) {
    SyncTransforms();
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own || !own->BodyLink()) return false;
    b2Body* other = m_ground;
    Vec2 otherAnchor = joint.connectedAnchor;
    if (!joint.AnchoredToWorld() && !joint.connectedBody) return false;
    if (Rigidbody* connected = joint.connectedBody.Get()) {
        if (!connected->BodyLink()) return false;
        other = connected->BodyLink()->body;
        otherAnchor = connected->GetTransform().TransformPoint(Vec3(joint.connectedAnchor)).xy();
    }
    b2Body* self = own->BodyLink()->body;
    if (self == other) return false;
    b2DistanceJointDef def;
    def.Initialize(self, other, ToB2(joint.GetTransform().TransformPoint(Vec3(joint.anchor)).xy()),
                   ToB2(otherAnchor));
    if (joint.autoConfigureDistance) {
        joint.distance = def.length;
    } else {
        def.length = std::max(joint.distance, b2_linearSlop);
    }
    if (joint.frequency > 0.0f) {
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, joint.frequency, joint.dampingRatio, self, other);
    } else {
        def.minLength = def.maxLength = def.length;
    }
    def.collideConnected = joint.enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
    joint.SetJointLink(m_world->CreateJoint(&def));
    return true;
}

}  // namespace platform
