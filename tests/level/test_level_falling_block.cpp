/*
 * Checks a block that waits until a hero stands on it or walks beneath it, then shakes, falls,
 * breaks and later returns. Each test places blocks and heroes through the fixture, advances the
 * scene in ticks and reads the block's flags, position and collider. Two tests let the hero
 * trigger the block; the last calls Work() directly, after one tick, to time the return without a
 * hero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/listener_broadcast.h"
#include "level/stand_falling_spiked_object.h"
#include "level_objects_fixture.h"

namespace level_testing {
namespace {

using platform::Vec2;
using platform::Vec3;

class FallingBlockTest : public LevelObjects {
protected:
    StandFallingSpikedObject& Block(Vec2 center) {
        platform::Scene& scene = GetScene();
        scene.BeginBatch();
        platform::SceneObject& o = scene.CreateObject("Block");
        o.SetLayer(Layer("Platform"));
        o.GetTransform().SetPosition({center.x, center.y, 0.0f});
        o.AddComponent<platform::BoxCollider>().size = {2.0f, 1.0f};
        auto& b = o.AddComponent<StandFallingSpikedObject>();
        b.passengerMask = engine.GetLayers().GetMask({"Player"});
        scene.EndBatch();
        return b;
    }
    // A broken block stays in the scene with its collider off, so this flag tells whether it can
    // still be stood on.
    [[nodiscard]] static bool Solid(const StandFallingSpikedObject& b) {
        return b.GetComponent<platform::BoxCollider>()->Enabled();
    }
};

TEST_F(FallingBlockTest, StandingOnItShakesASecondThenCarriesTheRiderDownUntilItBreaks) {
    Floor();
    StandFallingSpikedObject& block = Block({0.0f, 4.0f});
    block.speed = 3.0f;
    Player& hero = MakeHero({0.0f, 4.52f});
    const int landed = StepUntil([&] { return block.isWorked; }, 60);
    ASSERT_TRUE(block.isWorked);
    EXPECT_LT(landed, 10);
    int shaking = 0;
    // The shake must leave y at exactly 4.0, so the first different value marks the start of the
    // fall; the cap ends the loop if it never falls.
    while (At(block).y == 4.0f && shaking < 200) {
        Step();
        ++shaking;
    }
    EXPECT_NEAR(shaking * kDt, 1.0f, 2.0f * kDt) << "the shake before the fall";
    EXPECT_TRUE(block.isMoving);

    int carried = 0;
    while (!block.IsBroken() && carried < 300) {
        const float gap = Feet(hero) - Top(block);
        EXPECT_GE(gap, -1e-3f) << "tick " << carried;
        EXPECT_LE(gap, 0.02f) << "tick " << carried;
        EXPECT_TRUE(hero.isGrounded()) << "tick " << carried;
        Step();
        ++carried;
    }
    ASSERT_TRUE(block.IsBroken());
    EXPECT_GT(carried, 40) << "rode it most of the way down";
    EXPECT_FALSE(Solid(block));
    EXPECT_LT(At(block).y, 1.2f + 0.06f) << "breaks when the ground is a unit below it";

    // The rider goes on alone and lands on the floor below.
    StepUntil([&] { return hero.isGrounded() && Feet(hero) < 0.05f; }, 120);
    EXPECT_NEAR(Feet(hero), 0.0f, 0.02f);
    EXPECT_TRUE(hero.isGrounded());
}

TEST_F(FallingBlockTest, AHeroWalkingUnderItWithinReachSetsItOff) {
    struct Case {
        Vec2 offset;  // block centre minus the hero's feet
        bool setsOff;
    };
    // The pairs bracket a reach of 3 units sideways and 5 upward. 3.1 and 5.1 each break one limit
    // while the other coordinate is well inside, so the two limits are tested apart.
    const Case cases[] = {
        {{2.9f, 4.9f}, true},
        {{-2.9f, 1.0f}, true},
        {{3.1f, 1.0f}, false},
        {{0.0f, 5.1f}, false},
    };
    Floor();
    float x = -40.0f;
    for (const Case& c : cases) {
        x += 20.0f;
        Player& hero = MakeHero({x, 0.02f});
        StandFallingSpikedObject& block = Block({x + c.offset.x, c.offset.y});
        Step(3);
        EXPECT_EQ(block.isWorked, c.setsOff) << c.offset.x << ", " << c.offset.y;
        GetScene().Destroy(hero.Object());
        GetScene().Destroy(block.Object());
        Step();
    }
}

TEST_F(FallingBlockTest, BlocksComeBackWhenTheHeroRespawnsOrAfterTheirDelay) {
    Floor();
    StandFallingSpikedObject& onRespawn = Block({0.0f, 3.0f});
    StandFallingSpikedObject& afterTime = Block({20.0f, 3.0f});
    afterTime.respawnType = StandFallingSpikedObject::RespawnType::AfterTime;
    afterTime.delayRespawn = 1.5f;
    onRespawn.speed = afterTime.speed = 10.0f;
    onRespawn.fallingDelay = afterTime.fallingDelay = 0.2f;
    Step();
    onRespawn.Work();
    afterTime.Work();
    Step(60);
    EXPECT_TRUE(onRespawn.IsBroken());
    EXPECT_TRUE(afterTime.IsBroken());
    // 60 + 32 ticks make 1.53 s, just past the 1.5 s delay, which runs from Work() and not from
    // the moment of breaking.
    Step(32);  // 1.5 s after it was set off
    EXPECT_FALSE(afterTime.IsBroken());
    EXPECT_FALSE(afterTime.isWorked);
    EXPECT_EQ(At(afterTime), Vec3(20, 3, 0));
    EXPECT_TRUE(Solid(afterTime));
    EXPECT_TRUE(onRespawn.IsBroken()) << "waits for the hero";

    // No tick follows the broadcast, so the block has to restore its position, collider and flag
    // within the call.
    BroadcastListeners(GetScene(), &IListener::IOnRespawn);
    EXPECT_EQ(At(onRespawn), Vec3(0, 3, 0));
    EXPECT_TRUE(Solid(onRespawn));
    EXPECT_FALSE(onRespawn.isWorked);
    onRespawn.Work();  // and it works again
    Step(60);
    EXPECT_TRUE(onRespawn.IsBroken());
}

}  // namespace
}  // namespace level_testing
