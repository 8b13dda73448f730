#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_world.h"

namespace platform {

using detail::ColliderOf;
using detail::FromB2;
using detail::ToB2;

namespace {

using Found = detail::QueryHit;

// Nearest first; among hits at the same distance (shapes that start inside several colliders),
// the collider nearest the query's centre, then the older collider.
bool Before(const Found& a, const Found& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.centerDistance != b.centerDistance) return a.centerDistance < b.centerDistance;
    return a.collider->Link().id < b.collider->Link().id;
}

// Nearest first, one entry per collider (its nearest); a collider made of several pieces would
// otherwise be hit once per piece, seams included.
void SortUnique(std::vector<Found>& found) {
    if (found.size() < 2) return;
    std::sort(found.begin(), found.end(), Before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        bool seen = false;
        for (std::size_t k = 0; k < kept && !seen; ++k)
            seen = found[k].collider == found[i].collider;
        if (!seen) found[kept++] = found[i];
    }
    found.resize(kept);
}

bool Accepts(const Collider& c, LayerMask mask) {
    return (mask.value & (1u << c.Link().layer)) != 0 && !c.Object().IsDestroyed();
}

bool ContainsPoint(const b2FixtureProxy& proxy, b2Vec2 p) {
    const b2AABB& box = proxy.aabb;
    if (p.x < box.lowerBound.x || p.x > box.upperBound.x || p.y < box.lowerBound.y || p.y > box.upperBound.y)
        return false;
    return proxy.fixture->TestPoint(p);
}

float CastLength(float distance) {
    if (!(distance > 0.0f)) return 0.0f;
    return std::min(distance, PhysicsWorld::kMaxCastDistance);
}

RaycastHit MakeHit(const Found& f, float requested) {
    RaycastHit hit;
    hit.collider = f.collider;
    hit.point = FromB2(f.point);
    hit.normal = FromB2(f.normal);
    hit.distance = f.distance;
    hit.fraction = (requested > 0.0f && std::isfinite(requested)) ? f.distance / requested : 0.0f;
    return hit;
}

// The broad phase walk of one ray: Box2D's own fixture ray test, plus a point test at the origin so
// that a ray starting inside a collider reports it at distance 0.
struct RayWalk {
    const b2BroadPhase* broadPhase;
    b2Vec2 origin;
    b2Vec2 direction;
    float length;
    LayerMask mask;
    bool firstOnly;
    std::vector<Found>* found;
    Found best;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        Collider* c = ColliderOf(*proxy->fixture);
        if ((mask.value & (1u << c->Link().layer)) == 0) return input.maxFraction;
        b2RayCastOutput out;
        float fraction = 0.0f;
        b2Vec2 normal;
        if (proxy->fixture->RayCast(&out, input, proxy->childIndex)) {
            fraction = out.fraction;
            normal = out.normal;
        } else if (ContainsPoint(*proxy, origin)) {
            normal = -direction;
        } else {
            return input.maxFraction;
        }
        if (c->Object().IsDestroyed()) return input.maxFraction;
        const Found hit{c, fraction * length, origin + (fraction * length) * direction, normal, 0.0f};
        if (firstOnly) {
            best = hit;
            return fraction;  // clips the ray; 0 ends the walk
        }
        found->push_back(hit);
        return input.maxFraction;
    }
};

struct CollectFixtures {
    const b2BroadPhase* broadPhase;
    std::vector<b2FixtureProxy*>* out;
    bool QueryCallback(int32 proxyId) {
        out->push_back(static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId)));
        return true;
    }
};

// A query shape: a convex polygon or a circle, placed by a transform.
struct QueryShape {
    std::array<b2Vec2, 4> vertices{};
    b2DistanceProxy proxy;
    b2Transform transform;
    b2AABB box;

    static QueryShape Circle(Vec2 center, float radius) {
        QueryShape q;
        q.vertices[0].SetZero();
        q.proxy.Set(q.vertices.data(), 1, std::max(radius, 0.0f));
        q.transform.Set(ToB2(center), 0.0f);
        const b2Vec2 r(q.proxy.m_radius, q.proxy.m_radius);
        q.box.lowerBound = ToB2(center) - r;
        q.box.upperBound = ToB2(center) + r;
        return q;
    }
    static QueryShape Box(Vec2 center, Vec2 size, float angleDegrees) {
        QueryShape q;
        const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
        q.vertices = {b2Vec2(-hx, -hy), b2Vec2(hx, -hy), b2Vec2(hx, hy), b2Vec2(-hx, hy)};
        q.proxy.Set(q.vertices.data(), 4, 0.0f);
        q.transform.Set(ToB2(center), angleDegrees * kDeg2Rad);
        q.box.lowerBound = q.box.upperBound = b2Mul(q.transform, q.vertices[0]);
        for (const b2Vec2& v : q.vertices) {
            const b2Vec2 w = b2Mul(q.transform, v);
            q.box.lowerBound = b2Min(q.box.lowerBound, w);
            q.box.upperBound = b2Max(q.box.upperBound, w);
        }
        return q;
    }
    // Copies must re-point the proxy at their own vertices.
    QueryShape() = default;
    QueryShape(const QueryShape& o)
        : vertices(o.vertices), proxy(o.proxy), transform(o.transform), box(o.box) {
        proxy.m_vertices = vertices.data();
    }
    QueryShape& operator=(const QueryShape&) = delete;
};

// The point of a fixture nearest a world point (the point itself when inside).
b2Vec2 NearestPoint(const b2FixtureProxy& proxy, b2Vec2 p) {
    const QueryShape point = QueryShape::Circle(FromB2(p), 0.0f);
    b2DistanceOutput out;
    detail::FixtureDistance(*proxy.fixture, proxy.childIndex, point.proxy, point.transform, out);
    return out.distance <= detail::kTouchTolerance ? p : out.pointA;
}

// Sweeps the query shape along `dir` against one fixture. The distance between two convex shapes
// is convex in the sweep length, so a Newton step from the near side never passes the first
// contact; polygons meet in one or two steps.
bool Sweep(const b2FixtureProxy& fixture, const QueryShape& query, b2Vec2 dir, float length, Found& hit) {
    b2Transform xf = query.transform;
    b2DistanceOutput out;
    float d = detail::FixtureDistance(*fixture.fixture, fixture.childIndex, query.proxy, xf, out);
    if (d <= detail::kTouchTolerance) {
        hit.distance = 0.0f;
        hit.point = NearestPoint(fixture, query.transform.p);
        hit.normal = -dir;
        hit.centerDistance = b2Distance(hit.point, query.transform.p);
        return true;
    }
    if (length <= 0.0f) return false;
    b2Vec2 n = out.pointB - out.pointA;
    n.Normalize();
    float s = 0.0f;
    for (int iteration = 0; iteration < 32; ++iteration) {
        const float approach = -b2Dot(dir, n);
        if (approach <= 1e-7f) return false;
        s += d / approach;
        if (s > length) return false;
        xf.p = query.transform.p + s * dir;
        d = detail::FixtureDistance(*fixture.fixture, fixture.childIndex, query.proxy, xf, out);
        if (d <= detail::kTouchTolerance) {
            hit.distance = s;
            hit.normal = n;
            // Touching, Box2D reports the middle of the two skins; the contact lies on the
            // collider, nearest the query's core shape.
            b2DistanceProxy core = query.proxy;
            core.m_radius = 0.0f;
            detail::FixtureDistance(*fixture.fixture, fixture.childIndex, core, xf, out);
            hit.point = out.pointA;
            return true;
        }
        if (d > 1e-4f) {
            n = out.pointB - out.pointA;
            n.Normalize();
        }
    }
    return false;
}

}  // namespace

// --- Rays ---------------------------------------------------------------------------------------

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    SyncTransforms();
    const Vec2 dir = direction.Normalized();
    const float length = CastLength(distance);
    if (dir.SqrLength() == 0.0f || length == 0.0f) {
        // Nothing to sweep: what contains the origin.
        FindAtPoint(origin, mask);
        if (m_found.empty()) return {};
        return MakeHit({m_found.front().collider, 0.0f, ToB2(origin), ToB2(-dir), 0.0f}, distance);
    }
    RayWalk walk{
        &m_world->GetContactManager().m_broadPhase, ToB2(origin), ToB2(dir), length, mask, true, nullptr, {}};
    b2RayCastInput input;
    input.p1 = walk.origin;
    input.p2 = walk.origin + length * walk.direction;
    input.maxFraction = 1.0f;
    walk.broadPhase->RayCast(&walk, input);
    if (!walk.best.collider) return {};
    return MakeHit(walk.best, distance);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit>& hits) {
    hits.clear();
    SyncTransforms();
    const Vec2 dir = direction.Normalized();
    const float length = CastLength(distance);
    if (dir.SqrLength() == 0.0f || length == 0.0f) {
        FindAtPoint(origin, mask);
        for (const Found& f : m_found)
            hits.push_back(MakeHit({f.collider, 0.0f, ToB2(origin), ToB2(-dir), 0.0f}, distance));
        return static_cast<int>(hits.size());
    }
    std::vector<Found>& found = m_found;
    found.clear();
    RayWalk walk{
        &m_world->GetContactManager().m_broadPhase, ToB2(origin), ToB2(dir), length, mask, false, &found, {}};
    b2RayCastInput input;
    input.p1 = walk.origin;
    input.p2 = walk.origin + length * walk.direction;
    input.maxFraction = 1.0f;
    walk.broadPhase->RayCast(&walk, input);
    SortUnique(found);
    for (const Found& f : found)
        hits.push_back(MakeHit(f, distance));
    return static_cast<int>(hits.size());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 LayerMask mask) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, distance, mask, hits);
    return hits;
}

RaycastHit PhysicsWorld::Linecast(Vec2 from, Vec2 to, LayerMask mask) {
    return Raycast(from, to - from, (to - from).Length(), mask);
}

std::vector<RaycastHit> PhysicsWorld::LinecastAll(Vec2 from, Vec2 to, LayerMask mask) {
    return RaycastAll(from, to - from, (to - from).Length(), mask);
}

int PhysicsWorld::LinecastAll(Vec2 from, Vec2 to, LayerMask mask, std::vector<RaycastHit>& hits) {
    return RaycastAll(from, to - from, (to - from).Length(), mask, hits);
}

// --- Shape casts ---------------------------------------------------------------------------------

namespace {

// Fills `found` (nearest first, one per collider); both buffers are the world's, reused.
void CastShape(const b2World& world, const QueryShape& query, Vec2 direction, float distance, LayerMask mask,
               std::vector<b2FixtureProxy*>& candidates, std::vector<Found>& found) {
    const b2Vec2 dir = ToB2(direction.Normalized());
    const float length = dir.LengthSquared() > 0.0f ? CastLength(distance) : 0.0f;
    b2AABB box = query.box;
    box.lowerBound = b2Min(box.lowerBound, query.box.lowerBound + length * dir);
    box.upperBound = b2Max(box.upperBound, query.box.upperBound + length * dir);
    candidates.clear();
    found.clear();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    CollectFixtures collect{&broadPhase, &candidates};
    broadPhase.Query(&collect, box);
    for (b2FixtureProxy* proxy : candidates) {
        Collider* c = ColliderOf(*proxy->fixture);
        if (!Accepts(*c, mask)) continue;
        Found hit;
        hit.collider = c;
        if (Sweep(*proxy, query, dir, length, hit)) found.push_back(hit);
    }
    SortUnique(found);
}

}  // namespace

RaycastHit PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                    LayerMask mask) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Circle(origin, radius), direction, distance, mask, m_proxies, m_found);
    return m_found.empty() ? RaycastHit{} : MakeHit(m_found.front(), distance);
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    LayerMask mask) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Circle(origin, radius), direction, distance, mask, m_proxies, m_found);
    std::vector<RaycastHit> hits;
    for (const Found& f : m_found)
        hits.push_back(MakeHit(f, distance));
    return hits;
}

RaycastHit PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                 LayerMask mask) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Box(center, size, angleDegrees), direction, distance, mask, m_proxies,
              m_found);
    return m_found.empty() ? RaycastHit{} : MakeHit(m_found.front(), distance);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction,
                                                 float distance, LayerMask mask) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Box(center, size, angleDegrees), direction, distance, mask, m_proxies,
              m_found);
    std::vector<RaycastHit> hits;
    for (const Found& f : m_found)
        hits.push_back(MakeHit(f, distance));
    return hits;
}

// --- Overlaps --------------------------------------------------------------------------------------

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Circle(center, radius), Vec2{}, 0.0f, mask, m_proxies, m_found);
    return m_found.empty() ? nullptr : m_found.front().collider;
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    OverlapCircleAll(center, radius, mask, out);
    return out;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Circle(center, radius), Vec2{}, 0.0f, mask, m_proxies, m_found);
    CollidersOfFound(out);
    return static_cast<int>(out.size());
}

Collider* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Box(center, size, angleDegrees), Vec2{}, 0.0f, mask, m_proxies, m_found);
    return m_found.empty() ? nullptr : m_found.front().collider;
}

std::vector<Collider*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                   LayerMask mask) {
    std::vector<Collider*> out;
    OverlapBoxAll(center, size, angleDegrees, mask, out);
    return out;
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                std::vector<Collider*>& out) {
    SyncTransforms();
    CastShape(*m_world, QueryShape::Box(center, size, angleDegrees), Vec2{}, 0.0f, mask, m_proxies, m_found);
    CollidersOfFound(out);
    return static_cast<int>(out.size());
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
    SyncTransforms();
    FindAtPoint(point, mask);
    return m_found.empty() ? nullptr : m_found.front().collider;
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) {
    SyncTransforms();
    FindAtPoint(point, mask);
    std::vector<Collider*> out;
    CollidersOfFound(out);
    return out;
}

void PhysicsWorld::FindAtPoint(Vec2 point, LayerMask mask) {
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = box.upperBound = p;
    m_proxies.clear();
    m_found.clear();
    const b2BroadPhase& broadPhase = m_world->GetContactManager().m_broadPhase;
    CollectFixtures collect{&broadPhase, &m_proxies};
    broadPhase.Query(&collect, box);
    for (b2FixtureProxy* proxy : m_proxies) {
        Collider* c = ColliderOf(*proxy->fixture);
        if (Accepts(*c, mask) && ContainsPoint(*proxy, p))
            m_found.push_back({c, 0.0f, p, {0.0f, 0.0f}, 0.0f});
    }
    SortUnique(m_found);
}

void PhysicsWorld::CollidersOfFound(std::vector<Collider*>& out) const {
    out.clear();
    for (const Found& f : m_found)
        out.push_back(f.collider);
}

}  // namespace platform
