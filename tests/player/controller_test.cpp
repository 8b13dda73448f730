/*
 * Moves a box-shaped body through small levels built in code and checks where it ends up and which
 * contacts it reports. The fixture looks up the layers, builds solids, one-way platforms and
 * slopes, and places the body by its feet. Tests mostly call Move directly with a displacement,
 * then read the collisions state and the collider's bounds. Time passes only through Step, which
 * Body calls once after setup and the drop-through tests call after each Move. Expected positions
 * are worked out from the level's geometry and the skin width.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register.h"
#include "player/controller_2d.h"
#include "player/register.h"
#include "support/engine_fixture.h"

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Rays start this far inside the box, so expected contact points on slopes are shifted by it.
constexpr float kSkin = RaycastController::skinWidth;

float TanDeg(float degrees) {
    return std::tan(degrees * platform::kDeg2Rad);
}

// Small levels built in code: solid ground ends at y = 0 unless a test says otherwise.
class ControllerTest : public platform::testing::EngineFixture {
protected:
    ControllerTest() {
        platform::RegisterPhysicsTypes(engine.Types());
        RegisterPlayerTypes(engine.Types());
        world = &platform::PhysicsWorld::Install(GetScene());
        auto& layers = engine.GetLayers();
        groundLayer = layers.NameToLayer("Ground");
        platformLayer = layers.NameToLayer("Platform");
        playerLayer = layers.NameToLayer("Player");
        // The body's own layer is in its mask: its own collider must never stop it.
        mask = layers.GetMask({"Ground", "Platform", "Player"});
    }

    // Takes two corners, since levels are easier to read that way, and converts them to centre and
    // size: {-10, -1} to {10, 0} gives centre (0, -0.5) and size (20, 1).
    SceneObject& Solid(const std::string& name, Vec2 min, Vec2 max) {
        SceneObject& o = GetScene().CreateObject(name);
        o.SetLayer(groundLayer);
        o.GetTransform().SetPosition(Vec3((min + max) * 0.5f));
        o.AddComponent<platform::BoxCollider>().SetSize(max - min);
        return o;
    }
    SceneObject& OneWay(const std::string& name, float left, float right, float top) {
        // Only the top matters to a test, so the slab is a thin 0.1. Solid puts it on the ground
        // layer first; the two lines below then make it one-way by layer and tag.
        SceneObject& o = Solid(name, {left, top - 0.1f}, {right, top});
        o.SetLayer(platformLayer);
        o.SetTag(kThroughTag);
        return o;
    }
    // A slope rising to the right from its foot at (footX, baseY), `run` wide.
    SceneObject& Slope(const std::string& name, float footX, float baseY, float degrees, float run) {
        SceneObject& o = GetScene().CreateObject(name);
        o.SetLayer(groundLayer);
        // The rise follows from run and angle: 4 wide at 30 degrees climbs 4 x 0.577 = 2.31.
        const float rise = run * TanDeg(degrees);
        o.AddComponent<platform::PolygonCollider>().SetPoints(
            {{footX, baseY}, {footX + run, baseY}, {footX + run, baseY + rise}});
        // A flat top beyond the slope's crest.
        Solid(name + " top", {footX + run, baseY}, {footX + run + 20, baseY + rise});
        return o;
    }
    // A body of `size` whose box bottom centre is at `bottom`, after its first frame.
    Controller2D& Body(Vec2 bottom, Vec2 size = {1, 2}) {
        SceneObject& o = GetScene().CreateObject("body");
        o.SetLayer(playerLayer);
        // The transform sits at the box centre, so the feet are half a height lower: bottom (0, 0)
        // with height 2 puts the object at y = 1.
        o.GetTransform().SetPosition(Vec3(bottom + Vec2{0, size.y * 0.5f}));
        o.AddComponent<platform::BoxCollider>().SetSize(size);
        auto& c = o.AddComponent<Controller2D>();
        // Set before Step, so the body's first frame already runs with the right mask.
        c.collisionMask = mask;
        Step();
        return c;
    }
    // Reads the collider rather than the transform, so checks see the edges that collisions work
    // with.
    [[nodiscard]] static Rect Box(const Controller2D& c) { return c.boxcollider->Bounds(); }
    [[nodiscard]] static Vec2 Bottom(const Controller2D& c) { return {Box(c).Center().x, Box(c).min.y}; }

    platform::PhysicsWorld* world = nullptr;
    int groundLayer = 0, platformLayer = 0, playerLayer = 0;
    platform::LayerMask mask;
};

// Compares wall gaps on both sides of the standing reach, first with no travel at all and then
// with a tiny downward move that adds the ground check.
TEST_F(ControllerTest, ABodyAtRestReportsAWallJustAheadInItsFacingDirection) {
    struct Case {
        float gap;
        bool reported;
    };
    // Standing still the rays reach 0.075 from inside the skin: 0.06 beyond the box.
    const Case cases[] = {{0.0f, true}, {0.05f, true}, {0.07f, false}};
    float x = 0;
    for (const Case& c : cases) {
        // Floors and walls stay in the scene after a case and only the body is destroyed, so each
        // case gets its own spot at x = 20, 40 and 60.
        x += 20;
        Solid("floor", {x - 5, -1}, {x + 5, 0});
        // The body is 1 wide, so its right side is at x + 0.5 and the wall stands exactly c.gap
        // beyond it.
        Solid("wall", {x + 0.5f + c.gap, 0}, {x + 1.5f + c.gap, 4});
        Controller2D& body = Body({x, 0}, {1, 2});
        body.Move({0, 0, 0});
        EXPECT_EQ(body.collisions.right, c.reported) << c.gap;
        EXPECT_FALSE(body.collisions.left);
        EXPECT_FALSE(body.collisions.below) << "no vertical rays without vertical travel";
        // The small drop is what turns on the vertical rays: the feet are already at 0, so the
        // floor is found and the wall result must not change.
        body.Move({0, -0.01f, 0});
        EXPECT_EQ(body.collisions.right, c.reported) << c.gap;
        EXPECT_TRUE(body.collisions.below);
        GetScene().Destroy(body.Object());
    }
}

TEST_F(ControllerTest, AWallStopsTheBodyShortWithoutClosingTheGap) {
    Solid("floor", {-10, -1}, {10, 0});
    SceneObject& wall = Solid("wall", {0.8f, 0}, {1.8f, 4});
    Controller2D& body = Body({0, 0});
    // The gap is 0.3 and the move 0.5. The right edge is expected to stay at 0.5, so the blocked
    // move is dropped whole, not shortened to 0.3.
    body.Move({0.5f, 0, 0});
    EXPECT_TRUE(body.collisions.right);
    EXPECT_EQ(body.collisions.ClosestHit.collider.Get(), wall.GetComponent<platform::Collider>());
    EXPECT_FLOAT_EQ(Box(body).max.x, 0.5f);
    body.Move({-0.5f, -0.01f, 0});  // walking away is free
    EXPECT_FALSE(body.collisions.left || body.collisions.right);
    EXPECT_EQ(body.collisions.faceDir, -1);
    EXPECT_FLOAT_EQ(Box(body).max.x, 0.0f);
}

TEST_F(ControllerTest, FallingBodyLandsExactlyOnTheGroundAndKeepsItsClosestHit) {
    SceneObject& floor = Solid("floor", {-10, -1}, {10, 0});
    Controller2D& body = Body({0, 0.3f});
    // The first drop of 0.2 from 0.3 ends at 0.1 in free air. The second would reach -0.1 and must
    // be cut to land at 0.
    body.Move({0, -0.2f, 0});
    EXPECT_FALSE(body.collisions.below);
    EXPECT_NEAR(Bottom(body).y, 0.1f, 1e-5f);
    body.Move({0, -0.2f, 0});
    EXPECT_TRUE(body.collisions.below);
    EXPECT_NEAR(Bottom(body).y, 0.0f, 1e-5f);
    EXPECT_EQ(body.collisions.ClosestHit.collider.Get(), floor.GetComponent<platform::Collider>());
    // A sideways move clears the ground flag, yet ClosestHit still names the floor: it keeps the
    // last hit instead of being reset with the flags.
    body.Move({0.1f, 0, 0});
    EXPECT_FALSE(body.collisions.below);
    EXPECT_EQ(body.collisions.ClosestHit.collider.Get(), floor.GetComponent<platform::Collider>());
}

TEST_F(ControllerTest, ACeilingStopsARisingBody) {
    Solid("ceiling", {-10, 3}, {10, 4});
    Controller2D& body = Body({0, 0.5f});
    // The head starts at 0.5 + 2 = 2.5. One move brings it to 2.9, still clear; the next would
    // reach 3.3 and is cut at the ceiling's 3.0.
    body.Move({0, 0.4f, 0});
    EXPECT_FALSE(body.collisions.above);
    body.Move({0, 0.4f, 0});
    EXPECT_TRUE(body.collisions.above);
    EXPECT_NEAR(Box(body).max.y, 3.0f, 1e-5f);
}

TEST_F(ControllerTest, OneWayPlatformsLetTheBodyUpAndHoldItFromAbove) {
    SceneObject& platform = OneWay("ledge", -2, 2, 3.0f);
    Controller2D& body = Body({0, 0.5f});
    // Up and through: not blocked, not even when the head starts inside the platform.
    for (int i = 0; i < 6; ++i) {
        const float before = Bottom(body).y;
        body.Move({0, 0.5f, 0});
        EXPECT_FALSE(body.collisions.above);
        EXPECT_NEAR(Bottom(body).y, before + 0.5f, 1e-5f);
    }
    ASSERT_GT(Bottom(body).y, 3.0f);
    // Sideways it never blocks either.
    body.Move({0.3f, 0, 0});
    EXPECT_FALSE(body.collisions.right);
    // Stops at the first contact so that the flags checked below come from the landing move: 3.5,
    // 3.3, 3.1, then held at 3.0 on the third drop.
    for (int i = 0; i < 5 && !body.collisions.below; ++i)
        body.Move({0, -0.2f, 0});
    EXPECT_TRUE(body.collisions.below);
    EXPECT_NEAR(Bottom(body).y, 3.0f, 1e-5f);
    EXPECT_EQ(body.collisions.ClosestHit.collider.Get(), platform.GetComponent<platform::Collider>());
}

class DropThrough : public ControllerTest {
protected:
    // A stack of one-way platforms 0.3 apart, a lone one far below, and solid ground at 0.
    DropThrough() {
        // The stack spans 0.6, which fits inside one drop window, while the catch platform 2.4
        // further down does not.
        Solid("floor", {-10, -1}, {10, 0});
        OneWay("stack top", -2, 2, 5.0f);
        OneWay("stack middle", -2, 2, 4.7f);
        OneWay("stack bottom", -2, 2, 4.4f);
        OneWay("catch", -2, 2, 2.0f);
    }
    // Ten units per second down at 60 ticks per second, with the given input each frame.
    void Fall(Controller2D& body, int frames, Vec2 input) {
        for (int i = 0; i < frames; ++i) {
            body.Move({0, -10.0f / 60.0f, 0}, input);
            // Lets game time pass with each move, which the drop window needs in order to run out.
            Step();
        }
    }
};

TEST_F(DropThrough, HoldingDownOnceDropsThroughTheStackReachedWithinTheWindow) {
    Controller2D& body = Body({0, 5.0f});
    // One frame with no input settles the body on the top platform, so the drop starts from a real
    // standing state.
    Fall(body, 1, {0, 0});
    ASSERT_TRUE(body.collisions.below);
    ASSERT_NEAR(Bottom(body).y, 5.0f, 1e-5f);

    Fall(body, 1, {0, -1});
    EXPECT_TRUE(body.collisions.fallingThroughPlatform);
    // At 1/6 unit per frame, 0.1 s is about 6 frames or 1 unit, enough to clear 4.4 but not to
    // reach 2.0. Forty frames leave ample time to land there.
    Fall(body, 40, {0, 0});  // down released: the window lasts 0.1 s
    EXPECT_FALSE(body.collisions.fallingThroughPlatform);
    EXPECT_TRUE(body.collisions.below);
    EXPECT_NEAR(Bottom(body).y, 2.0f, 1e-5f);
    EXPECT_EQ(body.collisions.ClosestHit.collider->Object().Name(), "catch");
}

TEST_F(DropThrough, HoldingDownPassesEveryOneWayPlatformButNotSolidGround) {
    Controller2D& body = Body({0, 5.0f});
    // Sixty frames could cover 10 units, twice the height, so only the solid floor can be what
    // ends the fall.
    Fall(body, 60, {0, -1});
    EXPECT_TRUE(body.collisions.below);
    EXPECT_NEAR(Bottom(body).y, 0.0f, 1e-5f);
    EXPECT_EQ(body.collisions.ClosestHit.collider->Object().Name(), "floor");
}

TEST_F(ControllerTest, WalkingOntoA30DegreeSlopeReachesTheFootThenClimbs) {
    Solid("floor", {-10, -1}, {2, 0});
    Slope("slope", 2, 0, 30, 4);
    Controller2D& body = Body({1.3f, 0}, {1, 2});
    const float rightBefore = Box(body).max.x;
    const float dx = 0.5f;
    body.Move({dx, 0, 0});
    // The bottom ray, a skin above the feet, meets the slope a skin up its face.
    const float toFoot = (2 + kSkin / TanDeg(30)) - (rightBefore - kSkin) - kSkin;
    // What is left of the move is spent along the slope's face, so it adds rest x cos 30 sideways
    // and rest x sin 30 upward, not its full length sideways.
    const float rest = dx - toFoot;
    ASSERT_GT(toFoot, 0.0f);
    ASSERT_GT(rest, 0.0f);
    EXPECT_TRUE(body.collisions.climbingSlope);
    EXPECT_TRUE(body.collisions.below);
    EXPECT_NEAR(body.collisions.slopeAngle, 30.0f, 1e-3f);
    EXPECT_NEAR(Box(body).max.x - rightBefore, toFoot + rest * std::cos(30 * platform::kDeg2Rad), 1e-4f);
    EXPECT_NEAR(Bottom(body).y, rest * std::sin(30 * platform::kDeg2Rad), 1e-4f);
}

TEST_F(ControllerTest, SlopesUpTo80DegreesAreClimbedAndSteeperOnesAreWalls) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{30, true}, {45, true}, {85, false}};
    float x = 0;
    for (const Case& c : cases) {
        // A slope with its flat top reaches 25 units right of x, so 100 apart keeps the cases from
        // touching.
        x += 100;
        Solid("floor", {x - 10, -1}, {x + 2, 0});
        Slope("slope", x + 2, 0, c.degrees, 3);
        Controller2D& body = Body({x, 0}, {1, 2});
        // Sixty moves of 0.05 make 3 units: the first 1.5 bring the front edge to the foot, and
        // the rest goes into the climb or against the wall.
        for (int i = 0; i < 60; ++i) {
            body.Move({0.05f, -0.05f, 0});
            // Half a unit past the foot the front is surely on the slope; from there, losing
            // ground contact for even one frame is a failure. The 85 degree case is not expected
            // to get this far.
            if (Box(body).max.x > x + 2.5f) {
                EXPECT_TRUE(body.collisions.below) << c.degrees << " frame " << i;
                EXPECT_TRUE(body.collisions.climbingSlope) << c.degrees << " frame " << i;
            }
        }
        if (c.climbs) {
            // The front foot rides the slope a skin off its face.
            const float expected = (Box(body).max.x - kSkin - (x + 2)) * TanDeg(c.degrees) - kSkin;
            EXPECT_NEAR(Bottom(body).y, expected, 0.02f) << c.degrees;
            EXPECT_GT(Bottom(body).y, 0.5f) << c.degrees;
        } else {
            EXPECT_TRUE(body.collisions.right) << c.degrees;
            EXPECT_NEAR(Bottom(body).y, 0.0f, 1e-5f) << c.degrees;
            // A slope too steep to climb must hold the front edge at or before its foot, with the
            // feet still on the floor.
            EXPECT_LE(Box(body).max.x, x + 2.0f) << c.degrees;
        }
        GetScene().Destroy(body.Object());
    }
}

TEST_F(ControllerTest, WalkingDownASlopeFollowsIt) {
    Solid("floor", {-10, -1}, {2, 0});
    Slope("slope", 2, 0, 30, 4);
    // The crest is at x = 6 and the box spans 6.1 to 7.1, so the body starts wholly on the flat
    // top, 0.05 above it.
    Controller2D& body = Body({6.6f, 4 * TanDeg(30) + 0.05f}, {1, 2});
    body.Move({0, -0.1f, 0});  // settle beyond the crest
    ASSERT_TRUE(body.collisions.below);
    // The right edge needs 1.1 units, about 22 of the 30 moves, to pass the crest; the remaining
    // moves are the descent itself. Contact is asserted in every frame, so a hop at the crest
    // fails too.
    for (int i = 0; i < 30; ++i) {
        body.Move({-0.05f, -0.01f, 0});
        ASSERT_TRUE(body.collisions.below) << i;
    }
    EXPECT_TRUE(body.collisions.descendingSlope);
    // The back foot follows the surface.
    const float surface = (Box(body).max.x - kSkin - 2) * TanDeg(30);
    EXPECT_NEAR(Bottom(body).y, surface, 0.03f);
}

TEST_F(ControllerTest, AJumpFromASlopeIsNotFlattened) {
    Solid("floor", {-10, -1}, {2, 0});
    Slope("slope", 2, 0, 30, 6);
    Controller2D& body = Body({1.3f, 0}, {1, 2});
    // The front edge is 0.2 from the foot, so about 4 moves reach it and the others leave the body
    // in the middle of a climb.
    for (int i = 0; i < 20; ++i)
        body.Move({0.05f, -0.05f, 0});
    ASSERT_TRUE(body.collisions.climbingSlope);
    const float before = Bottom(body).y;
    // Climbing with 0.05 sideways would lift the body by only 0.05 x sin 30 = 0.025, so the much
    // larger upward travel must win and end the climb.
    body.Move({0.05f, 0.4f, 0});
    EXPECT_NEAR(Bottom(body).y, before + 0.4f, 1e-5f);
    EXPECT_FALSE(body.collisions.climbingSlope);
    EXPECT_FALSE(body.collisions.below);
}

TEST_F(ControllerTest, StandingOnAPlatformAlwaysEndsTheMoveStanding) {
    Solid("wall", {3, -5}, {4, 5});
    struct Case {
        const char* name;
        Vec3 displacement;
        bool handlePhysic;
    };
    const Case cases[] = {
        {"in mid-air, rising", {0, 0.3f, 0}, true},
        {"in mid-air, sideways", {0.2f, 0, 0}, true},
        {"into a wall", {5, 0, 0}, true},
        {"without collisions", {0, -0.2f, 0}, false},
    };
    for (const Case& c : cases) {
        // There is no ground near y = 10, so the below flag can come only from the second argument
        // of Move, and it must be set even with HandlePhysic off.
        Controller2D& body = Body({0, 10});
        body.HandlePhysic = c.handlePhysic;
        body.Move(c.displacement, true);
        EXPECT_TRUE(body.collisions.below) << c.name;
        GetScene().Destroy(body.Object());
    }
}

TEST_F(ControllerTest, WithoutPhysicsTheBodyPassesWallsAndFloors) {
    Solid("floor", {-10, -1}, {10, 0});
    Solid("wall", {0.6f, 0}, {1.6f, 4});
    Controller2D& body = Body({0, 0});
    body.HandlePhysic = false;
    // The right edge goes from 0.5 to 2.5, straight across the wall at 0.6 to 1.6, without a
    // contact.
    body.Move({2, 0, 0});
    EXPECT_FALSE(body.collisions.right);
    EXPECT_FLOAT_EQ(Box(body).max.x, 2.5f);
    body.Move({0, -1, 0});
    EXPECT_FALSE(body.collisions.below);
    EXPECT_NEAR(Bottom(body).y, -1.0f, 1e-5f);
    body.HandlePhysic = true;  // a respawn switches it back on
    // Puts the box at 1.7 to 2.7, just right of the wall with a gap of 0.1, so a move of 0.5 to
    // the left must now hit.
    body.GetTransform().SetPosition({2.2f, 1, 0});
    body.Move({-0.5f, 0, 0});
    EXPECT_TRUE(body.collisions.left);
}

TEST_F(ControllerTest, TheLedgeProbeLooksAheadOfTheFrontFoot) {
    Solid("ledge", {-10, -1}, {2, 0});
    Controller2D& body = Body({1.3f, 0}, {1, 2});
    // True probes on the side the body faces. The front foot is at 1.8, still over the ledge that
    // ends at 2; after the move it is at 2.3, while the back foot at 1.3 keeps its ground.
    EXPECT_TRUE(body.isGrounedAhead(true));
    body.Move({0.5f, 0, 0});  // the front foot now hangs over the edge
    EXPECT_FALSE(body.isGrounedAhead(true));
    EXPECT_TRUE(body.isGrounedAhead(false));
}

}  // namespace
