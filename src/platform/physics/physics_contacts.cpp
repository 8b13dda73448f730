/*
 * Turns Box2D contacts into collision hooks on behaviours, and finds trigger overlaps in a pass of
 * its own. The listener filters pairs and queues new contacts in m_collisions; DeliverCollisions
 * then calls the hooks on both sides, outside the Box2D callback. TriggerPass gathers the pairs
 * that overlap now, compares them with the ones kept in m_pairs by the pass before, and sends end,
 * begin and persist events in that order. A hook may destroy or change colliders, so both delivery
 * paths check the two sides again between calls.
 */
#include <box2d/b2_contact.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_trees.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spring_joint.h"

namespace platform {

using detail::ColliderOf;
using detail::FromB2;
using detail::PhysicsBody;
using detail::TriggerPair;

namespace {

enum class TriggerEvent { Begin, Persist, End };

// Accepts null, so the result of a pair's Get() can go straight in. End events use a weaker test,
// because a collider that has left the world but still lives should hear that the overlap is over.
bool Usable(const Collider* c) {
    return c && c->IsAlive() && c->InWorld() && !c->Object().IsDestroyed();
}

// Contacts reach every live behaviour of the receiving object, disabled ones included.
template <class Call>
void ForEachBehaviour(Collider& receiver, const Collider& other, Call call) {
    SceneObject& object = receiver.Object();
    if (!object.ActiveInHierarchy()) return;
    // A hook may add or remove behaviours, so the loop runs over a snapshot and checks each entry
    // for life just before its call.
    for (Behaviour* b : BehaviourSnapshot(object)) {
        // An earlier hook may have destroyed either side; the remaining behaviours are then not
        // called.
        if (!other.IsAlive() || object.IsDestroyed()) return;
        if (b->IsAlive()) call(*b);
    }
}

void Deliver(TriggerEvent event, Collider& receiver, Collider& other) {
    ForEachBehaviour(receiver, other, [&](Behaviour& b) {
        switch (event) {
            case TriggerEvent::Begin:
                b.OnTriggerBegin(other);
                break;
            case TriggerEvent::Persist:
                b.OnTriggerPersist(other);
                break;
            case TriggerEvent::End:
                b.OnTriggerEnd(other);
                break;
        }
    });
}

}  // namespace

// --- Box2D callbacks ------------------------------------------------------------------------------

void detail::Box2DListener::BeginContact(b2Contact* contact) {
    m_world.OnBeginContact(*contact);
}

// Box2D enables a contact again at each update, so disabling it lasts for one step and the test
// has to be repeated here.
void detail::Box2DListener::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    // A side may have become a trigger, changed layer or been destroyed since the contact began.
    if (!m_world.ShouldCollide(*contact->GetFixtureA(), *contact->GetFixtureB())) contact->SetEnabled(false);
}

bool detail::Box2DListener::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return m_world.ShouldCollide(*a, *b);
}

// Box2D calls this when a joint goes because its body was destroyed, not for an explicit
// DestroyJoint. The link must be cleared, or RemoveJoint would later destroy a joint that is
// already freed.
void detail::Box2DListener::SayGoodbye(b2Joint* joint) {
    // One of the spring's bodies left the world: the spring waits until both are back.
    auto* spring = reinterpret_cast<SpringJoint*>(joint->GetUserData().pointer);
    if (!spring) return;
    spring->SetJointLink(nullptr);
    if (spring->IsActiveAndEnabled()) m_world.m_pendingJoints.push_back(spring);
}

void detail::Box2DListener::SayGoodbye(b2Fixture* /*fixture*/) {
    // Fixtures are always destroyed by the world itself before their body.
}

bool PhysicsWorld::ShouldCollide(b2Fixture& fa, b2Fixture& fb) const {
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    if (!a || !b || a->isTrigger || b->isTrigger) return false;  // triggers have their own pass
    if (a->Object().IsDestroyed() || b->Object().IsDestroyed()) return false;
    const PhysicsBody* ba = a->Link().body;
    const PhysicsBody* bb = b->Link().body;
    // Parts of one rigid body never collide with each other. Two bodies with no rigid body above
    // them both have a null attached, which does not count as a match.
    if (ba && bb && ba->attached && ba->attached == bb->attached) return false;
    return m_layers->Collide(a->Link().layer, b->Link().layer);
}

// Runs while the world is stepping, when bodies and fixtures must not be created or destroyed, so
// it only records the event.
void PhysicsWorld::OnBeginContact(b2Contact& contact) {
    Collider* a = ColliderOf(*contact.GetFixtureA());
    Collider* b = ColliderOf(*contact.GetFixtureB());
    if (!a || !b || a->isTrigger || b->isTrigger) return;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    detail::CollisionEvent event;
    event.a = a;
    event.b = b;
    event.pointCount = std::min(contact.GetManifold()->pointCount, 2);
    for (int i = 0; i < event.pointCount; ++i)
        event.points[static_cast<std::size_t>(i)] = FromB2(manifold.points[i]);
    event.normal = FromB2(manifold.normal);
    // Without manifold points, the velocities are taken at the position of A's body.
    const b2Vec2 at =
        event.pointCount > 0 ? manifold.points[0] : contact.GetFixtureA()->GetBody()->GetPosition();
    // The velocities are read now because the solver has not yet applied this contact's impulse;
    // after the step they would show the rebound.
    event.velocityA = FromB2(contact.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at));
    event.velocityB = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at));
    m_collisions.push_back(event);
}

void PhysicsWorld::DeliverCollisions() {
    if (m_collisions.empty()) return;
    std::vector<detail::CollisionEvent> events;
    // Contacts queued while the hooks run go into the emptied member list and cannot disturb this
    // loop.
    events.swap(m_collisions);
    for (const detail::CollisionEvent& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!Usable(a) || !Usable(b)) continue;
        Collision seenByA;
        seenByA.collider = b;
        seenByA.rigidbody = b->AttachedRigidbody();
        seenByA.ownCollider = a;
        seenByA.points = e.points;
        seenByA.pointCount = e.pointCount;
        // Box2D's normal points from A to B, so each side is given the one that points towards
        // itself. With A resting on top of B, the event holds (0, -1): A sees (0, 1) and B sees
        // (0, -1).
        seenByA.normal = -e.normal;
        // The other side's velocity as seen from the receiver: if A moves at (3, 0) and B is
        // still, A gets (-3, 0) and B gets (3, 0).
        seenByA.relativeVelocity = e.velocityB - e.velocityA;
        Collision seenByB = seenByA;
        seenByB.collider = a;
        seenByB.rigidbody = a->AttachedRigidbody();
        seenByB.ownCollider = b;
        seenByB.normal = e.normal;
        seenByB.relativeVelocity = e.velocityA - e.velocityB;
        ForEachBehaviour(*a, *b, [&](Behaviour& r) { r.OnCollisionBegin(seenByA); });
        if (Usable(a) && Usable(b))
            ForEachBehaviour(*b, *a, [&](Behaviour& r) { r.OnCollisionBegin(seenByB); });
    }
}

// --- Triggers -------------------------------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs(PhysicsBody& source) {
    for (Collider* c : source.colliders) {
        if (c->Link().fixtures.empty()) continue;
        b2AABB box = detail::FixtureBox(*c->Link().fixtures[0].fixture);
        for (const detail::ColliderLink::Fixture& f : c->Link().fixtures)
            box.Combine(detail::FixtureBox(*f.fixture));
        m_candidates.clear();
        // Only the layers this one collides with can pair; the candidates are sorted below, so the
        // order the grid and the trees give them in does not matter.
        m_trees->Query(m_layers->CollisionMask(c->Link().layer), box,
                       [&](b2Fixture* f) { m_candidates.push_back(ColliderOf(*f)); });
        // The query yields fixtures, so a collider of several pieces can appear several times;
        // sorting brings the repeats together for unique.
        std::sort(m_candidates.begin(), m_candidates.end());
        m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
        for (Collider* d : m_candidates) {
            if (d == c || (!c->isTrigger && !d->isTrigger)) continue;
            const PhysicsBody* other = d->Link().body;
            // Skips colliders under the same rigid body as the source.
            if (!other || other == &source || other->attached == source.attached) continue;
            // A pair of two bodies with rigid bodies is found from both sides; keep one.
            if (other->attached && d->Link().id < c->Link().id) continue;
            if (d->Object().IsDestroyed() || !m_layers->Collide(c->Link().layer, d->Link().layer)) continue;
            if (!detail::CollidersOverlap(*c, *d)) continue;
            TriggerPair pair;
            // The lower id goes first whichever side found the pair: ids 9 and 5 are stored as 5,
            // 9. The same pair can then be recognised in the next pass.
            const bool cFirst = c->Link().id < d->Link().id;
            pair.idA = cFirst ? c->Link().id : d->Link().id;
            pair.idB = cFirst ? d->Link().id : c->Link().id;
            pair.a = cFirst ? c : d;
            pair.b = cFirst ? d : c;
            m_newPairs.push_back(std::move(pair));
        }
    }
}

void PhysicsWorld::TriggerPass() {
    m_newPairs.clear();
    for (std::size_t i = 0; i < m_triggerSources.size(); ++i) {
        PhysicsBody& source = *m_triggerSources[i];
        if (!source.object->IsDestroyed()) FindTriggerPairs(source);
    }
    std::sort(m_newPairs.begin(), m_newPairs.end());
    m_newPairs.erase(std::unique(m_newPairs.begin(), m_newPairs.end(),
                                 [](const TriggerPair& x, const TriggerPair& y) { return x.SameAs(y); }),
                     m_newPairs.end());

    // The lists are swapped out first: any hook below may add or remove colliders. Every list's
    // buffer is kept for the next step.
    std::vector<TriggerPair> previous = std::move(m_previousPairs);
    // Only the old buffer is wanted here. After the swap, previous holds the last pass's pairs and
    // m_pairs is empty, ready to be refilled at the end.
    previous.clear();
    previous.swap(m_pairs);
    std::vector<TriggerPair> current;
    current.swap(m_newPairs);
    std::vector<const TriggerPair*> ended = std::move(m_endedPairs);
    std::vector<const TriggerPair*> begun = std::move(m_begunPairs);
    ended.clear();
    begun.clear();
    {
        std::size_t i = 0, j = 0;
        // Walks two sorted lists in step. With previous P, R and current P, Q, in the order P, Q,
        // R: P is in both and moves both on, Q comes before R and has begun, and R is left over
        // and has ended.
        while (i < previous.size() || j < current.size()) {
            if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
                // These are pointers into previous and current, so neither list may grow or be
                // reordered until the events are sent.
                ended.push_back(&previous[i++]);
            } else if (i == previous.size() || current[j] < previous[i]) {
                begun.push_back(&current[j++]);
            } else {
                ++i;
                ++j;
            }
        }
    }

    // A destroyed side drops the pair without an end: there is nothing left to name.
    for (const TriggerPair* p : ended) {
        Collider* a = p->a.Get();
        Collider* b = p->b.Get();
        if (!a || !b) continue;
        Deliver(TriggerEvent::End, *a, *b);
        if (a->IsAlive() && b->IsAlive()) Deliver(TriggerEvent::End, *b, *a);
    }
    std::vector<bool> skipped = std::move(m_skippedPairs);
    skipped.assign(current.size(), false);
    for (const TriggerPair* p : begun) {
        Collider* a = p->a.Get();
        Collider* b = p->b.Get();
        const auto index = static_cast<std::size_t>(p - current.data());
        if (!Usable(a) || !Usable(b)) {
            skipped[index] = true;  // begins again next step if it still overlaps
            continue;
        }
        Deliver(TriggerEvent::Begin, *a, *b);
        if (Usable(a) && Usable(b)) Deliver(TriggerEvent::Begin, *b, *a);
    }
    // Covers pairs that began in this pass too, so a new pair gets its begin and then a persist at
    // once.
    for (std::size_t k = 0; k < current.size(); ++k) {
        if (skipped[k]) continue;
        Collider* a = current[k].a.Get();
        Collider* b = current[k].b.Get();
        if (!Usable(a) || !Usable(b)) continue;
        Deliver(TriggerEvent::Persist, *a, *b);
        if (Usable(a) && Usable(b)) Deliver(TriggerEvent::Persist, *b, *a);
    }
    for (std::size_t k = 0; k < current.size(); ++k) {
        // A pair broken up by a hook is still kept, so the next pass can send its end if both
        // colliders are alive. A skipped pair is left out, which makes it count as new next time.
        if (!skipped[k]) m_pairs.push_back(std::move(current[k]));
    }
    m_newPairs.swap(current);
    m_newPairs.clear();
    previous.clear();
    m_previousPairs = std::move(previous);
    // The pointers inside are stale by now; only the capacity is reused, as the next pass clears
    // the list before filling it.
    m_endedPairs = std::move(ended);
    m_begunPairs = std::move(begun);
    m_skippedPairs = std::move(skipped);
}

}  // namespace platform
