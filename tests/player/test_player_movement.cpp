#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/interfaces.h"
#include "platform/input/key.h"
#include "platform/physics/collider.h"
#include "test_player_movement_fixture.h"

namespace hero_testing {
namespace {

using platform::Key;

class JumpTest : public HeroLevel {
protected:
    Player* hero = nullptr;

    void SetUp() override {
        HeroLevel::SetUp();
        Floor();
        hero = &MakeHero({0.0f, 0.02f});
        Step(10);  // first frame, then settle on the floor
        ASSERT_TRUE(hero->isGrounded());
    }

    struct Peak {
        float height = 0.0f;
        float seconds = 0.0f;
    };
    /// Highest rise of the feet above where they started, and when it was first reached.
    Peak Measure(int ticks) { return Measure(ticks, Feet(*hero), 0); }
    Peak Measure(int ticks, float start, int ticksBefore) {
        Peak peak;
        for (int i = 1; i <= ticks; ++i) {
            Step();
            const float rise = Feet(*hero) - start;
            if (rise > peak.height + 1e-5f) peak = {rise, static_cast<float>(i + ticksBefore) * kDt};
        }
        return peak;
    }
};

TEST_F(JumpTest, TheJumpIsDerivedFromItsHeightAndTimeToApex) {
    EXPECT_FLOAT_EQ(hero->gravity, -37.5f);
    EXPECT_FLOAT_EQ(hero->maxJumpVelocity, 15.0f);
    EXPECT_NEAR(hero->minJumpVelocity, 8.660254f, 1e-4f);
}

TEST_F(JumpTest, AFullJumpRisesThreeUnitsInPointFourSeconds) {
    Press(Key::Space);
    const Peak peak = Measure(60);
    std::cout << "full jump apex " << peak.height << " units after " << peak.seconds << " s\n";
    RecordProperty("apex", std::to_string(peak.height));
    // Velocity integrated once per 1/60 s tick loses half a tick of take-off speed: 15 / 120.
    EXPECT_NEAR(peak.height, 3.0f, 15.0f / 120.0f + 0.01f);
    EXPECT_NEAR(peak.seconds, 0.4f, 1.5f * kDt);
    StepUntil([&] { return hero->isGrounded(); }, 120);
    EXPECT_TRUE(hero->isGrounded());
}

TEST_F(JumpTest, ReleasingJumpAtOnceCutsTheJumpToAboutOneUnit) {
    Tap(Key::Space);
    const Peak tapped = Measure(60);
    std::cout << "released jump apex " << tapped.height << " units\n";
    EXPECT_NEAR(tapped.height, 1.0f, 0.15f);

    // Released one tick later, the first tick of full speed still counts.
    StepUntil([&] { return hero->isGrounded(); }, 120);
    Step(2);
    const float start = Feet(*hero);
    Press(Key::Space);
    Step();
    Release(Key::Space);
    const Peak late = Measure(60, start, 1);
    EXPECT_GT(late.height, tapped.height);
    EXPECT_LT(late.height, 1.5f);
}

struct AirJumpCase {
    const char* name;
    int numberOfJumpMax;
    int expectedAirJumps;
};

class AirJumps : public JumpTest, public ::testing::WithParamInterface<AirJumpCase> {
protected:
    /// Presses jump `presses` times, each once the hero is falling; counts presses that lifted it.
    int AirJumpsAfter(int presses) {
        int lifted = 0;
        for (int i = 0; i < presses; ++i) {
            StepUntil([&] { return hero->velocity.y < -1.0f; }, 120);
            if (hero->isGrounded()) break;
            const float before = hero->velocity.y;
            Tap(Key::Up);
            Step();
            if (hero->velocity.y > before + 1.0f) ++lifted;
        }
        return lifted;
    }
};

TEST_P(AirJumps, AfterAGroundJump) {
    hero->numberOfJumpMax = GetParam().numberOfJumpMax;
    Press(Key::Space);
    Step();
    Release(Key::Space);
    EXPECT_EQ(AirJumpsAfter(3), GetParam().expectedAirJumps);
}

TEST_P(AirJumps, NoneAfterWalkingOffALedge) {
    // A ledge ending 2 units to the right, 30 units above the floor.
    hero->GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    Solid({-5.0f, 29.0f}, {2.0f, 30.0f});
    hero->numberOfJumpMax = GetParam().numberOfJumpMax;
    Step(5);
    ASSERT_TRUE(hero->isGrounded());
    Press(Key::D);
    StepUntil([&] { return !hero->isGrounded(); }, 120);
    Release(Key::D);
    EXPECT_EQ(AirJumpsAfter(2), 0);
}

INSTANTIATE_TEST_SUITE_P(Jumps, AirJumps,
                         ::testing::Values(AirJumpCase{"one", 1, 0}, AirJumpCase{"two", 2, 1},
                                           AirJumpCase{"three", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JumpTest, NotPlayingOrForcedToStandIgnoresJumps) {
    hero->isPlaying = false;
    Tap(Key::Space);
    Step();
    EXPECT_TRUE(hero->isGrounded());
    hero->isPlaying = true;
    hero->ForceStanding(0.5f);
    Tap(Key::Space);
    Step();
    EXPECT_TRUE(hero->isGrounded());
}

TEST_F(JumpTest, PressingDownStopsRunning) {
    Press(Key::D);
    Step(20);
    ASSERT_EQ(hero->input.x, 1.0f);
    Release(Key::D);
    Press(Key::S);
    Step();
    EXPECT_EQ(hero->input.x, 0.0f);
    EXPECT_EQ(hero->input.y, -1.0f);
    Release(Key::S);
    Step();
    EXPECT_EQ(hero->input.y, 0.0f);
}

struct DropCase {
    const char* name;
    float height;
    bool staggers;
};

class Landing : public HeroLevel, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Landing, ALongFreeFallStaggersAndBlocksRunningForASecond) {
    Floor();
    Player& hero = MakeHero({0.0f, GetParam().height});
    Step();
    Press(Key::D);  // held through the fall: the hero drifts right, then should stand
    StepUntil([&] { return hero.isGrounded(); }, 300);
    ASSERT_TRUE(hero.isGrounded());
    EXPECT_EQ(Logged().Contains("sitdonwcall"), GetParam().staggers);
    EXPECT_EQ(hero.forceStannding, GetParam().staggers);
    const float landedX = hero.GetTransform().Position().x;
    Step(55);  // 0.92 s
    const float after = hero.GetTransform().Position().x;
    if (GetParam().staggers) {
        EXPECT_FLOAT_EQ(after, landedX);
        Step(10);  // past 1 s: running again
        EXPECT_FALSE(hero.forceStannding);
        EXPECT_GT(hero.GetTransform().Position().x, landedX + 0.05f);
    } else {
        EXPECT_GT(after, landedX + 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Falls, Landing,
                         ::testing::Values(DropCase{"over_a_second", 30.0f, true},     // 1.26 s
                                           DropCase{"under_a_second", 12.0f, false}),  // 0.8 s
                         [](const auto& info) { return std::string(info.param.name); });

// The ground a tile layer builds is one object with a collider per shape. The hero landing on
// it tells the first stand-on receiver among its behaviours, wherever it sits in the list, and
// nothing when there is none or it has been destroyed.
TEST_F(HeroLevel, LandingTellsTheStandOnReceiverAmongTheGroundsShapes) {
    struct Receiver final : platform::Behaviour, IStandOnEvent {
        std::vector<platform::SceneObject*> heard;
        void StandOnEvent(platform::SceneObject* instigator) override { heard.push_back(instigator); }
    };
    platform::SceneObject& ground = Solid({-50.0f, -1.0f}, {50.0f, 0.0f});
    for (int i = 0; i < 8; ++i) {  // more shapes under the floor, as a tile layer has
        auto& tile = ground.AddComponent<platform::BoxCollider>();
        tile.size = {1.0f, 1.0f};
        tile.offset = {static_cast<float>(i) - 4.0f, -3.0f};
    }
    ground.AddComponent<platform::PolygonCollider>().points = {{20, -4}, {21, -4}, {21, -3}};
    ground.AddComponent<platform::EdgeCollider>().points = {{22, -4}, {23, -4}};
    Receiver& first = ground.AddComponent<Receiver>();
    Receiver& second = ground.AddComponent<Receiver>();
    Player& hero = MakeHero({4.0f, 1.0f});
    StepUntil([&] { return hero.isGrounded(); }, 120);
    Step(2);
    ASSERT_TRUE(hero.isGrounded());
    ASSERT_FALSE(first.heard.empty());
    EXPECT_EQ(first.heard.front(), &hero.Object());
    EXPECT_TRUE(second.heard.empty()) << "only the first receiver is told";

    GetScene().Destroy(first);
    Step(2);
    const std::size_t heardBefore = second.heard.size();
    Step(3);
    EXPECT_GT(second.heard.size(), heardBefore) << "the next receiver takes over";
}

TEST_F(HeroLevel, BelowTheLevelBottomCallsGameOverEveryFrameUntilTheStateStopsIt) {
    MakeCamera({-20.0f, 0.0f}, {20.0f, 40.0f});
    Player& hero = MakeHero({0.0f, 2.0f});
    GameManager& manager = GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    Step();
    manager.StartGame();
    const int attempts = GlobalValue::Attempt();
    StepUntil([&] { return Logged().Contains("bottomLeft . y  "); }, 120);
    ASSERT_TRUE(Logged().Contains("bottomLeft . y  "));
    const GameState first = manager.State;
    EXPECT_NE(first, GameState::Playing);
    Step(60);  // past the hop of the death, well below the bottom
    const int before = Logged().Count("bottomLeft . y  ");
    Step(30);
    EXPECT_EQ(Logged().Count("bottomLeft . y  "), before + 30);
    EXPECT_EQ(manager.State, first);
    EXPECT_EQ(GlobalValue::Attempt(), attempts + 1);
    // The camera stays at the bottom edge while the body falls away.
    EXPECT_LT(hero.GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace hero_testing
