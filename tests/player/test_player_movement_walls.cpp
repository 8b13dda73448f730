/*
 * Drops the hero beside a tall wall and checks how fast it slides, when it lets go and how it
 * jumps off. Most tests begin with GrabWall, which leaves D held, so a test of another input has
 * to release D first. Slide speeds are worked out from the height lost over a fixed number of
 * ticks, not read from the velocity. The wall jumps share one parameterized test that varies the
 * held key and whether climbing is allowed.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "platform/input/key.h"
#include "test_player_movement_fixture.h"

namespace hero_testing {
namespace {

using platform::Key;

/// A tall wall whose left face is at x 3, and the hero falling beside it from high up.
class WallSlide : public HeroLevel {
protected:
    static constexpr float kWallX = 3.0f;
    Player* hero = nullptr;

    void SetUp() override {
        HeroLevel::SetUp();
        Floor();
        Solid({kWallX, 0.0f}, {kWallX + 1.0f, 40.0f});
        // The pivot lands at 3 - 0.3 - 0.5 = 2.2, which leaves half a unit between the body's
        // right edge and the wall.
        hero = &MakeHero({kWallX - kHeroSize.x / 2.0f - 0.5f, 25.0f});
        Step();
    }

    /// Holds right until the hero slides on the wall.
    void GrabWall() {
        Press(Key::D);
        StepUntil([&] { return hero->wallSliding; }, 120);
        ASSERT_TRUE(hero->wallSliding);
        Step(3);  // past the first frame, which has no speed cap
    }

    [[nodiscard]] float Y() const { return hero->GetTransform().Position().y; }
};

TEST_F(WallSlide, HoldingTowardTheWallCapsTheFallAtHoldSpeed) {
    GrabWall();
    const float start = Y();
    Step(60);
    EXPECT_TRUE(hero->wallSliding);
    EXPECT_EQ(hero->wallDirX, 1);
    // Sixty ticks are one second, so the height lost is already the speed in units per second.
    const float speed = (start - Y());
    std::cout << "wall slide while holding: " << speed << " units/s\n";
    EXPECT_NEAR(speed, 0.15f, 0.01f);
    EXPECT_NEAR(Body(*hero).max.x, kWallX, 0.08f);
}

TEST_F(WallSlide, WithoutInputTheHeroClingsThenTurnsAwayAndDrops) {
    GrabWall();
    Release(Key::D);
    float previous = Y();
    int clingTicks = 0;
    // The limit of 60 ticks ends the loop even if the hero never lets go. The count includes the
    // tick on which the slide ends, and about 15 ticks make the expected 0.25 s.
    while (hero->wallSliding && clingTicks < 60) {
        Step();
        // On the tick that ends the slide the cap no longer applies, so that tick is left out of
        // the speed check.
        if (hero->wallSliding) {
            EXPECT_LE((previous - Y()) / kDt, 0.5f + 1e-3f) << "tick " << clingTicks;
        }
        previous = Y();
        ++clingTicks;
    }
    EXPECT_NEAR(clingTicks * kDt, 0.25f, 1.5f * kDt);
    EXPECT_FALSE(hero->isFacingRight);
    Step(20);
    EXPECT_FALSE(hero->wallSliding);
    EXPECT_GT((previous - Y()) / (20 * kDt), 2.0f);
}

TEST_F(WallSlide, PushingAwayCapsAtLookOtherSideSpeed) {
    GrabWall();
    Release(Key::D);
    Press(Key::A);  // facing stays toward the wall while sliding
    const float start = Y();
    Step(30);
    // Pushing away keeps the hero on the wall: it still slides after 0.5 s, whereas without input
    // it lets go after about 0.25 s.
    ASSERT_TRUE(hero->wallSliding);
    EXPECT_TRUE(hero->isFacingRight);
    EXPECT_NEAR((start - Y()) / 0.5f, 0.3f, 0.02f);
}

TEST_F(WallSlide, ALongSlideDownToTheFloorDoesNotStagger) {
    GrabWall();
    // At the usual 0.15 units/s, the 600 ticks allowed below would cover only 1.5 units and never
    // reach the floor.
    hero->wallSlideSpeedHold = 20.0f;  // slide fast, so that the slide lasts over a second anyway
    StepUntil([&] { return hero->isGrounded(); }, 600);
    ASSERT_TRUE(hero->isGrounded());
    EXPECT_FALSE(Logged().Contains("sitdonwcall"));
    EXPECT_FALSE(hero->forceStannding);
}

TEST_F(WallSlide, SlidingNeedsTheLevelToAllowIt) {
    hero->allowSlideWall = false;
    Press(Key::D);
    Step(40);
    EXPECT_FALSE(hero->wallSliding);
    // A capped slide would fall at well under 1 unit/s, so this speed shows that the wall did not
    // slow the hero.
    EXPECT_LT(hero->velocity.y, -5.0f);
}

TEST_F(WallSlide, ADodgeTowardTheWallDuringASlideIsIgnored) {
    GrabWall();
    Tap(Key::L);
    Step();
    EXPECT_FALSE(hero->isDogging);
    EXPECT_TRUE(hero->wallSliding);
}

struct WallJumpCase {
    const char* name;
    Key held;  // None: no input
    bool climbAllowed;
    // Take-off speed before the first tick of gravity is added.
    float expectedVy;
    bool facesAway;
};

class WallJumps : public WallSlide, public ::testing::WithParamInterface<WallJumpCase> {};

TEST_P(WallJumps, EachJumpLeavesTheWallWithItsVelocityAndNoAirJump) {
    const WallJumpCase& c = GetParam();
    // Two jumps would normally leave one for the air, so the last check shows that the wall jump
    // used it up.
    hero->numberOfJumpMax = 2;
    hero->wallSlideJumpUp = c.climbAllowed;
    GrabWall();
    Release(Key::D);
    // When the case holds D, it is released and pressed again before the next tick, and must still
    // count as held toward the wall.
    if (c.held != Key::None) Press(c.held);
    Press(Key::Space);
    Step();
    Release(Key::Space);
    EXPECT_FALSE(hero->wallSliding);
    EXPECT_EQ(hero->numberOfJumpLeft, 0);
    EXPECT_LT(hero->velocity.x, 0.0f);  // away from the wall on the right
    // Gravity has already acted for one tick: the climb reads 16 - 37.5 / 60 = 15.375.
    EXPECT_NEAR(hero->velocity.y, c.expectedVy + hero->gravity * kDt, 1e-3f);
    EXPECT_EQ(hero->isFacingRight, !c.facesAway);

    StepUntil([&] { return hero->velocity.y < -1.0f; }, 120);
    const float before = hero->velocity.y;
    Tap(Key::Space);
    Step();
    EXPECT_LT(hero->velocity.y, before) << "an air jump after a wall jump";
}

// Only the climb keeps the hero facing the wall. Holding D without permission to climb gives the
// same 17 as pushing away with A.
INSTANTIATE_TEST_SUITE_P(Kinds, WallJumps,
                         ::testing::Values(WallJumpCase{"climb", Key::D, true, 16.0f, false},
                                           WallJumpCase{"toward_without_climb_leaps", Key::D, false, 17.0f,
                                                        true},
                                           WallJumpCase{"drop_off", Key::None, false, 7.0f, true},
                                           WallJumpCase{"leap", Key::A, false, 17.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hero_testing
