/*
 * Taps L on a hero standing on a code-built floor and checks how far the dodge carries it, on
 * which layer, and what ends or prevents it. SetUp lands the hero first, and isDogging is read one
 * tick after the tap. Tests that follow a dodge to its end poll that flag through StepUntil, which
 * bounds the wait at 60 ticks.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "platform/input/key.h"
#include "test_player_movement_fixture.h"

namespace hero_testing {
namespace {

using platform::Key;

class Dodge : public HeroLevel {
protected:
    Player* hero = nullptr;

    void SetUp() override {
        HeroLevel::SetUp();
        Floor();
        hero = &MakeHero({0.0f, 0.02f});
        Step(10);
        ASSERT_TRUE(hero->isGrounded());
    }
};

class DodgeIntoWall : public Dodge, public ::testing::WithParamInterface<float> {};

TEST_P(DodgeIntoWall, EndsFlushAgainstTheWall) {
    // The gap runs from the body's right edge, not its pivot: with the edge at 0.3 and a parameter
    // of 2, the wall stands at 2.3. At 0.01 one tick of 20 / 60 = 0.33 units already exceeds the
    // gap, yet isDogging must still hold after it.
    const float wallX = Body(*hero).max.x + GetParam();
    Solid({wallX, 0.0f}, {wallX + 1.0f, 5.0f});
    Tap(Key::L);
    Step();
    ASSERT_TRUE(hero->isDogging);
    StepUntil([&] { return !hero->isDogging; }, 60);
    std::cout << "dodge from " << GetParam() << " units stops with the body's edge at " << Body(*hero).max.x
              << " (wall at " << wallX << ")\n";
    EXPECT_NEAR(Body(*hero).max.x, wallX, 1e-3f);
    EXPECT_EQ(hero->velocity.x, 0.0f);
    EXPECT_EQ(hero->numberOfJumpLeft, hero->numberOfJumpMax);
    Step(30);
    EXPECT_NEAR(Body(*hero).max.x, wallX, 1e-3f);
}

// A 0.25 s dodge at 20 units/s covers 5 units; farther walls are reached after it ends.
INSTANTIATE_TEST_SUITE_P(Distances, DodgeIntoWall, ::testing::Values(0.01f, 0.5f, 2.0f, 4.5f));

TEST_F(Dodge, RunsAtDodgeSpeedForItsTimeWithoutGravity) {
    hero->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});  // in the air
    Step();
    const float y = hero->GetTransform().Position().y;
    const float x = hero->GetTransform().Position().x;
    Tap(Key::L);
    Step();
    EXPECT_TRUE(hero->isDogging);
    EXPECT_FLOAT_EQ(hero->velocity.x, 20.0f);
    Step(10);
    // Eleven ticks after the tap is 0.18 s, still inside the 0.25 s dodge, so any pull of gravity
    // would show here as lost height.
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().y, y);
    StepUntil([&] { return !hero->isDogging; }, 60);
    EXPECT_NEAR(hero->GetTransform().Position().x - x, 20.0f * 0.25f, 20.0f * 2 * kDt);
}

TEST_F(Dodge, HoldingDownIgnoresIt) {
    Press(Key::S);
    Step();
    Tap(Key::L);
    Step();
    EXPECT_FALSE(hero->isDogging);
}

TEST_F(Dodge, OverObjectMovesTheHeroToTheIgnoreAllLayerForItsLength) {
    Tap(Key::L);
    Step();
    EXPECT_EQ(hero->Object().Layer(), Layer("IgnoreAll"));
    StepUntil([&] { return !hero->isDogging; }, 60);
    Step();
    EXPECT_EQ(hero->Object().Layer(), Layer("Player"));
}

// The first dodge meets the wall after about 0.5 / 20 = 0.025 s, while its end stays scheduled for
// 0.25 s. Turning left gives the second dodge open floor, so no wall accounts for its early stop.
TEST_F(Dodge, ASecondDodgeIsCutShortByTheFirstOnesScheduledEnd) {
    const float wallX = Body(*hero).max.x + 0.5f;
    Solid({wallX, 0.0f}, {wallX + 1.0f, 5.0f});
    Tap(Key::L);
    Step();
    StepUntil([&] { return !hero->isDogging; }, 60);
    const int firstTicks = static_cast<int>(engine.TickCount());
    Press(Key::A);
    Step();
    Tap(Key::L);
    Step();
    ASSERT_TRUE(hero->isDogging);
    const int ran = StepUntil([&] { return !hero->isDogging; }, 60);
    (void)firstTicks;
    // The tick run right after the tap belongs to the dodge too, hence ran + 1.
    EXPECT_LT((ran + 1) * kDt, 0.25f - kDt);
}

}  // namespace
}  // namespace hero_testing
