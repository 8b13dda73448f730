// The queries walk a grid of still fixtures and trees of their own, one per layer, kept beside
// Box2D's: these tests change the world in every way that moves, adds or drops a fixture, then hold
// the queries' answers against an answer worked out over every fixture of the Box2D world one by one.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/physics_detail.h"

namespace platform::testing {
namespace {

// Reads the collider's address back from the fixture's user data. The helpers here dereference the
// result without a null check, so a fixture put into the Box2D world must carry its collider
// there.
Collider* ColliderOfFixture(const b2Fixture& f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

// One collider's nearest hit, as the brute force finds it.
struct Expected {
    Collider* collider = nullptr;
    // Along a ray, the distance from its origin in world units, not Box2D's fraction. It is 0 when
    // the origin is inside the collider, and for all point and box answers.
    float distance = 0.0f;
};

// Answers worked out fixture by fixture over the whole Box2D world.
class BruteForce {
public:
    // Keeps a reference, so the world must outlive it. Answers are worked out from the bodies'
    // transforms as Box2D holds them at the call; transforms changed by code must be synced first.
    explicit BruteForce(b2World& world) : m_world(world) {}

    // Every collider along the ray, nearest first (then the older), once each.
    [[nodiscard]] std::vector<Expected> Ray(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
        // Normalised because callers pass directions of other lengths, such as (1, 0.3). With a
        // unit vector the segment from p1 to p2 is exactly `length` long, so a hit's fraction
        // times `length` is its distance.
        const Vec2 dir = direction.Normalized();
        b2RayCastInput input;
        input.p1 = {origin.x, origin.y};
        input.p2 = {origin.x + dir.x * length, origin.y + dir.y * length};
        input.maxFraction = 1.0f;
        std::vector<Expected> hits;
        ForEachFixture(mask, [&](b2Fixture& f, Collider& c) {
            b2RayCastOutput out;
            // A negative distance marks a miss; 0 can't, since it is the answer for a ray that
            // starts inside.
            float distance = -1.0f;
            // Box2D reports no hit for a ray that begins inside a polygon or circle, hence the
            // point test after it, which turns that case into a hit at 0. The child index 0 covers
            // shapes of one child: polygons, circles and single edges, but not a chain.
            if (f.RayCast(&out, input, 0)) {
                distance = out.fraction * length;
            } else if (f.TestPoint(input.p1)) {
                distance = 0.0f;
            }
            if (distance >= 0.0f) Keep(hits, {&c, distance});
        });
        Sort(hits);
        return hits;
    }

    // Colliders containing the point, oldest first.
    [[nodiscard]] std::vector<Expected> Point(Vec2 p, LayerMask mask) const {
        std::vector<Expected> hits;
        ForEachFixture(mask, [&](b2Fixture& f, Collider& c) {
            if (f.TestPoint({p.x, p.y})) Keep(hits, {&c, 0.0f});
        });
        Sort(hits);
        return hits;
    }

    // Colliders whose exact shapes (no polygon skin) touch an upright box, oldest first.
    [[nodiscard]] std::vector<Expected> Box(Vec2 center, Vec2 size, LayerMask mask) const {
        b2PolygonShape query;
        query.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2Transform at;
        at.Set({center.x, center.y}, 0.0f);
        std::vector<Expected> hits;
        ForEachFixture(mask, [&](b2Fixture& f, Collider& c) {
            b2DistanceInput input;
            // Set copies the shape's own radius into the proxy, so the radii have to be
            // overwritten after it. A circle keeps its radius, as that is its real extent;
            // polygons and edges get 0, which drops the skin Box2D gives them.
            input.proxyA.Set(f.GetShape(), 0);
            input.proxyB.Set(&query, 0);
            input.proxyA.m_radius = f.GetType() == b2Shape::e_circle ? f.GetShape()->m_radius : 0.0f;
            input.proxyB.m_radius = 0.0f;
            input.transformA = f.GetBody()->GetTransform();
            input.transformB = at;
            // Makes b2Distance subtract the radii set above. Without it a circle would count as
            // its centre point and touch the box far too late.
            input.useRadii = true;
            b2SimplexCache cache;
            // An empty cache tells b2Distance to start from scratch. It reads the count before
            // anything else in the cache, so the count must be set.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &input);
            // A small tolerance rather than 0, since the distance is found by iteration and shapes
            // that just touch may come out a rounding error apart.
            if (out.distance <= 1e-5f) Keep(hits, {&c, 0.0f});
        });
        Sort(hits);
        return hits;
    }

private:
    // Goes through the body list instead of Box2D's tree, so it also reaches fixtures of disabled
    // bodies, which have no place in that tree. Triggers and solid colliders are treated alike.
    template <class Visit>
    void ForEachFixture(LayerMask mask, Visit visit) const {
        for (b2Body* b = m_world.GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Collider& c = *ColliderOfFixture(*f);
                // A destroyed object's fixtures stay in the Box2D world until the tick ends, but
                // queries must stop answering with them at once, so they are skipped by the
                // object's state.
                if (mask.Contains(c.Link().layer) && !c.Object().IsDestroyed()) visit(*f, c);
            }
        }
    }
    // Merges the fixtures of one collider into one entry with the smallest distance, so a collider
    // of several edges, like the rail, appears once however many of them the ray crosses.
    static void Keep(std::vector<Expected>& hits, Expected hit) {
        for (Expected& h : hits) {
            if (h.collider == hit.collider) {
                h.distance = std::min(h.distance, hit.distance);
                return;
            }
        }
        hits.push_back(hit);
    }
    // Gives a total order, as the body list's order means nothing to callers. Distances are
    // compared exactly, and equal ones fall back on the id; in point and box answers all distances
    // are 0, so the id alone decides.
    static void Sort(std::vector<Expected>& hits) {
        std::sort(hits.begin(), hits.end(), [](const Expected& a, const Expected& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->Link().id < b.collider->Link().id;
        });
    }

    b2World& m_world;
};

std::string Describe(const std::vector<Expected>& hits) {
    std::string s;
    for (const Expected& h : hits)
        s += h.collider->Object().Name() + "@" + std::to_string(h.distance) + " ";
    return s;
}

// Must format exactly as the overload above, since the two results are compared with each other.
std::string Describe(const std::vector<RaycastHit>& hits) {
    std::string s;
    for (const RaycastHit& h : hits)
        s += h.collider->Object().Name() + "@" + std::to_string(h.distance) + " ";
    return s;
}

// Puts overlap answers into the order the brute force uses. The order the world returns them in is
// therefore not tested, but a missing, extra or repeated collider still shows.
std::vector<Collider*> ById(std::vector<Collider*> colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->Link().id < b->Link().id; });
    return colliders;
}

std::vector<Collider*> CollidersOf(const std::vector<Expected>& hits) {
    std::vector<Collider*> out;
    for (const Expected& h : hits)
        out.push_back(h.collider);
    return out;
}

// Builds one scene of still, dynamic, kinematic, trigger and child colliders over several layers,
// and holds the comparison that the tests run on it before and after they change it.
class QueryTrees : public PhysicsFixture {
protected:
    QueryTrees() {
        const Layers& layers = engine.GetLayers();
        ground = layers.NameToLayer("Ground");
        enemies = layers.NameToLayer("Enemies");
        platformLayer = layers.NameToLayer("Platform");
        // Ground tiles, interleaved with movers so that Box2D's one tree and the layer trees are
        // built in different orders.
        for (int i = 0; i < 6; ++i) {
            // Tile i is centred at 3i + 0.3 and is 2.5 + 0.1i wide: tile0 spans -0.95 to 1.55 and
            // tile1 spans 2.0 to 4.6, so the tiles differ in size and leave gaps for rays to pass
            // through.
            SceneObject& tile =
                BoxObject("tile" + std::to_string(i), {static_cast<float>(i) * 3.0f + 0.3f, -1},
                          {2.5f + 0.1f * static_cast<float>(i), 1});
            tile.SetLayer(ground);
            if (i == 2) {
                SceneObject& crate = BoxObject("crate", {5.2f, 3.1f}, {1, 1});
                crate.SetLayer(enemies);
                Body(crate, BodyType::Dynamic);
                // Held as a Ref because some changes destroy the crate; the comparison asks it for
                // the collider each time and leaves out the crate's own check when it gets null.
                crateCollider = crate.GetComponent<Collider>();
            }
        }
        SceneObject& slope = Object("slope", {19, 0});
        slope.SetLayer(ground);
        slope.AddComponent<PolygonCollider>().SetPoints({{0, -0.5f}, {4, -0.5f}, {4, 2}});
        SceneObject& rail = Object("rail", {-3, 2});
        rail.SetLayer(ground);
        rail.AddComponent<EdgeCollider>().SetPoints({{0, 0}, {2, 0.5f}, {4, 0.2f}});
        SceneObject& ball = Object("ball", {8.4f, 2.2f});
        ball.AddComponent<CircleCollider>().SetRadius(0.7f);
        BoxObject("coin", {14.1f, 1.3f}, {0.5f, 0.5f}, true);
        SceneObject& lift = BoxObject("lift", {12.3f, 4.1f}, {3, 0.5f});
        lift.SetLayer(platformLayer);
        Body(lift, BodyType::Kinematic);
        SceneObject& cart = Object("cart", {2.2f, 5.3f});
        // The collider is on the child while the tests move the parent, so the wheel's place
        // follows from both: 2.2 + 0.5 = 2.7 at the start, and -1.5 + 0.5 = -1.0 once the cart is
        // moved to -1.5.
        SceneObject& wheel = GetScene().CreateObject("wheel", &cart);
        wheel.GetTransform().SetLocalPosition({0.5f, 0, 0});
        wheel.AddComponent<CircleCollider>().SetRadius(0.4f);
        // Still boxes whose own edges or fattened boxes (Box2D's box, 0.01 of polygon skin and 0.1
        // of margin out) fall on the grid's cell lines or a hair either side, at negative
        // coordinates too.
        const float edges[] = {-6.0f, -4.11f, -3.89f, 4.0f, 4.11f, 4.11f + 1e-6f, 8.11f - 1e-6f};
        for (std::size_t i = 0; i < std::size(edges); ++i) {
            const float e = edges[i];
            // Four heights 0.9 apart keep boxes 0.5 high from overlapping where their x ranges do.
            // For edge3 this gives y = -3 + 2.7 = -0.3, the place one of the changes below moves
            // it back to.
            const float y = -3.0f + 0.9f * static_cast<float>(i % 4);
            BoxObject("edge" + std::to_string(i), {e + 0.6f, y}, {1.2f, 0.5f}).SetLayer(ground);
        }
        // Its centre lies where the lines x = -4 and y = -4 cross, so the box reaches into the
        // four cells around that corner.
        BoxObject("corner", {-4.0f, -4.0f}, {1.78f, 1.78f}).SetLayer(ground);
    }

    // The name must exist in the scene; the result is dereferenced unchecked.
    SceneObject& Find(const std::string& name) { return *GetScene().Find(name); }

    // Rays, points and boxes over the whole scene and at every collider where it is now, each with
    // several masks, against the brute force.
    void ExpectQueriesMatch(const std::string& when) {
        // The brute force reads Box2D's bodies, which a query would bring up to moved transforms.
        world->SyncTransforms();
        // An empty string means the check found nothing wrong. It runs first and does not stop the
        // method, so a broken tree is reported along with the wrong answers it leads to.
        EXPECT_EQ(world->CheckQueryTrees(), "") << when;
        const BruteForce brute(world->Box2D());
        const Layers& layers = engine.GetLayers();
        // Chosen to walk all layers, one crowded layer, one that holds just the crate at the
        // start, and two layers together that are neither of those.
        const LayerMask masks[] = {kAll, LayerMask::Of(ground), LayerMask::Of(enemies),
                                   layers.GetMask({"Default", "Platform"})};
        std::vector<Vec2> targets;
        for (float x = -6.0f; x < 26.0f; x += 2.3f) {
            for (float y = -3.0f; y < 8.0f; y += 1.7f)
                targets.push_back({x, y});
        }
        // The fixed points reach only from -6 to 23.9 across and -3 to 7.2 up. The centre of each
        // fixture's collider is added so that things thrown far away, such as a tile moved to x =
        // 480, are still queried where they are.
        for (const b2Body* b = world->Box2D().GetBodyList(); b; b = b->GetNext()) {
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                targets.push_back(ColliderOfFixture(*f)->Bounds().Center());
        }
        // These must be unit vectors (0.6 and 0.8, 0.28 and 0.96 are), because below they are
        // multiplied by 3 to step back from a target a known distance.
        const Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6f, -0.8f}, {-0.28f, 0.96f}};
        // Rays along the grid's cell lines and a hair beside them, across the whole scene.
        std::vector<std::pair<Vec2, Vec2>> lines;
        // Has to equal the cell size of the queries' grid. If the two drift apart the comparisons
        // still pass, but the rays no longer run along the cell lines they are meant to try.
        const float cell = 2.0f;
        for (float x = -8.0f; x <= 26.0f; x += cell) {
            for (const float dx : {0.0f, -0.09f, 0.11f, 1e-6f}) {
                lines.push_back({{x + dx, -9.0f}, {0, 1}});
                lines.push_back({{x + dx, 12.0f}, {0, -1}});
            }
        }
        for (float y = -6.0f; y <= 8.0f; y += cell) {
            for (const float dy : {0.0f, -0.09f, 0.11f, -1e-6f}) {
                lines.push_back({{-9.0f, y + dy}, {1, 0}});
                lines.push_back({{28.0f, y + dy}, {-1, 0}});
            }
        }
        // Long slanted lines, shallow to steep, which cross many columns and rows of cells.
        for (const Vec2 d : {Vec2{1, 0.3f}, Vec2{1, -0.7f}, Vec2{0.05f, 1}, Vec2{1, 0.001f}, Vec2{-1, 2.9f},
                             Vec2{-0.6f, -0.8f}}) {
            for (float y = -5.0f; y <= 7.0f; y += 2.9f) {
                // Starts on the side the ray leaves from, so that it heads into the scene: at -8.3
                // when going right and at 25.7 when going left. The second start, at 4.1 + y,
                // begins amid the colliders.
                lines.push_back({{d.x > 0 ? -8.3f : 25.7f, y}, d});
                lines.push_back({{4.1f + y, y}, d});
            }
        }
        for (const LayerMask mask : masks) {
            for (const auto& [origin, d] : lines) {
                // 37 carries a ray across the whole scene; 5 lets many end partway, where a walk
                // that goes on past the end would report too much.
                for (const float length : {37.0f, 5.0f}) {
                    const std::string where = when + ", mask " + std::to_string(mask.value) + " along (" +
                                              std::to_string(origin.x) + ", " + std::to_string(origin.y) +
                                              ") for " + std::to_string(length);
                    const std::vector<Expected> expected = brute.Ray(origin, d, length, mask);
                    // A failed ASSERT returns from this method only. The calling test goes on, so
                    // one broken stage does not hide the result of the next.
                    ASSERT_EQ(Describe(world->RaycastAll(origin, d, length, mask)), Describe(expected))
                        << where;
                    const RaycastHit first = world->Raycast(origin, d, length, mask);
                    ASSERT_EQ(static_cast<bool>(first), !expected.empty()) << where;
                    if (first) {
                        // Compared exactly, not within a tolerance, so the query must derive the
                        // distance as the brute force does, fraction times length. The collider is
                        // left out, because at equal distances the single-hit query need not pick
                        // the older one as the brute force does.
                        EXPECT_EQ(first.distance, expected.front().distance) << where;
                    }
                }
            }
        }
        // Short rays, a cell or two long, as shots and probes cast them. Those near the target
        // hinted last (in the call before, before the change) test candidates gathered then: they
        // must see what changed since.
        for (const LayerMask mask : masks) {
            for (const Vec2 target : targets) {
                for (const Vec2 d : directions) {
                    for (const float length : {0.3f, 1.4f, 2.9f}) {
                        ASSERT_EQ(Describe(world->RaycastAll(target, d, length, mask)),
                                  Describe(brute.Ray(target, d, length, mask)))
                            << when << ", mask " << mask.value << " from (" << target.x << ", " << target.y
                            << ") along (" << d.x << ", " << d.y << ") for " << length;
                    }
                }
            }
        }
        for (const LayerMask mask : masks) {
            for (const Vec2 target : targets) {
                const std::string where = when + ", mask " + std::to_string(mask.value) + " at (" +
                                          std::to_string(target.x) + ", " + std::to_string(target.y) + ")";
                // Every ray below lies in this region but the first of each direction.
                world->ExpectRays({target - Vec2{3.1f, 3.1f}, target + Vec2{3.1f, 3.1f}}, mask);
                for (const Vec2 d : directions) {
                    // Starts 3 before the target and runs 6, so the ray passes through the target
                    // and ends 3 beyond it.
                    const Vec2 origin = target - d * 3.0f;
                    const std::vector<Expected> expected = brute.Ray(origin, d, 6.0f, mask);
                    const std::vector<RaycastHit> all = world->RaycastAll(origin, d, 6.0f, mask);
                    ASSERT_EQ(Describe(all), Describe(expected)) << where;
                    if (const Collider* self = crateCollider.Get()) {
                        // Dropping the crate from the full list is a fair answer because hits in
                        // an all-hits query don't block one another: leaving one out changes none
                        // of the others.
                        std::vector<Expected> others = expected;
                        std::erase_if(others, [&](const Expected& e) {
                            return &e.collider->Object() == &self->Object();
                        });
                        std::vector<RaycastHit> without;
                        world->RaycastAll(origin, d, 6.0f, mask, *self, without);
                        ASSERT_EQ(Describe(without), Describe(others)) << where << ", without the crate";
                    }
                    const RaycastHit first = world->Raycast(origin, d, 6.0f, mask);
                    ASSERT_EQ(static_cast<bool>(first), !expected.empty()) << where;
                    if (first) {
                        EXPECT_EQ(first.distance, expected.front().distance) << where;
                    }
                    // Shorter rays, inside the hinted region.
                    std::vector<RaycastHit> hinted;
                    // Starts 0.2 further on and is 0.4 shorter, so it spans 2.8 either side of the
                    // target, well within the 3.1 hinted.
                    world->RaycastAll(origin + d * 0.2f, d, 5.6f, mask, hinted);
                    ASSERT_EQ(Describe(hinted), Describe(brute.Ray(origin + d * 0.2f, d, 5.6f, mask)))
                        << where << ", in the hinted region";
                }
                EXPECT_EQ(ById(world->OverlapPointAll(target, mask)), CollidersOf(brute.Point(target, mask)))
                    << where;
                // The size is the full width and height, which the brute force halves. The angle
                // has to stay 0, since the brute force only works out upright boxes.
                EXPECT_EQ(ById(world->OverlapBoxAll(target, {1.5f, 0.8f}, 0, mask)),
                          CollidersOf(brute.Box(target, {1.5f, 0.8f}, mask)))
                    << where;
            }
        }
    }

    // Rays that leave out a body's own colliders are checked with the crate's.
    Ref<Collider> crateCollider;
    // Layer numbers looked up by name in the constructor; tests build their masks from them.
    int ground = 0;
    int enemies = 0;
    int platformLayer = 0;
};

// Declared ahead because the two types need each other: a Change takes this fixture as its
// argument, and the fixture takes a Change as its parameter.
class QueryTreesAfter;

// One way of changing the world, run on a fresh one.
struct Change {
    // Also becomes the test's name, with other characters turned into underscores, so two entries
    // must still differ after that.
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and must reach the world
    // through their argument.
    void (*apply)(QueryTreesAfter&);
};

// The fixture's members are protected, and the lambdas in the table are not members, so this class
// offers them what they need through public methods.
class QueryTreesAfter : public QueryTrees, public ::testing::WithParamInterface<Change> {
public:
    SceneObject& Named(const std::string& name) { return Find(name); }
    Scene& Here() { return GetScene(); }
    void Ticks(int n) { Step(n); }
    void Move(const std::string& name, Vec2 to) { Named(name).GetTransform().SetPosition(Vec3(to)); }
    // Puts the new box on the ground layer, so both the ground mask and the all-layers mask should
    // meet it.
    void Spawn(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
        BoxObject(name, at, size, trigger).SetLayer(ground);
    }
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes; it must stay in the same namespace as Change.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// The control case: the same queries repeated on an unchanged world, then after a tick.
void Nothing(QueryTreesAfter& /*t*/) {}

// Each entry runs as its own test on a newly built scene, so entries can't affect one another and
// may be added in any order.
const Change kChanges[] = {
    {"nothing changed", Nothing},
    {"a still body moved by code for the first time, then back",
     [](QueryTreesAfter& t) {
         t.Move("edge3", {4.6f, 0.3f});
         t.Ticks(1);
         // This is exactly where edge3 was built. The tick between the moves keeps them from being
         // two writes that cancel before physics has run.
         t.Move("edge3", {4.6f, -0.3f});
     }},
    {"a still body spawned mid-run",
     [](QueryTreesAfter& t) {
         t.Ticks(3);
         t.Spawn("late", {9.9f, -2.05f}, {2.2f, 0.5f});
     }},
    {"a still body spawned mid-run and moved the next tick, as a shot is",
     [](QueryTreesAfter& t) {
         t.Ticks(2);
         t.Spawn("shot", {-1.9f, 3.9f}, {0.4f, 0.2f});
         t.Ticks(1);
         t.Move("shot", {-1.5f, 3.9f});
     }},
    {"a huge trigger over the whole scene",
     [](QueryTreesAfter& t) {
         // Covers x from -25 to 45 and y from -13 to 17, so the long rays over the scene start
         // inside it and must report it at distance 0 whenever the mask holds the ground.
         t.Spawn("killzone", {10.0f, 2.0f}, {70.0f, 30.0f}, true);
     }},
    {"a still body moved and then scaled stays out of the grid",
     [](QueryTreesAfter& t) {
         t.Move("tile5", {15.1f, -1.2f});
         t.Ticks(1);
         t.Named("tile5").GetTransform().SetLocalScale({1.5f, 2, 1});
     }},
    {"a static collider moved far by code",
     [](QueryTreesAfter& t) {
         t.Move("tile3", {480.5f, 260.25f});
     }},
    {"a static collider moved a hair by code",
     [](QueryTreesAfter& t) {
         // The move is 0.01, less than the 0.1 margin around a fattened box: a tree may have no
         // need to change, yet the distances must.
         t.Move("tile1", {3.31f, -1.0f});
     }},
    {"a collider moved by code a little every tick, then turned back",
     [](QueryTreesAfter& t) {
         // Thirty steps of 0.13 to the right and ten of 0.21 back take the coin from 14.1 to 15.9.
         // Each step is longer than the 0.1 margin, and the turn defeats any guess that it keeps
         // its heading.
         for (int i = 0; i < 40; ++i) {
             const Vec3 p = t.Named("coin").GetTransform().Position();
             t.Move("coin", {p.x + (i < 30 ? 0.13f : -0.21f), p.y + 0.01f});
             t.Ticks(1);
         }
     }},
    {"a collider moved by code fast, then slowly, then a hair",
     [](QueryTreesAfter& t) {
         // Ten steps of 0.6, nineteen of 0.05 and one of 0.001 add up to 6.951, taking the ball
         // from 8.4 to about 1.45. The steps go from well over the 0.1 margin to far under it.
         for (int i = 0; i < 30; ++i) {
             const Vec3 p = t.Named("ball").GetTransform().Position();
             const float step = i < 10 ? 0.6f : i < 29 ? 0.05f : 0.001f;
             t.Move("ball", {p.x - step, p.y + 0.3f * step});
             t.Ticks(1);
         }
     }},
    {"a dynamic body falling far",
     [](QueryTreesAfter& t) {
         t.Move("crate", {40.3f, 60.0f});
         t.Ticks(90);
     }},
    {"a dynamic body that came to rest and fell asleep", [](QueryTreesAfter& t) { t.Ticks(240); }},
    {"a sleeping body moved by code",
     [](QueryTreesAfter& t) {
         t.Ticks(240);
         t.Move("crate", {-8.2f, 6.1f});
     }},
    {"a kinematic body moving by its velocity",
     [](QueryTreesAfter& t) {
         t.Named("lift").GetComponent<Rigidbody>()->SetVelocity({37, -3});
         t.Ticks(40);
     }},
    {"a parent moved by code carries its child's collider",
     [](QueryTreesAfter& t) {
         t.Move("cart", {-1.5f, 0.7f});
     }},
    {"an object changed layer",
     [](QueryTreesAfter& t) {
         // Looks the layer up again, as the fixture's own layer numbers are protected and out of a
         // lambda's reach.
         t.Named("ball").SetLayer(t.Here().GetEngine().GetLayers().NameToLayer("Ground"));
     }},
    {"a moving body changed layer",
     [](QueryTreesAfter& t) {
         t.Named("crate").SetLayer(t.Here().GetEngine().GetLayers().NameToLayer("Default"));
         t.Ticks(20);
     }},
    {"a collider disabled",
     [](QueryTreesAfter& t) { t.Named("ball").GetComponent<Collider>()->SetEnabled(false); }},
    {"a collider moved while disabled and enabled again",
     [](QueryTreesAfter& t) {
         t.Named("ball").GetComponent<Collider>()->SetEnabled(false);
         t.Move("ball", {16.2f, -0.4f});
         // The tick passes while the collider is off, so enabling it has to bring it in at the new
         // place and not where it was last seen.
         t.Ticks(1);
         t.Named("ball").GetComponent<Collider>()->SetEnabled(true);
     }},
    {"a body deactivated", [](QueryTreesAfter& t) { t.Named("crate").SetActive(false); }},
    {"a body destroyed, its fixtures still there until the tick ends",
     [](QueryTreesAfter& t) { t.Here().Destroy(t.Named("crate")); }},
    {"a static collider of many pieces destroyed",
     [](QueryTreesAfter& t) {
         t.Here().Destroy(t.Named("rail"));
         t.Here().Destroy(t.Named("slope"));
     }},
    {"a rigid body removed, its object moved by code",
     [](QueryTreesAfter& t) {
         t.Named("lift").GetComponent<Rigidbody>()->SetVelocity({10, 0});
         t.Ticks(10);
         t.Named("lift").GetComponent<Rigidbody>()->SetEnabled(false);
         t.Move("lift", {6.6f, 0.4f});
     }},
    {"a solid collider turned trigger",
     [](QueryTreesAfter& t) { t.Named("tile0").GetComponent<Collider>()->SetTrigger(true); }},
    {"a trigger turned solid",
     [](QueryTreesAfter& t) { t.Named("coin").GetComponent<Collider>()->SetTrigger(false); }},
    {"a trigger moved by code gained a solid collider, then a moving rigid body",
     [](QueryTreesAfter& t) {
         t.Move("coin", {9.7f, 0.4f});
         t.Ticks(1);
         // Gives the object two colliders, a trigger and a solid one. They are separate hits under
         // the same name, so both may appear in one answer.
         t.Named("coin").AddComponent<BoxCollider>().SetSize({0.3f, 0.9f});
         t.Ticks(1);
         auto& body = t.Named("coin").AddComponent<Rigidbody>();
         body.bodyType = BodyType::Kinematic;
         t.Ticks(2);
         body.SetVelocity({4, 1});
         t.Ticks(5);
     }},
    {"a moving body turned trigger and lost its rigid body, then moved by code",
     [](QueryTreesAfter& t) {
         SceneObject& lift = t.Named("lift");
         // Moves first by velocity and then, once the rigid body is off, by code alone, so the
         // same collider passes from one way of being tracked to the other.
         lift.GetComponent<Rigidbody>()->SetVelocity({-6, 2});
         t.Ticks(5);
         lift.GetComponent<Collider>()->SetTrigger(true);
         lift.GetComponent<Rigidbody>()->SetEnabled(false);
         for (int i = 0; i < 12; ++i) {
             const Vec3 p = lift.GetTransform().Position();
             t.Move("lift", {p.x + 0.4f, p.y - 0.05f});
             t.Ticks(1);
         }
     }},
    {"an object scaled",
     [](QueryTreesAfter& t) {
         t.Named("tile4").GetTransform().SetLocalScale({3, 2, 1});
     }},
    {"an object turned",
     [](QueryTreesAfter& t) {
         t.Named("slope").GetTransform().SetEulerAngles({0, 0, 70});
     }},
};

// Compares three times: before the change, straight after it with no tick, and after a tick. The
// middle one catches answers that would only come right once the world steps; the last catches
// what the tick itself cleans up, such as a destroyed body's fixtures.
TEST_P(QueryTreesAfter, AnswerAsEveryFixtureTestedOneByOne) {
    // Queries before the change too, so that what they gathered and kept meets the change.
    ExpectQueriesMatch(std::string(GetParam().name) + ", before");
    GetParam().apply(*this);
    ExpectQueriesMatch(GetParam().name);
    Step();
    ExpectQueriesMatch(std::string(GetParam().name) + ", one tick later");
}

INSTANTIATE_TEST_SUITE_P(Changes, QueryTreesAfter, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "nothing changed" becomes "nothing_changed". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Box2D's own closest-hit walk: the last fixture walked among those at the nearest fraction.
class Box2DClosest final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& /*point*/, const b2Vec2& normal,
                        float fraction) override {
        hit = ColliderOfFixture(*fixture);
        hitNormal = {normal.x, normal.y};
        // Returning the fraction clips the ray to this hit, so later reports are as near or
        // nearer. Overwriting the fields each time therefore ends with the nearest, and on a tie
        // with the last one walked.
        return fraction;
    }
    Collider* hit = nullptr;
    Vec2 hitNormal;
};

class Box2DAll final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* /*fixture*/, const b2Vec2& /*point*/, const b2Vec2& normal,
                        float /*fraction*/) override {
        normals.push_back({normal.x, normal.y});
        // Returning 1 leaves the ray at full length, so the walk reports each fixture it crosses,
        // and the normals stay in the order of the walk.
        return 1.0f;
    }
    std::vector<Vec2> normals;
};

TEST_F(QueryTrees, FixturesSitInTheGridUntilTheirBodyFirstMovesAndTooBigOnesNever) {
    Step(2);  // the crate has fallen a little: its rigid body moved it out of the grid
    // Signed, because the last stage expects one fixture fewer than the base; an unsigned
    // difference would wrap round.
    const auto base = static_cast<long>(world->StillFixtureCount());
    struct Stage {
        const char* what;
        std::function<void()> apply;
        // Counted from the base and not from the stage before: the first box makes it 1, the huge
        // trigger leaves it at 1, and moving the box brings it to 0, where it stays even when the
        // box returns to its old place.
        long expected;  // fixtures in the grid, counted from `base`
    };
    const Stage stages[] = {
        {"a box spawned",
         [this] {
             BoxObject("late", {7, 3}, {1, 1});
         },
         1},
        {"a huge trigger spawned",
         [this] {
             BoxObject("zone", {0, 0}, {80, 40}, true);
         },
         1},
        {"the box moved by code",
         [this] {
             Find("late").GetTransform().SetPosition({7.2f, 3, 0});
         },
         0},
        {"and back",
         [this] {
             Find("late").GetTransform().SetPosition({7, 3, 0});
         },
         0},
        {"a second collider on the body that moved",
         [this] { Find("late").AddComponent<CircleCollider>().SetRadius(0.3f); }, 0},
        {"a still collider rebuilt", [this] { Find("tile0").GetComponent<Collider>()->SetTrigger(true); }, 0},
        {"a still object changed layer", [this] { Find("ball").SetLayer(enemies); }, 0},
        {"a still collider destroyed", [this] { GetScene().Destroy(Find("tile1")); }, -1},
    };
    // The stages run in order on one world and build on each other; later ones look up the box
    // "late" that the first one spawned.
    for (const Stage& stage : stages) {
        stage.apply();
        // The tick lets each change take full effect before counting, above all the destroyed
        // tile, whose fixtures last until a tick ends.
        Step();
        EXPECT_EQ(static_cast<long>(world->StillFixtureCount()) - base, stage.expected) << stage.what;
        EXPECT_EQ(world->CheckQueryTrees(), "") << stage.what;
    }
    ExpectQueriesMatch("after every stage");
}

TEST_F(QueryTrees, RaysInAHintedRegionSeeWhatChangedAfterTheHint) {
    Step(2);
    struct Case {
        const char* what;
        std::function<void()> change;
        // Written as Describe prints it. The box "late" at 2.0 is 0.5 wide, so its left face is at
        // 1.75 and the ray from 0.5 meets it after 1.25; moved to 2.5 it is met after 1.75.
        const char* expected;  // along the ray from (0.5, 2.4) to the right, 3 long
    };
    // Run in order on one scene, each case starting from where the last left the boxes.
    const Case cases[] = {
        {"nothing", [] {}, ""},
        {"a still box spawned in the way",
         [this] {
             BoxObject("late", {2.0f, 2.4f}, {0.5f, 0.5f});
         },
         "late@1.250000 "},
        {"it moved a little, by code",
         [this] {
             Find("late").GetTransform().SetPosition({2.5f, 2.4f, 0});
         },
         "late@1.750000 "},
        {"and a hair more, as a walker moves each tick",
         [this] {
             Find("late").GetTransform().SetPosition({2.53f, 2.4f, 0});
         },
         "late@1.780000 "},
        {"it moved out of the way",
         [this] {
             Find("late").GetTransform().SetPosition({2.5f, 9.0f, 0});
         },
         ""},
        {"and back into the way, from outside the region",
         [this] {
             Find("late").GetTransform().SetPosition({3.2f, 2.4f, 0});
         },
         "late@2.450000 "},
        {"and far away again",
         [this] {
             Find("late").GetTransform().SetPosition({-20.0f, 2.4f, 0});
         },
         ""},
        {"a second box in the way",
         [this] {
             BoxObject("later", {3.0f, 2.4f}, {0.4f, 0.4f});
         },
         "later@2.300000 "},
        {"that one's collider disabled",
         [this] { Find("later").GetComponent<Collider>()->SetEnabled(false); }, ""},
        {"and enabled on another layer",
         [this] {
             Find("later").SetLayer(enemies);
             Find("later").GetComponent<Collider>()->SetEnabled(true);
         },
         ""},
    };
    // Layer 0 is where the boxes spawned without a layer are found, so the last case, which moves
    // its box to the enemies, must answer with nothing.
    const LayerMask mask = LayerMask::Of(0);
    for (const Case& c : cases) {
        // Hinted again for each case, so that the ray cast before the change gathers candidates
        // from the world as the last case left it.
        world->ExpectRays({{0.0f, 2.0f}, {4.0f, 3.0f}}, mask);
        std::vector<RaycastHit> hits;
        world->RaycastAll({0.5f, 2.4f}, {1, 0}, 3.0f, mask, hits);  // gathers
        c.change();
        // No tick or explicit sync comes between the change and this ray, so the query itself has
        // to notice what is new, moved or gone. The vector still holds the first ray's hits, which
        // this call must replace.
        world->RaycastAll({0.5f, 2.4f}, {1, 0}, 3.0f, mask, hits);
        EXPECT_EQ(Describe(hits), c.expected) << c.what;
    }
}

TEST_F(QueryTrees, TiesAreSettledAsBox2DsOwnWalkSettlesThem) {
    // Vertical rays exactly on the seams of abutting tiles, and a ray along a shared face: two
    // colliders at the same distance.
    const int layer = ground;
    // Tile i spans 30 + i to 31 + i, so neighbours meet at whole numbers, where the rays below go
    // down.
    for (int i = 0; i < 12; ++i) {
        BoxObject("seam" + std::to_string(i), {30.5f + static_cast<float>(i), 0}, {1, 1}).SetLayer(layer);
        // Adds boxes on another layer between the tiles, so that Box2D's tree takes a different
        // shape from one of ground tiles alone. They span 31.25 to 31.75 and so on, clear of the
        // whole numbers: the Box2D ray has no layer mask and would hit them.
        if (i % 3 == 1)
            BoxObject("mover" + std::to_string(i), {30.5f + static_cast<float>(i), 3}, {0.5f, 0.5f});
    }
    // Spans 34 to 36 and stands on the tiles' tops at 0.5, so the rays at 34 and 36 run down along
    // its sides.
    BoxObject("upper", {35, 1}, {2, 1}).SetLayer(layer);
    // Thirteen rays for twelve tiles: the first and last go down the outer sides of the row, the
    // others down the seams.
    for (int i = 0; i <= 12; ++i) {
        const b2Vec2 from{30.0f + static_cast<float>(i), 5.0f};
        // From 5 down to -5 is 10, the length given to the world's own ray below; the two must
        // match to be comparable.
        const b2Vec2 to{from.x, -5.0f};
        Box2DClosest box2d;
        world->Box2D().RayCast(&box2d, from, to);
        ASSERT_NE(box2d.hit, nullptr) << i;
        const RaycastHit hit = world->Raycast({from.x, from.y}, {0, -1}, 10, LayerMask::Of(layer));
        ASSERT_TRUE(hit) << i;
        EXPECT_EQ(hit.collider.Get(), box2d.hit) << "seam at x = " << from.x;
        EXPECT_EQ(hit.normal, box2d.hitNormal) << "seam at x = " << from.x;
    }

    // One collider of two pieces met at their shared corner: the two normals differ, and the
    // all-hits answer keeps the piece Box2D reports first.
    SceneObject& roof = Object("roof", {50, 0});
    roof.SetLayer(layer);
    // The peak is at (51, 1), shared by both edges, so a ray straight down at x = 51 meets the two
    // pieces at the same distance, 4.
    roof.AddComponent<EdgeCollider>().SetPoints({{0, 0}, {1, 1}, {2, 0}});
    Box2DAll box2d;
    world->Box2D().RayCast(&box2d, {51, 5}, {51, -5});
    // These two checks guard the test itself: with one report, or two equal normals, the
    // comparison that follows could not tell which piece was kept.
    ASSERT_EQ(box2d.normals.size(), 2u);
    ASSERT_NE(box2d.normals[0], box2d.normals[1]);
    const auto all = world->RaycastAll({51, 5}, {0, -1}, 10, LayerMask::Of(layer));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].normal, box2d.normals[0]);

    // Shots (triggers moved by code) are out of Box2D's tree, which settles those ties, yet are
    // found with the rest: one below the roof, one on a seam beside a tile, one inside another shot.
    SceneObject& below = BoxObject("below", {51, -2}, {0.4f, 0.3f}, true);
    below.SetLayer(layer);
    SceneObject& beside = BoxObject("beside", {30.5f, 1.5f}, {1, 1}, true);
    beside.SetLayer(layer);
    BoxObject("seamTop", {31.5f, 1.5f}, {1, 1}).SetLayer(layer);
    SceneObject& inner = BoxObject("inner", {60, 0}, {1, 1}, true);
    inner.SetLayer(layer);
    SceneObject& outer = BoxObject("outer", {60, 0}, {2, 2}, true);
    outer.SetLayer(layer);
    Step();
    // Confirms the setting the rest depends on: after the tick the triggers' Box2D bodies are
    // disabled, so Box2D's own ray can't meet them.
    for (const SceneObject* shot : {&below, &beside, &inner, &outer})
        ASSERT_FALSE(shot->GetComponent<Collider>()->Link().body->body->IsEnabled()) << shot->Name();
    // A new collector, since the first one still holds its normals and would add to them.
    Box2DAll box2dAgain;
    world->Box2D().RayCast(&box2dAgain, {51, 5}, {51, -5});
    EXPECT_EQ(box2dAgain.normals.size(), 2u) << "Box2D's own walk does not meet the shot";
    const auto withShot = world->RaycastAll({51, 5}, {0, -1}, 10, LayerMask::Of(layer));
    ASSERT_EQ(withShot.size(), 2u);
    EXPECT_EQ(withShot[0].normal, box2dAgain.normals[0]);
    EXPECT_EQ(withShot[1].collider->Object().Name(), "below");
    // The shot is centred at -2 and 0.3 high, so its top is at -1.85, and 5 + 1.85 = 6.85.
    EXPECT_NEAR(withShot[1].distance, 6.85f, 1e-5f);
    // On the seam the shot and the tile are met at one distance; at such a tie the solid answer
    // Box2D's walk gives stands.
    const RaycastHit onSeam = world->Raycast({31, 5}, {0, -1}, 10, LayerMask::Of(layer));
    ASSERT_TRUE(onSeam);
    EXPECT_EQ(onSeam.collider->Object().Name(), "seamTop");
    EXPECT_NEAR(onSeam.distance, 3.0f, 1e-5f);
    // At 30.7 the ray is within "beside" alone, met at 3 before the tile under it at 4.5, so a
    // shot still wins where it is strictly nearer.
    const RaycastHit intoShot = world->Raycast({30.7f, 5}, {0, -1}, 10, LayerMask::Of(layer));
    ASSERT_TRUE(intoShot);
    EXPECT_EQ(intoShot.collider->Object().Name(), "beside");
    // From inside two shots, both at distance 0: the older.
    const RaycastHit inside = world->Raycast({60, 0}, {1, 0}, 5, LayerMask::Of(layer));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->Object().Name(), "inner");
    EXPECT_EQ(inside.distance, 0.0f);
    // Both sides are sorted by id, so this checks which shots contain the point, not the order
    // they are returned in.
    EXPECT_EQ(ById(world->OverlapPointAll({60, 0}, LayerMask::Of(layer))),
              ById({inner.GetComponent<Collider>(), outer.GetComponent<Collider>()}));
}

}  // namespace
}  // namespace platform::testing
