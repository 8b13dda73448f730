/*
 * Checks how moving platforms follow their waypoints and what they do to a hero who rides them or
 * stands in their way. Waypoints are offsets from the place where the platform is created, and its
 * speed, waits and switches are set before the scene is stepped. Most tests then compare positions
 * tick by tick. The ray test instead calls UpdateRaycastOrigins and CalculatePassengerMovement by
 * hand and reads the resulting passengerMovement plan.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/platform_controller.h"
#include "level_objects_fixture.h"

namespace level_testing {
namespace {

using platform::Vec2;
using platform::Vec3;

class PlatformTest : public LevelObjects {};

// The waypoint the platform rests on, as a letter, or '-' between waypoints.
char RestingOn(float x) {
    // Waypoints lie 2 units apart, so x 0 gives A, 2 gives B and 4 gives C, while 1.0 gives '-'.
    // Only the place is tested: a platform passing through x 2 also yields B, so the caller has to
    // check that it stands still.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(x - 2.0f * static_cast<float>(i)) < 1e-4f) return static_cast<char>('A' + i);
    }
    return '-';
}

TEST_F(PlatformTest, PathsPingPongRingOrStopAtTheEnd) {
    struct Case {
        bool isLoop;
        bool cyclic;
        std::string visits;
        bool finished;
    };
    const Case cases[] = {
        {true, false, "ABCBABCB", false},
        {true, true, "ABCABCAB", false},
        {false, false, "ABC", true},
    };
    for (const Case& c : cases) {
        PlatformControllerNEW& p = MovingPlatform({0, 10}, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
        p.isLoop = c.isLoop;
        p.cyclic = c.cyclic;
        p.speed = 4.0f;  // 0.5 s per 2-unit segment; the ring's way home is 4 units
        p.waitTime = 0.25f;
        std::string visits;
        int reversals = 0;
        bool reversed = p.isReverseMoving;
        int stillTicks = 0;
        float last = 0.0f;
        // Eight visits take roughly 5.5 s on the ping-pong path and 6.5 s on the ring, both inside
        // the 7 s cap. The one-way path stops at three letters and so uses up the whole cap, which
        // gives it time to move on if it wrongly would.
        for (int tick = 0; tick < 60 * 7 && visits.size() < c.visits.size() + 2; ++tick) {
            Step();
            const float x = At(p).x;
            const char on = RestingOn(x);
            // Exact equality is intended, since a waiting platform keeps its x unchanged. Because
            // last starts at 0, the x of A, the first wait is noticed from the first tick.
            stillTicks = x == last ? stillTicks + 1 : 0;
            // A letter is added when the platform is both on a waypoint and still, and once per
            // stay, because the last letter must differ.
            if (on != '-' && stillTicks > 0 && (visits.empty() || visits.back() != on)) visits += on;
            last = x;
            if (p.isReverseMoving != reversed) ++reversals;
            reversed = p.isReverseMoving;
        }
        // The loop may collect up to two letters more than expected, so only the expected length
        // is compared.
        EXPECT_EQ(visits.substr(0, c.visits.size()), c.visits) << c.isLoop << c.cyclic;
        EXPECT_EQ(p.isFinishedWays, c.finished);
        // A path that has run out switches its own component off; a looping one has to stay
        // enabled.
        EXPECT_EQ(p.Enabled(), !c.finished);
        if (c.isLoop && !c.cyclic) {
            EXPECT_GE(reversals, 2) << "turns back at C and again at A";
        }
        if (c.cyclic) {
            EXPECT_EQ(reversals, 0);
        }
        GetScene().Destroy(p.Object());
        Step();
    }
}

TEST_F(PlatformTest, EachWaypointHoldsThePlatformForTheWaitTime) {
    PlatformControllerNEW& p = MovingPlatform({0, 10}, {{0, 0, 0}, {2, 0, 0}});
    p.speed = 2.0f;
    p.waitTime = 0.5f;
    Step(2);  // first frame, then the start
    int still = 0;
    while (At(p).x == 0.0f && still < 200) {
        Step();
        ++still;
    }
    EXPECT_NEAR(still * kDt, 0.5f, 1.5f * kDt) << "the first wait at A";
    while (At(p).x < 2.0f)
        Step();
    int atB = 0;
    // Arrival has to land on exactly 2.0, as the comparison has no tolerance. The 0.5 s wait then
    // shows as about 30 equal ticks.
    while (At(p).x == 2.0f && atB < 200) {
        Step();
        ++atB;
    }
    EXPECT_NEAR(atB * kDt, 0.5f, 1.5f * kDt);
}

TEST_F(PlatformTest, EasingZeroIsConstantSpeedAndTwoStartsAndEndsSlowly) {
    PlatformControllerNEW& probe = MovingPlatform({0, 10}, {{0, 0, 0}, {1, 0, 0}});
    probe.easeAmount = 2.0f;
    // The curve is symmetric about its middle, so easing leaves the half-way point where it is.
    EXPECT_FLOAT_EQ(probe.Ease(0.5f), 0.5f);
    EXPECT_NEAR(probe.Ease(0.25f), 1.0f / 28.0f, 1e-6f);  // x^3 / (x^3 + (1 - x)^3)
    GetScene().Destroy(probe.Object());

    for (float ease : {0.0f, 2.0f}) {
        PlatformControllerNEW& p = MovingPlatform({0, 10}, {{0, 0, 0}, {6, 0, 0}});
        p.easeAmount = ease;
        p.speed = 3.0f;
        p.waitTime = 0.0f;
        Step(3);
        std::vector<float> steps;
        float last = At(p).x;
        // 6 units at 3 units/s take 2 s, or 120 ticks. With 119 samples, index 59 falls about
        // half-way and index 116 close to the far end, before the platform turns back.
        while (steps.size() < 119) {
            Step();
            steps.push_back(At(p).x - last);
            last = At(p).x;
        }
        const float middle = steps[59];
        if (ease == 0.0f) {
            EXPECT_NEAR(steps[1], middle, 1e-4f);
            EXPECT_NEAR(middle, 3.0f * kDt, 1e-4f);
        } else {
            EXPECT_LT(steps[1], middle * 0.05f);
            EXPECT_LT(steps[116], middle * 0.05f);
            // The eased curve is three times as steep as the mean at its middle, so the step there
            // is near 0.15 units against a mean of 0.05.
            EXPECT_GT(middle, 3.0f * kDt) << "faster than the mean in the middle";
        }
        GetScene().Destroy(p.Object());
        Step();
    }
}

// The hero stands on the platform with no input while it travels, turns and comes back.
TEST_F(PlatformTest, AHeroWithNoInputRidesTickByTickAndNeverFallsThrough) {
    struct Case {
        const char* name;
        Vec3 end;
    };
    const Case cases[] = {
        {"sideways", {4, 0, 0}}, {"up and down", {0, 3, 0}}, {"diagonal descent", {3, -1.5f, 0}}};
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 30.0f;
        PlatformControllerNEW& p = MovingPlatform({x, 2}, {{0, 0, 0}, c.end});
        p.speed = 3.0f;
        p.waitTime = 0.3f;
        Player& hero = MakeHero({x, 2.3f});
        // The hero starts 0.05 above the platform's top and needs a few ticks to land; the offset
        // is taken only after that, so it describes a hero already being carried.
        Step(20);
        ASSERT_TRUE(hero.isGrounded()) << c.name;
        const float offset = At(hero).x - At(p).x;
        int turns = 0;
        bool reversed = false;
        float lowest = 1e9f, highest = -1e9f;
        for (int tick = 0; tick < 60 * 5; ++tick) {
            Step();
            const float gap = Feet(hero) - Top(p);
            EXPECT_NEAR(At(hero).x - At(p).x, offset, 1e-3f) << c.name << " tick " << tick;
            EXPECT_GE(gap, -1e-3f) << c.name << " tick " << tick;
            EXPECT_LE(gap, 0.02f) << c.name << " tick " << tick;
            EXPECT_TRUE(hero.isGrounded()) << c.name << " tick " << tick;
            if (p.isReverseMoving != reversed) ++turns;
            reversed = p.isReverseMoving;
            lowest = std::min(lowest, At(p).y);
            highest = std::max(highest, At(p).y);
        }
        EXPECT_GE(turns, 2) << c.name << ": the ride covers both ends";
        // The platform's height range must match the path: 0 for sideways, 3 for up and down, 1.5
        // for the descent. This shows that the platform really travelled while the hero stayed on
        // it.
        EXPECT_NEAR(highest - lowest, std::fabs(c.end.y), 1e-3f) << c.name;
        GetScene().Destroy(hero.Object());
        GetScene().Destroy(p.Object());
        Step();
    }
}

TEST_F(PlatformTest, APlatformPushesTheHeroSidewaysButNeverIntoAWall) {
    Floor();
    const platform::SceneObject& wall = Solid({2.0f, 0.0f}, {3.0f, 4.0f});
    const float wallFace = wall.GetComponent<platform::BoxCollider>()->Bounds().min.x;
    Player& hero = MakeHero({0.0f, 0.02f});
    Step(10);
    // The 1 x 1 box spans y 0.2 to 1.2, clear of the floor, so it meets the hero from the side.
    // Its path ends at x 4, beyond the wall face at x 2, so it goes on pressing after the hero has
    // reached the wall.
    PlatformControllerNEW& p = MovingPlatform({-2.0f, 0.7f}, {{0, 0, 0}, {6, 0, 0}}, {1.0f, 1.0f});
    p.speed = 6.0f;
    p.waitTime = 0.0f;
    p.isLoop = false;
    float rightmost = -1e9f;
    for (int tick = 0; tick < 90; ++tick) {
        Step();
        const float right = Body(hero).max.x;
        rightmost = std::max(rightmost, right);
        EXPECT_LE(right, wallFace + 1e-4f) << "tick " << tick;
        EXPECT_GE(Feet(hero), -1e-3f) << "tick " << tick;
    }
    // Without this lower bound the test would also pass if the hero were never pushed at all.
    EXPECT_GT(rightmost, wallFace - 0.15f) << "pushed up to the wall";
}

TEST_F(PlatformTest, AMoveWhenPlayerPlatformWaitsForARider) {
    Floor();
    PlatformControllerNEW& p = MovingPlatform({0, 2}, {{0, 0, 0}, {8, 0, 0}});
    p.moveWhenPlayer = true;
    p.waitTime = 0.0f;
    Player& hero = MakeHero({-10.0f, 0.02f});
    Step(60);
    EXPECT_EQ(At(p).x, 0.0f) << "nobody on it";
    hero.GetTransform().SetPosition({0.0f, 2.3f, 0.0f});
    Step(40);
    p.UpdateRaycastOrigins();
    std::printf("manual %d plan %zu\n", p.CalculatePassengerMovement({0.05f, 0, 0}),
                p.passengerMovement.size());
    std::printf("manual down %d plan %zu\n", p.CalculatePassengerMovement({0.0f, -0.05f, 0}),
                p.passengerMovement.size());
    EXPECT_GT(At(p).x, 1.0f) << "carries the hero";
    EXPECT_TRUE(p.isStanding);
    hero.GetTransform().SetPosition({-10.0f, 0.05f, 0.0f});
    // The platform gets three ticks to notice that its rider is gone before the resting place is
    // recorded; from then on it may not move at all.
    Step(3);
    const float left = At(p).x;
    Step(40);
    p.UpdateRaycastOrigins();
    std::printf("manual %d plan %zu\n", p.CalculatePassengerMovement({0.05f, 0, 0}),
                p.passengerMovement.size());
    std::printf("manual down %d plan %zu\n", p.CalculatePassengerMovement({0.0f, -0.05f, 0}),
                p.passengerMovement.size());
    EXPECT_EQ(At(p).x, left) << "stops when the hero has left";
}

TEST_F(PlatformTest, TheStartDelayAndSwitchesHoldThePlatform) {
    PlatformControllerNEW& p = MovingPlatform({0, 10}, {{0, 0, 0}, {20, 0, 0}});
    p.delayStart = 1.0f;
    p.waitTime = 0.5f;
    p.speed = 2.0f;
    int still = 0;
    while (At(p).x == 0.0f && still < 400) {
        Step();
        ++still;
    }
    EXPECT_NEAR(still * kDt, 1.5f, 3.0f * kDt) << "the delay, then the first wait";

    p.SetStop(true);
    Step();
    // Read one tick after the stop, so the comparison below covers only the time during which the
    // platform is held.
    const float stopped = At(p).x;
    p.Play();  // the delayed start no longer frees a platform a switch holds
    Step(60);
    EXPECT_EQ(At(p).x, stopped);
    EXPECT_TRUE(p.isManualControl);
    p.Resume();
    Step(30);
    // 30 ticks are 0.5 s, which at 2 units/s gives 1 unit; the tolerance is two ticks of travel,
    // about 0.07.
    EXPECT_NEAR(At(p).x - stopped, 1.0f, 2.0f * 2.0f * kDt);
}

TEST_F(PlatformTest, FollowingATargetAndTurningTowardTheTravel) {
    // An empty waypoint list is valid here because the position comes from followTarget alone.
    PlatformControllerNEW& follower = MovingPlatform({0, 10}, {});
    platform::SceneObject& target = GetScene().CreateObject("Target");
    target.GetTransform().SetPosition({5, 12, 0});
    follower.followTarget = &target;
    Step(3);
    EXPECT_EQ(At(follower), Vec3(5, 12, 0));

    PlatformControllerNEW& turner = MovingPlatform({20, 10}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    turner.lookAtNextPoint = true;
    turner.waitTime = 0.0f;
    turner.speed = 4.0f;
    // The flat 2-unit segment lasts 0.5 s, or 30 ticks, at 4 units/s. Tick 10 is therefore on it,
    // and tick 50 is on the rising one, which lasts until about tick 60.
    Step(10);
    EXPECT_NEAR(turner.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    Step(40);  // on the rising segment
    EXPECT_NEAR(turner.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(PlatformTest, ThePlainPlatformRunsItsListedWaypointsForever) {
    platform::SceneObject& o = GetScene().CreateObject("Plain");
    o.SetLayer(Layer("Platform"));
    o.GetTransform().SetPosition({0, 2, 0});
    o.AddComponent<platform::BoxCollider>().SetSize({3.0f, 0.5f});
    auto& p = o.AddComponent<PlatformController>();
    p.passengerMask = engine.GetLayers().GetMask({"Player"});
    p.localWaypoints = {{0, 0, 0}, {3, 0, 0}};
    p.waitTime = 0.2f;
    Player& hero = MakeHero({0.0f, 2.3f});
    Step(5);  // lands while the platform is already under way
    const float offset = At(hero).x - At(p).x;
    float farthest = 0.0f;
    bool back = false;
    for (int tick = 0; tick < 60 * 4; ++tick) {
        Step();
        farthest = std::max(farthest, At(p).x);
        // The far end has to be reached first; the platform starts near x 0 and would otherwise
        // count as back at once.
        if (farthest >= 3.0f && At(p).x < 0.1f) back = true;
    }
    EXPECT_FLOAT_EQ(farthest, 3.0f);
    EXPECT_TRUE(back);
    EXPECT_NEAR(At(hero).x - At(p).x, offset, 1e-3f) << "the rider came along";
}

// A body reached only by a fan's outermost ray, or only at the far end of a ray's reach, is still
// found; one just past that reach is not. The platform is 3 x 0.5 around (0, 5) and moves 0.1.
TEST_F(PlatformTest, TheOutermostRaysOfEveryFanFindABodyAtTheEdgeOfTheirReach) {
    constexpr float kSkin = RaycastController::skinWidth;
    struct Case {
        const char* name;
        Vec3 velocity;
        Vec2 min, max;  // the body's box
        bool found;
    };
    // The platform's box spans x -1.5 to 1.5 and y 4.75 to 5.25. A body whose near face is 0.09
    // away lies within the 0.1 move, one 0.12 away does not. Each body overlaps the platform's
    // edge by only 0.02 to 0.04 units, so just the outermost ray can meet it. When sinking, a
    // rider is looked for within one skinWidth above the top, hence the factors 0.5 and 1.5.
    const Case cases[] = {
        {"rising: last upward ray, at its end", {0, 0.1f, 0}, {1.46f, 5.34f}, {1.7f, 5.5f}, true},
        {"rising: just out of reach", {0, 0.1f, 0}, {1.46f, 5.37f}, {1.7f, 5.5f}, false},
        {"right: top ray, at its end", {0.1f, 0, 0}, {1.59f, 5.23f}, {1.8f, 5.6f}, true},
        {"right: just out of reach", {0.1f, 0, 0}, {1.62f, 5.23f}, {1.8f, 5.6f}, false},
        {"left: bottom ray, at its end", {-0.1f, 0, 0}, {-1.8f, 4.4f}, {-1.59f, 4.77f}, true},
        {"left: just out of reach", {-0.1f, 0, 0}, {-1.8f, 4.4f}, {-1.62f, 4.77f}, false},
        {"sinking: rider on the last ray", {0, -0.1f, 0}, {1.46f, 5.25f + 0.5f * kSkin}, {1.7f, 5.5f}, true},
        {"sinking: just above the rider rays",
         {0, -0.1f, 0},
         {1.46f, 5.25f + 1.5f * kSkin},
         {1.7f, 5.5f},
         false},
        {"sinking: a body below, first downward ray", {0, -0.1f, 0}, {-1.7f, 4.5f}, {-1.46f, 4.66f}, true},
    };
    // Two equal waypoints keep the platform at (0, 5) while the scene is stepped; the movement
    // under test is passed in by hand.
    PlatformControllerNEW& p = MovingPlatform({0, 5}, {{0, 0, 0}, {0, 0, 0}});
    Step();
    for (const Case& c : cases) {
        platform::SceneObject& body = Solid(c.min, c.max, "Player");
        Step();
        p.UpdateRaycastOrigins();
        const bool found = p.CalculatePassengerMovement(c.velocity);
        EXPECT_EQ(found, c.found) << c.name;
        // A body has to appear in the plan once, however many rays meet it. The assertion also
        // guards the front() call below, which needs a non-empty plan.
        ASSERT_EQ(p.passengerMovement.size(), c.found ? 1u : 0u) << c.name;
        if (c.found) {
            EXPECT_EQ(p.passengerMovement.front().transform.Get(), &body) << c.name;
        }
        GetScene().Destroy(body);
        Step();
    }
}

}  // namespace
}  // namespace level_testing
