#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_trees.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_rays.h"

namespace platform {

using detail::ColliderOf;
using detail::FromB2;
using detail::ToB2;

namespace {

using Found = detail::QueryHit;

// Every shape the world builds (polygon, circle, two-sided edge) has a single child.
constexpr int32 kChild = 0;

// Nearest first; among hits at the same distance (shapes that start inside several colliders),
// the collider nearest the query's centre, then the older collider.
bool Before(const Found& a, const Found& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.centerDistance != b.centerDistance) return a.centerDistance < b.centerDistance;
    return a.collider->Link().id < b.collider->Link().id;
}

// Nearest first, one entry per collider (its nearest); a collider made of several pieces would
// otherwise be hit once per piece, seams included. Returns true when the answer depended on the
// order the hits came in: two pieces of one collider met at the same distance with different
// points or normals, and the sort keeps whichever came first.
bool SortUniqueSeveral(std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), Before);
    bool orderMattered = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Found* seen = nullptr;
        for (std::size_t k = 0; k < kept && !seen; ++k) {
            if (found[k].collider == found[i].collider) seen = &found[k];
        }
        if (!seen) {
            found[kept++] = found[i];
        } else if (!Before(*seen, found[i]) &&
                   (seen->point != found[i].point || seen->normal != found[i].normal)) {
            orderMattered = true;
        }
    }
    found.resize(kept);
    return orderMattered;
}
// Most queries meet one collider or none: nothing to sort, and no call.
inline bool SortUnique(std::vector<Found>& found) {
    return found.size() >= 2 && SortUniqueSeveral(found);
}

bool InMask(const Collider& c, LayerMask mask) {
    return (mask.value & (1u << c.Link().layer)) != 0;
}

bool ContainsPoint(const b2Fixture& fixture, b2Vec2 p) {
    const b2AABB box = detail::FixtureBox(fixture, kChild);
    if (p.x < box.lowerBound.x || p.x > box.upperBound.x || p.y < box.lowerBound.y || p.y > box.upperBound.y)
        return false;
    return detail::FixtureContains(fixture, p);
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

// --- Where candidates come from ---------------------------------------------------------------------
//
// Every query walks the grid of still fixtures and the layer trees of its mask (LayerTrees), which
// give only fixtures of the mask's layers. Box2D's broad phase, one tree of every layer, is asked
// only when an answer depends on the order candidates come in (ties between pieces or colliders,
// see SortUnique and NearestInTrees): queries have always settled those in its order.
// Bodies kept out of the broad phase (PhysicsWorld::UpdateBroadPhase) are added to such a walk
// from the grid and the layer trees (OutsideBroadPhase). Their colliders are single pieces, and
// SortUnique orders hits of different colliders by distance and id alone, so where they come in
// changes no all-hits answer; only the nearest hit at a tie with one of them is settled by a rule
// of its own (see Raycast).

struct FromBroadPhase {
    const b2BroadPhase* broadPhase;
    [[nodiscard]] b2Fixture* Fixture(int32 id) const {
        return static_cast<b2FixtureProxy*>(broadPhase->GetUserData(id))->fixture;
    }
    [[nodiscard]] static bool Admits(const b2Fixture& fixture, LayerMask mask) {
        return InMask(*ColliderOf(fixture), mask);
    }
};

// A walk of the grid and the layer trees that hands `walk` only fixtures of bodies out of the
// broad phase.
template <class Walk>
struct OutsideBroadPhase {
    Walk* walk;
    float Fixture(const b2RayCastInput& input, const b2Fixture& fixture) {
        return fixture.GetBody()->IsEnabled() ? input.maxFraction : walk->Fixture(input, fixture);
    }
};

const b2BroadPhase& BroadPhaseOf(const b2World& world) {
    return world.GetContactManager().m_broadPhase;
}

// Box2D's own ray test of one fixture, plus a point test at the origin so that a ray starting
// inside a collider reports it at distance 0.
bool RayHits(const b2Fixture& fixture, const b2RayCastInput& input, b2Vec2 direction, float& fraction,
             b2Vec2& normal) {
    b2RayCastOutput out;
    if (detail::RayCastFixture(fixture, input, out)) {
        fraction = out.fraction;
        normal = out.normal;
        return true;
    }
    if (ContainsPoint(fixture, input.p1)) {
        fraction = 0.0f;
        normal = -direction;
        return true;
    }
    return false;
}

Found RayFound(Collider* c, const b2RayCastInput& input, b2Vec2 direction, float length, float fraction,
               b2Vec2 normal) {
    return {c, fraction * length, input.p1 + (fraction * length) * direction, normal, 0.0f};
}

// Every fixture along a ray, but those of one body: from the layer trees (Fixture), or from
// Box2D's broad phase (RayCastCallback), which holds every layer.
struct AllAlongRay {
    LayerMask mask;
    b2Vec2 direction;
    float length;
    const b2Body* except;
    std::vector<Found>* found;
    FromBroadPhase broadPhase{nullptr};

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const b2Fixture& fixture = *broadPhase.Fixture(proxyId);
        if (!FromBroadPhase::Admits(fixture, mask)) return input.maxFraction;
        return Fixture(input, fixture);
    }
    float Fixture(const b2RayCastInput& input, const b2Fixture& fixture) {
        if (fixture.GetBody() == except) return input.maxFraction;
        float fraction = 0.0f;
        b2Vec2 normal;
        if (!RayHits(fixture, input, direction, fraction, normal)) return input.maxFraction;
        Collider* c = ColliderOf(fixture);
        if (c->Object().IsDestroyed()) return input.maxFraction;
        found->push_back(RayFound(c, input, direction, length, fraction, normal));
        return input.maxFraction;
    }
};

// The nearest fixture as Box2D's broad phase walk finds it: each hit clips the ray, so among
// fixtures hit at the same distance the last one walked wins, and a ray starting inside ends the
// walk at the first such fixture.
struct FirstInBroadPhase {
    FromBroadPhase source;
    LayerMask mask;
    b2Vec2 direction;
    float length;
    Found best;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const b2Fixture& fixture = *source.Fixture(proxyId);
        if (!FromBroadPhase::Admits(fixture, mask)) return input.maxFraction;
        float fraction = 0.0f;
        b2Vec2 normal;
        if (!RayHits(fixture, input, direction, fraction, normal)) return input.maxFraction;
        Collider* c = ColliderOf(fixture);
        if (c->Object().IsDestroyed()) return input.maxFraction;
        best = RayFound(c, input, direction, length, fraction, normal);
        return fraction;  // clips the ray; 0 ends the walk
    }
};

// The nearest fixture over the layer trees, and whether another one came so close to it that
// Box2D's walk might have answered with that one instead (see FirstInBroadPhase; its tests accept
// a circle to within rounding of the clip). The ray is clipped a little beyond the nearest hit so
// that every such rival is seen.
struct NearestInTrees {
    b2Vec2 direction;
    float length;
    Found best;
    float bestFraction = 2.0f;    // none yet
    float secondFraction = 2.0f;  // the nearest other hit

    [[nodiscard]] static float Tolerance(float fraction) { return fraction * 1e-5f + 1e-7f; }
    [[nodiscard]] float Clip() const { return std::min(1.0f, bestFraction + 2.0f * Tolerance(bestFraction)); }
    [[nodiscard]] bool Ambiguous() const {
        return secondFraction <= 1.0f && secondFraction <= bestFraction + Tolerance(bestFraction);
    }

    float Fixture(const b2RayCastInput& input, const b2Fixture& fixture) {
        float fraction = 0.0f;
        b2Vec2 normal;
        if (!RayHits(fixture, input, direction, fraction, normal)) return input.maxFraction;
        Collider* c = ColliderOf(fixture);
        if (c->Object().IsDestroyed()) return input.maxFraction;
        if (fraction < bestFraction) {
            secondFraction = bestFraction;
            bestFraction = fraction;
            best = RayFound(c, input, direction, length, fraction, normal);
        } else {
            secondFraction = std::min(secondFraction, fraction);
        }
        return Clip();  // never 0: a second fixture containing the origin must be seen too
    }
};

// Fixtures of the mask's layers whose boxes touch `box`, from Box2D's broad phase.
struct Gather {
    FromBroadPhase source;
    LayerMask mask;
    std::vector<b2Fixture*>* out;
    bool QueryCallback(int32 proxyId) {
        b2Fixture* fixture = source.Fixture(proxyId);
        if (FromBroadPhase::Admits(*fixture, mask)) out->push_back(fixture);
        return true;
    }
};

void GatherFixtures(const detail::LayerTrees& trees, const b2World& world, bool fromBroadPhase,
                    LayerMask mask, const b2AABB& box, std::vector<b2Fixture*>& out) {
    out.clear();
    if (fromBroadPhase) {
        Gather gather{{&BroadPhaseOf(world)}, mask, &out};
        BroadPhaseOf(world).Query(&gather, box);
        trees.Query(mask, box, [&](b2Fixture* fixture) {
            if (!fixture->GetBody()->IsEnabled()) out.push_back(fixture);
        });
        return;
    }
    trees.Query(mask, box, [&](b2Fixture* fixture) { out.push_back(fixture); });
}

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
b2Vec2 NearestPoint(const b2Fixture& fixture, b2Vec2 p) {
    const QueryShape point = QueryShape::Circle(FromB2(p), 0.0f);
    b2DistanceOutput out;
    detail::FixtureDistance(fixture, kChild, point.proxy, point.transform, out);
    return out.distance <= detail::kTouchTolerance ? p : out.pointA;
}

// Where a query shape that touches a fixture from the start meets it, and how far that is from
// the shape's centre.
void TouchPoint(const b2Fixture& fixture, const QueryShape& query, Found& hit) {
    hit.point = NearestPoint(fixture, query.transform.p);
    hit.centerDistance = b2Distance(hit.point, query.transform.p);
}

// Sweeps the query shape along `dir` against one fixture. The distance between two convex shapes
// is convex in the sweep length, so a Newton step from the near side never passes the first
// contact; polygons meet in one or two steps. Without `touchPoint`, a shape touching from the start
// leaves `point` and `centerDistance` for TouchPoint.
bool Sweep(const b2Fixture& fixture, const QueryShape& query, b2Vec2 dir, float length, bool touchPoint,
           Found& hit) {
    b2Transform xf = query.transform;
    b2DistanceOutput out;
    float d = detail::FixtureDistance(fixture, kChild, query.proxy, xf, out);
    if (d <= detail::kTouchTolerance) {
        hit.distance = 0.0f;
        hit.normal = -dir;
        if (touchPoint) TouchPoint(fixture, query, hit);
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
        d = detail::FixtureDistance(fixture, kChild, query.proxy, xf, out);
        if (d <= detail::kTouchTolerance) {
            hit.distance = s;
            hit.normal = n;
            // Touching, Box2D reports the middle of the two skins; the contact lies on the
            // collider, nearest the query's core shape.
            b2DistanceProxy core = query.proxy;
            core.m_radius = 0.0f;
            detail::FixtureDistance(fixture, kChild, core, xf, out);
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
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = input.p1 + length * ToB2(dir);
    input.maxFraction = 1.0f;
    NearestInTrees nearest{ToB2(dir), length, {}};
    input.maxFraction = nearest.Clip();
    m_trees->RayCast(mask, input, nearest);
    if (nearest.Ambiguous()) {
        FirstInBroadPhase walk{{&BroadPhaseOf(*m_world)}, mask, ToB2(dir), length, {}};
        input.maxFraction = 1.0f;
        walk.source.broadPhase->RayCast(&walk, input);
        nearest.best = walk.best;
        // A body out of the broad phase has no place in its walk: one of its colliders is the
        // answer only when it is nearer than the walk's; at a tie the walk's answer stands.
        m_found.clear();
        AllAlongRay all{mask, ToB2(dir), length, nullptr, &m_found};
        OutsideBroadPhase<AllAlongRay> outside{&all};
        m_trees->RayCast(mask, input, outside);
        if (!m_found.empty()) {
            const Found& first = *std::min_element(m_found.begin(), m_found.end(), Before);
            if (!nearest.best.collider || first.distance < nearest.best.distance) nearest.best = first;
        }
    }
    if (!nearest.best.collider) return {};
    return MakeHit(nearest.best, distance);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit>& hits) {
    return RaycastAll(origin, direction, distance, mask, static_cast<const b2Body*>(nullptr), hits);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             const Collider& self, std::vector<RaycastHit>& hits) {
    const detail::PhysicsBody* body = self.Link().body;
    if (!body) {
        // Out of the world: its object may still have other colliders in it.
        RaycastAll(origin, direction, distance, mask, hits);
        std::erase_if(hits, [&](const RaycastHit& h) { return &h.collider->Object() == &self.Object(); });
        return static_cast<int>(hits.size());
    }
    return RaycastAll(origin, direction, distance, mask, body->body, hits);
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             const b2Body* except, std::vector<RaycastHit>& hits) {
    hits.clear();
    SyncTransforms();
    const Vec2 dir = direction.Normalized();
    const float length = CastLength(distance);
    if (dir.SqrLength() == 0.0f || length == 0.0f) {
        FindAtPoint(origin, mask);
        for (const Found& f : m_found) {
            if (f.collider->Link().body->body != except)
                hits.push_back(MakeHit({f.collider, 0.0f, ToB2(origin), ToB2(-dir), 0.0f}, distance));
        }
        return static_cast<int>(hits.size());
    }
    std::vector<Found>& found = m_found;
    found.clear();
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = input.p1 + length * ToB2(dir);
    input.maxFraction = 1.0f;
    AllAlongRay walk{mask, ToB2(dir), length, except, &found};
    m_trees->RayCastHinted(mask, input, walk);
    if (SortUnique(found)) {
        found.clear();
        walk.broadPhase.broadPhase = &BroadPhaseOf(*m_world);
        walk.broadPhase.broadPhase->RayCast(&walk, input);
        OutsideBroadPhase<AllAlongRay> outside{&walk};
        m_trees->RayCast(mask, input, outside);
        SortUnique(found);
    }
    for (const Found& f : found)
        hits.push_back(MakeHit(f, distance));
    return static_cast<int>(hits.size());
}

void PhysicsWorld::ExpectRays(const Rect& region, LayerMask mask) {
    b2AABB box;
    box.lowerBound = ToB2(region.min);
    box.upperBound = ToB2(region.max);
    m_trees->ExpectRays(box, mask);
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

// What a shape query answers: hits, or only the colliders met (an overlap, whose touch points
// matter only to order several).
enum class Answer { kHits, kColliders };

// Fills `found` (nearest first, one per collider); both buffers are the world's, reused.
void CastShape(const detail::LayerTrees& trees, const b2World& world, const QueryShape& query, Vec2 direction,
               float distance, LayerMask mask, std::vector<b2Fixture*>& candidates, std::vector<Found>& found,
               Answer answer = Answer::kHits) {
    const bool touchPoints = answer == Answer::kHits;
    const b2Vec2 dir = ToB2(direction.Normalized());
    const float length = dir.LengthSquared() > 0.0f ? CastLength(distance) : 0.0f;
    b2AABB box = query.box;
    box.lowerBound = b2Min(box.lowerBound, query.box.lowerBound + length * dir);
    box.upperBound = b2Max(box.upperBound, query.box.upperBound + length * dir);
    for (const bool fromBroadPhase : {false, true}) {
        GatherFixtures(trees, world, fromBroadPhase, mask, box, candidates);
        found.clear();
        for (b2Fixture* fixture : candidates) {
            Collider* c = ColliderOf(*fixture);
            if (c->Object().IsDestroyed()) continue;
            Found hit;
            hit.collider = c;
            hit.fixture = fixture;
            if (Sweep(*fixture, query, dir, length, touchPoints, hit)) found.push_back(hit);
        }
        if (!touchPoints && found.size() >= 2) {
            for (Found& f : found)
                TouchPoint(*f.fixture, query, f);
        }
        if (!SortUnique(found)) return;
    }
}

}  // namespace

RaycastHit PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                    LayerMask mask) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Circle(origin, radius), direction, distance, mask,
              m_candidateFixtures, m_found);
    return m_found.empty() ? RaycastHit{} : MakeHit(m_found.front(), distance);
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    LayerMask mask) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Circle(origin, radius), direction, distance, mask,
              m_candidateFixtures, m_found);
    std::vector<RaycastHit> hits;
    for (const Found& f : m_found)
        hits.push_back(MakeHit(f, distance));
    return hits;
}

RaycastHit PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                 LayerMask mask) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Box(center, size, angleDegrees), direction, distance, mask,
              m_candidateFixtures, m_found);
    return m_found.empty() ? RaycastHit{} : MakeHit(m_found.front(), distance);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction,
                                                 float distance, LayerMask mask) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Box(center, size, angleDegrees), direction, distance, mask,
              m_candidateFixtures, m_found);
    std::vector<RaycastHit> hits;
    for (const Found& f : m_found)
        hits.push_back(MakeHit(f, distance));
    return hits;
}

// --- Overlaps --------------------------------------------------------------------------------------

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Circle(center, radius), Vec2{}, 0.0f, mask, m_candidateFixtures,
              m_found, Answer::kColliders);
    return m_found.empty() ? nullptr : m_found.front().collider;
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    OverlapCircleAll(center, radius, mask, out);
    return out;
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Circle(center, radius), Vec2{}, 0.0f, mask, m_candidateFixtures,
              m_found, Answer::kColliders);
    CollidersOfFound(out);
    return static_cast<int>(out.size());
}

Collider* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    SyncTransforms();
    CastShape(*m_trees, *m_world, QueryShape::Box(center, size, angleDegrees), Vec2{}, 0.0f, mask,
              m_candidateFixtures, m_found, Answer::kColliders);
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
    CastShape(*m_trees, *m_world, QueryShape::Box(center, size, angleDegrees), Vec2{}, 0.0f, mask,
              m_candidateFixtures, m_found, Answer::kColliders);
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
    for (const bool fromBroadPhase : {false, true}) {
        GatherFixtures(*m_trees, *m_world, fromBroadPhase, mask, box, m_candidateFixtures);
        m_found.clear();
        for (b2Fixture* fixture : m_candidateFixtures) {
            Collider* c = ColliderOf(*fixture);
            if (!c->Object().IsDestroyed() && ContainsPoint(*fixture, p))
                m_found.push_back({c, 0.0f, p, {0.0f, 0.0f}, 0.0f});
        }
        if (!SortUnique(m_found)) return;
    }
}

void PhysicsWorld::CollidersOfFound(std::vector<Collider*>& out) const {
    out.clear();
    for (const Found& f : m_found)
        out.push_back(f.collider);
}

}  // namespace platform
