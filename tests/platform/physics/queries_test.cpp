/*
 * Checks what rays, shape casts and overlap queries find in a PhysicsWorld, and at which distance,
 * point and normal. Each test places a few colliders at round coordinates so that the expected
 * numbers can be worked out by hand, then queries the world, often without running a step first.
 * That matters because moved, disabled or destroyed colliders must show their new state to the
 * very next query. List queries are compared by object name and in order, so the sorting of the
 * results is tested along with their content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "physics_fixture.h"

namespace platform::testing {
namespace {

class Queries : public PhysicsFixture {};

// Keeps the order of the hits, so comparing names also checks the sorting. Each hit must have a
// collider.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits)
        out.push_back(h.collider->Object().Name());
    return out;
}

// The same for overlap results; the pointers must not be null.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders)
        out.push_back(c->Object().Name());
    return out;
}

TEST_F(Queries, AllHitsComeNearestFirstOncePerColliderTriggersIncluded) {
    BoxObject("far", {9, 0}, {1, 1});
    BoxObject("trigger", {6, 0}, {1, 1}, true);
    BoxObject("near", {3, 0}, {1, 1});
    // A U-shaped polygon: the ray crosses both arms and the seams between its convex pieces.
    SceneObject& cup = Object("cup", {12, 0});
    cup.AddComponent<PolygonCollider>().SetPoints(
        {{0, -1}, {3, -1}, {3, 1}, {2, 1}, {2, -0.5f}, {1, -0.5f}, {1, 1}, {0, 1}});

    const auto hits = world->RaycastAll({0, 0}, {1, 0}, 20, kAll);
    // The boxes were created far, trigger, near, so this order can't come from creation. The cup
    // appears once although the ray enters it at x 12 and again at x 14.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "trigger", "far", "cup"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_FLOAT_EQ(hits[1].distance, 5.5f);
    EXPECT_FLOAT_EQ(hits[3].distance, 12.0f);
    // The fraction is the distance over the ray's full length: 2.5 / 20 = 0.125.
    EXPECT_FLOAT_EQ(hits[0].fraction, 2.5f / 20.0f);
    EXPECT_EQ(hits[0].point, (Vec2{2.5f, 0}));
    EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));

    const RaycastHit first = world->Raycast({0, 0}, {2, 0}, 20, kAll);  // direction need not be unit
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->Object().Name(), "near");
    // The nearest face is at x 2.5, so a ray of length 2.4 ends just short of it.
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 2.4f, kAll));
}

TEST_F(Queries, QueriesThatStartInsideAColliderReportItAtDistanceZero) {
    BoxObject("room", {0, 0}, {4, 4});
    BoxObject("wall", {5, 0}, {1, 4});
    // Inside the room, which spans -2 to 2 on both axes, and off its centre, so a hit point equal
    // to the origin can't be mistaken for the centre.
    const Vec2 origin{0.5f, 0.25f};

    const RaycastHit ray = world->Raycast(origin, {1, 0}, 10, kAll);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->Object().Name(), "room");
    EXPECT_EQ(ray.distance, 0.0f);
    EXPECT_EQ(ray.point, origin);
    // The ray starts past the surface, so there is no face to take a normal from; the result
    // points back against the ray's direction.
    EXPECT_EQ(ray.normal, (Vec2{-1, 0}));

    const auto all = world->RaycastAll(origin, {1, 0}, 10, kAll);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"room", "wall"}));
    ASSERT_EQ(all.size(), 2u);
    // The wall's near face is at x 4.5 and the ray starts at x 0.5. Starting inside the room does
    // not hide what lies behind it.
    EXPECT_FLOAT_EQ(all[1].distance, 4.0f);

    const RaycastHit line = world->Linecast(origin, {7, 0.25f}, kAll);
    EXPECT_EQ(line.distance, 0.0f);
    EXPECT_EQ(line.collider->Object().Name(), "room");

    const RaycastHit circle = world->CircleCast(origin, 0.1f, {1, 0}, 10, kAll);
    EXPECT_EQ(circle.distance, 0.0f);
    EXPECT_EQ(circle.collider->Object().Name(), "room");
    const RaycastHit box = world->BoxCast(origin, {0.2f, 0.2f}, 0, {1, 0}, 10, kAll);
    EXPECT_EQ(box.distance, 0.0f);
    EXPECT_EQ(box.collider->Object().Name(), "room");
    // A ray of length 0 still reports the collider around its origin.
    const RaycastHit still = world->Raycast(origin, {1, 0}, 0, kAll);
    EXPECT_EQ(still.collider->Object().Name(), "room");
}

TEST_F(Queries, RaysFromInsideABodyCanLeaveAllItsOwnCollidersOut) {
    SceneObject& hero = BoxObject("hero", {0, 0}, {1, 2});
    auto& feet = hero.AddComponent<CircleCollider>();
    feet.offset = {0, -1};
    feet.SetRadius(0.3f);
    BoxObject("wall", {3, 0}, {1, 4});
    BoxObject("floor", {0, -3}, {8, 1});
    // A child object with its own collider at the hero's centre. Leaving out the hero's colliders
    // must not leave out this one.
    SceneObject& sword = GetScene().CreateObject("sword", &hero);
    Box(sword, {0.2f, 1});
    Collider& box = *hero.GetComponent<BoxCollider>();
    struct Case {
        const char* name;
        bool boxInWorld;
        Vec2 origin;
        Vec2 direction;
        std::vector<std::string> hits;
    };
    // In the third case the origin lies inside the feet circle, which reaches from y -1.3 to -0.7,
    // and below the sword, which ends at -0.5. The floor is then the one possible hit, provided
    // the feet are left out although the box naming their object is disabled.
    const Case cases[] = {
        {"sideways", true, {0.05f, 0.2f}, {1, 0}, {"sword", "wall"}},
        {"down through the feet", true, {0, 0}, {0, -1}, {"sword", "floor"}},
        {"its box out of the world, the feet still left out", false, {0, -0.9f}, {0, -1}, {"floor"}},
        {"from a point, length zero", true, {0, 0}, {}, {"sword"}},
    };
    for (const Case& c : cases) {
        // Set for every case, since the third one takes the box out of the world and the fourth
        // needs it back.
        box.SetEnabled(c.boxInWorld);
        std::vector<RaycastHit> hits;
        // The box argument stands for its whole object: the feet are skipped as well, not just the
        // box itself.
        world->RaycastAll(c.origin, c.direction, 10, kAll, box, hits);
        EXPECT_EQ(Names(hits), c.hits) << c.name;
    }
}

TEST_F(Queries, LayerMasksSelectWhatIsHit) {
    Layers& layers = engine.GetLayers();
    SceneObject& ground = BoxObject("ground", {2, 0}, {1, 1});
    ground.SetLayer(layers.NameToLayer("Ground"));
    SceneObject& platform = BoxObject("platform", {4, 0}, {1, 1});
    platform.SetLayer(layers.NameToLayer("Platform"));
    // The closest box to the ray's origin, so it would come first in any result that let its layer
    // through. The default raycast layers leave it out, and kAll includes it.
    SceneObject& ignored = BoxObject("ignored", {1, 0}, {1, 1});
    ignored.SetLayer(layers.NameToLayer("IgnoreRaycast"));
    struct Case {
        LayerMask mask;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {layers.GetMask({"Ground"}), {"ground"}},
        {layers.GetMask({"Platform"}), {"platform"}},
        {layers.GetMask({"Ground", "Platform"}), {"ground", "platform"}},
        {layers.GetMask({"Enemies"}), {}},
        {world->DefaultRaycastLayers(), {"ground", "platform"}},
        {kAll, {"ignored", "ground", "platform"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(world->RaycastAll({0, 0}, {1, 0}, 10, c.mask)), c.hits) << c.mask.value;
        // The query box covers x 0 to 5 and so touches all three objects; the mask alone decides
        // how many are found. Comparing just the count leaves the order open.
        EXPECT_EQ(Names(world->OverlapBoxAll({2.5f, 0}, {5, 1}, 0, c.mask)).size(), c.hits.size())
            << c.mask.value;
    }
}

TEST_F(Queries, ShapesAreExactWithoutMarginOrSkin) {
    SceneObject& crate = BoxObject("crate", {1, 2}, {2, 1});
    // Centre (1, 2) and size 2 by 1 give x from 0 to 2 and y from 1.5 to 2.5.
    const Rect bounds = crate.GetComponent<Collider>()->Bounds();
    EXPECT_EQ(bounds.min, (Vec2{0, 1.5f}));
    EXPECT_EQ(bounds.max, (Vec2{2, 2.5f}));

    // Box2D pads polygons by 0.01 and grows broad-phase boxes by 0.1: neither may show.
    EXPECT_FALSE(world->Raycast({-1, 2.505f}, {1, 0}, 5, kAll));
    // The two rays pass 0.005 above and 0.005 below the top edge at 2.5. The upper one would hit
    // if the 0.01 padding counted.
    EXPECT_TRUE(world->Raycast({-1, 2.495f}, {1, 0}, 5, kAll));
    // The query box's lower edge is at 2.506, which leaves a gap of 0.006, smaller than the
    // padding.
    EXPECT_EQ(world->OverlapBox({1, 2.5f + 0.006f + 0.5f}, {1, 1}, 0, kAll), nullptr);
    EXPECT_NE(world->OverlapBox({1, 3.0f}, {1, 1}, 0, kAll), nullptr);  // touching counts
    // The circle reaches left to x 2.01, and the crate ends at x 2.
    EXPECT_EQ(world->OverlapCircle({3.01f, 2}, 1.0f, kAll), nullptr);
    EXPECT_EQ(world->OverlapPoint({2.001f, 2}, kAll), nullptr);
    EXPECT_NE(world->OverlapPoint({1.999f, 2}, kAll), nullptr);

    // A turned box's bounds hold its corners exactly.
    crate.GetTransform().SetEulerAngles({0, 0, 90});
    // After a quarter turn about its centre the crate is 1 wide and 2 high, so x runs from 0.5 to
    // 1.5 and y from 1 to 3.
    const Rect turned = crate.GetComponent<Collider>()->Bounds();
    EXPECT_NEAR(turned.min.x, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.max.y, 3.0f, 1e-5f);
    EXPECT_TRUE(world->Raycast({1, 5}, {0, -1}, 5, kAll));
    EXPECT_NEAR(world->Raycast({1, 5}, {0, -1}, 5, kAll).distance, 2.0f, 1e-5f);
}

TEST_F(Queries, DestroyedDeactivatedAndDisabledCollidersDropOutAtOnce) {
    SceneObject& a = BoxObject("a", {2, 0}, {1, 1});
    SceneObject& b = BoxObject("b", {4, 0}, {1, 1});
    SceneObject& c = BoxObject("c", {6, 0}, {1, 1});
    ASSERT_EQ(world->RaycastAll({0, 0}, {1, 0}, 10, kAll).size(), 3u);
    GetScene().Destroy(a);
    b.SetActive(false);
    c.GetComponent<Collider>()->SetEnabled(false);
    // All three ways of leaving take effect before any Step, so game code never hits an object it
    // has just destroyed or switched off in the same tick.
    EXPECT_TRUE(world->RaycastAll({0, 0}, {1, 0}, 10, kAll).empty());
    EXPECT_FALSE(world->Raycast({0, 0}, {1, 0}, 10, kAll));
    EXPECT_TRUE(world->OverlapBoxAll({4, 0}, {8, 2}, 0, kAll).empty());
    EXPECT_EQ(world->OverlapPoint({2, 0}, kAll), nullptr);
    Step();
    b.SetActive(true);
    // Reactivating b brings its collider back at once, while a stays destroyed and c stays
    // disabled.
    EXPECT_EQ(Names(world->RaycastAll({0, 0}, {1, 0}, 10, kAll)), (std::vector<std::string>{"b"}));
}

TEST_F(Queries, QueriesSeeTransformsMovedByCodeBeforeAnyStep) {
    SceneObject& coin = BoxObject("coin", {2, 0}, {1, 1}, true);
    SceneObject& cart = Object("cart", {0, 5});
    // The collider sits on the child and the parent is what moves, so the change has to reach
    // colliders further down the hierarchy.
    SceneObject& arrow = GetScene().CreateObject("arrow", &cart);
    Box(arrow, {0.5f, 0.5f});
    SceneObject& lift = BoxObject("lift", {0, 10}, {2, 0.5f});
    Body(lift, BodyType::Kinematic);
    ASSERT_TRUE(world->Raycast({2, -5}, {0, 1}, 10, kAll));

    coin.GetTransform().SetPosition({3, 0, 0});
    cart.GetTransform().SetPosition({7, 5, 0});
    lift.GetTransform().SetPosition({-4, 10, 0});
    // The coin now covers x 2.5 to 3.5, so the ray at x 2 passes it. A hit here would mean the
    // query used the old place.
    EXPECT_FALSE(world->Raycast({2, -5}, {0, 1}, 10, kAll));
    EXPECT_EQ(world->OverlapPoint({3, 0}, kAll), coin.GetComponent<Collider>());
    EXPECT_EQ(world->OverlapPoint({7, 5}, kAll), arrow.GetComponent<Collider>());
    EXPECT_EQ(world->OverlapPoint({-4, 10}, kAll), lift.GetComponent<Collider>());
    EXPECT_EQ(world->OverlapPoint({0, 10}, kAll), nullptr);

    // Scaling rebuilds the shape.
    coin.GetTransform().SetLocalScale({4, 1, 1});
    // Four times as wide around x 3, the coin reaches from 1 to 5; before scaling it ended at 3.5.
    EXPECT_EQ(world->OverlapPoint({4.9f, 0}, kAll), coin.GetComponent<Collider>());
}

TEST_F(Queries, YawAndNegativeScaleMirrorOffsetsAndShapes) {
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 scale;
    };
    const Case cases[] = {{"yaw 180", {0, 180, 0}, {1, 1, 1}}, {"scale -1", {0, 0, 0}, {-1, 1, 1}}};
    for (const Case& c : cases) {
        SceneObject& o = Object(c.name, {10, 0});
        o.GetTransform().SetEulerAngles(c.euler);
        o.GetTransform().SetLocalScale(c.scale);
        auto& box = o.AddComponent<BoxCollider>();
        box.offset = {2, 0};
        box.SetSize({1, 1});
        auto& wedge = o.AddComponent<PolygonCollider>();
        // Mirrored about x 10, the corners land at (10, 3), (9, 3) and (10, 4). Mirroring also
        // reverses the order in which the points run round the shape.
        wedge.SetPoints({{0, 3}, {1, 3}, {0, 4}});  // right angle at its own left
        EXPECT_NEAR(box.Bounds().Center().x, 8.0f, 1e-5f) << c.name;
        EXPECT_EQ(world->OverlapPoint({8, 0}, kAll), &box) << c.name;
        EXPECT_EQ(world->OverlapPoint({12, 0}, kAll), nullptr) << c.name;
        // This point is at local (0.8, 0.1) from the wedge's right angle once mirrored, just
        // inside the slanted edge because 0.8 + 0.1 is below 1. The next check uses its
        // reflection, which would be inside an unmirrored wedge.
        EXPECT_EQ(world->OverlapPoint({9.2f, 3.1f}, kAll), &wedge) << c.name;
        EXPECT_EQ(world->OverlapPoint({10.8f, 3.1f}, kAll), nullptr) << c.name;
        // The next case uses the same place, where this object's colliders would otherwise answer
        // its queries too.
        GetScene().Destroy(o);
    }
}

// A flip that leaves the x axis as it was (upside down) turns no body, yet mirrors the shapes;
// moves after it keep them mirrored until the flip is undone.
TEST_F(Queries, FlippingUpsideDownAfterTheShapesAreBuiltMirrorsThem) {
    SceneObject& o = Object("flag", {10, 0});
    auto& wedge = o.AddComponent<PolygonCollider>();
    wedge.SetPoints({{0, 1}, {1, 1}, {0, 2}});
    // Runs before the first flip so that the flips act on shapes already in the world rather than
    // on ones still to be made.
    Step();
    struct Stage {
        Vec3 scale;
        Vec3 position;
        Vec2 inside;
        Vec2 outside;
    };
    // Each inside point is the same local spot, (0.2, 1.1), carried through the scale and
    // position. In the third stage, for example, y is 0.5 - 1.1 = -0.6. The outside point is where
    // that spot would be with the opposite flip.
    const Stage stages[] = {
        {{1, 1, 1}, {10, 0, 0}, {10.2f, 1.1f}, {10.2f, -1.1f}},
        {{1, -1, 1}, {10, 0, 0}, {10.2f, -1.1f}, {10.2f, 1.1f}},
        {{1, -1, 1}, {12, 0.5f, 0}, {12.2f, -0.6f}, {12.2f, 1.6f}},
        {{1, 1, 1}, {12, 0.5f, 0}, {12.2f, 1.6f}, {12.2f, -0.6f}},
    };
    for (const Stage& stage : stages) {
        o.GetTransform().SetLocalScale(stage.scale);
        o.GetTransform().SetPosition(stage.position);
        const std::string where =
            "scale y " + std::to_string(stage.scale.y) + " at x " + std::to_string(stage.position.x);
        EXPECT_EQ(world->OverlapPoint(stage.inside, kAll), &wedge) << where;
        EXPECT_EQ(world->OverlapPoint(stage.outside, kAll), nullptr) << where;
        // Comes after the checks, so each stage is queried before a step has seen its change, and
        // the next stage starts from a world that has stepped.
        Step();
    }
}

TEST_F(Queries, ShapeCastsStopAtTheFirstContact) {
    BoxObject("wall", {5, 0}, {1, 4});
    BoxObject("post", {8, 0}, {1, 4});
    const RaycastHit circle = world->CircleCast({0, 0}, 0.5f, {1, 0}, 10, kAll);
    ASSERT_TRUE(circle);
    // The distance is how far the centre travels: the wall's face at 4.5 less the radius 0.5. The
    // hit point lies on the face itself.
    EXPECT_NEAR(circle.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(circle.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(circle.normal.x, -1.0f, 1e-4f);
    // The box covers y 1.4 to 2.4 and the wall ends at y 2, so just part of its front edge meets
    // the wall. A ray cast from the centre would not test that overlap.
    const RaycastHit box = world->BoxCast({0, 1.9f}, {1, 1}, 0, {1, 0}, 10, kAll);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box.distance, 4.0f, 1e-4f);
    const RaycastHit turned = world->BoxCast({0, 0}, {1, 1}, 45, {1, 0}, 10, kAll);
    // Turned by 45 degrees, the unit box leads with a corner, half a diagonal or about 0.707 ahead
    // of its centre, so it stops after about 3.793.
    EXPECT_NEAR(turned.distance, 4.5f - std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(Names(world->CircleCastAll({0, 0}, 0.5f, {1, 0}, 10, kAll)),
              (std::vector<std::string>{"wall", "post"}));
    // Contact needs a travel of 4, so 3.9 is too short.
    EXPECT_FALSE(world->CircleCast({0, 0}, 0.5f, {1, 0}, 3.9f, kAll));
    EXPECT_FALSE(world->CircleCast({0, 0}, 0.5f, {-1, 0}, 10, kAll));
    EXPECT_FALSE(world->CircleCast({0, 3}, 0.5f, {1, 0}, 10, kAll));  // passes above
}

TEST_F(Queries, OverlapsOfLengthZeroCastsComeNearestTheCentreFirst) {
    BoxObject("left", {-2, 0}, {1, 1});
    BoxObject("right", {1.2f, 0}, {1, 1});
    BoxObject("middle", {0, 1}, {1, 1});
    // The nearest points are 0.5, 0.7 and 1.5 from the centre. The boxes were created in another
    // order, so the result must have been sorted.
    EXPECT_EQ(Names(world->OverlapCircleAll({0, 0}, 2.0f, kAll)),
              (std::vector<std::string>{"middle", "right", "left"}));
    // With no direction and no length the cast acts as an overlap test, and it must give the same
    // order as OverlapCircleAll.
    const auto hits = world->CircleCastAll({0, 0}, 2.0f, {}, 0, kAll);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"middle", "right", "left"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].point.x, 0.7f, 1e-5f);  // the right box's nearest point to the centre
    EXPECT_EQ(world->OverlapCircle({0, 0}, 2.0f, kAll)->Object().Name(), "middle");
}

TEST_F(Queries, AnUnlimitedRayReachesFarColliders) {
    BoxObject("deep", {0, -900}, {2, 1});
    const RaycastHit hit = world->Raycast({0, 0}, {0, -1}, std::numeric_limits<float>::infinity(), kAll);
    ASSERT_TRUE(hit);
    // The box's top face is at y -899.5. An infinite length must not turn the distance into
    // infinity or NaN.
    EXPECT_NEAR(hit.distance, 899.5f, 1e-3f);
    // A finite distance over an infinite length is 0, so the fraction says nothing about how far
    // away the hit was; use the distance instead.
    EXPECT_EQ(hit.fraction, 0.0f);
}

TEST_F(Queries, BadShapesAreReportedAndDoNotCollide) {
    SceneObject& o = Object("bow tie", {0, 0});
    // The edges (0, 0) to (1, 1) and (1, 0) to (0, 1) cross at (0.5, 0.5), so these points do not
    // bound a simple polygon.
    o.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    SceneObject& flat = Object("flat", {3, 0});
    flat.AddComponent<BoxCollider>().SetSize({1, 0});
    EXPECT_TRUE(Logged().Contains(
        "PolygonCollider on \"bow tie\" has edges that cross or touch; it does not collide"));
    EXPECT_TRUE(Logged().Contains("BoxCollider on \"flat\" has a part too thin to collide"));
    // The ray runs through the point where the bow tie's edges cross and finds nothing, so a
    // refused shape adds no partial collider.
    EXPECT_TRUE(world->RaycastAll({-1, 0.5f}, {1, 0}, 10, kAll).empty());
}

}  // namespace
}  // namespace platform::testing
