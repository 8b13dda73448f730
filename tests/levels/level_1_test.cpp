// The first level played on its recorded route: over the saw lane, up the shaft from the spring by
// wall leaps, along the top, across on the shuttle, down past the third scroll, over the pit on
// the lift, through the key gate to the flag. One run takes all three scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "levels/recorded_level.h"

namespace {

using nlohmann::json;

constexpr char kRoute[] = "level_1_finish.replay";
using LevelOne = level_route::RecordedLevel<1, kRoute, 2600>;

TEST_F(LevelOne, TheRouteReachesTheFlagWithAllThreeScrollsAndNoDeath) {
    ExpectFinishedWithEveryScroll();
    const std::optional<std::size_t> finish = Played().FinishTick();
    ASSERT_TRUE(finish);
    EXPECT_EQ(Run()[*finish]["lives"].get<int>(), Run().front()["lives"].get<int>() + 3)
        << "each scroll gives a life";
}

TEST_F(LevelOne, TheSpringStartsTheClimbAndWallLeapsTakeTheHeroUpTheShaft) {
    ExpectWholeRun();
    // The shaft: walls x 64..65 and 68..69, open from y 4 to the top at y 20.
    std::optional<std::size_t> launched;
    double highestSlide = 0.0;
    for (std::size_t t = 0; t < Run().size(); ++t) {
        const json& tick = Run()[t];
        const double x = Hero(tick, "x"), y = Hero(tick, "y");
        if (x < 65.0 || x > 68.0) continue;
        if (!launched && Hero(tick, "vy") >= 17.9 && y < 5.0) launched = t;
        if (HeroFlag(tick, "wallSliding")) highestSlide = std::max(highestSlide, y);
    }
    ASSERT_TRUE(launched) << "the spring never threw the hero up";
    EXPECT_GE(WallSlides(65.0, 68.0), 4) << "on the right wall, the left, the right and the left again";
    EXPECT_GT(highestSlide, 17.0) << "slid on the walls up near the top";
    const auto onTop = replay_testing::First(Run(), *launched, [](const json& t) {
        return t["hero"]["grounded"].get<bool>() && t["hero"]["y"].get<double>() > 19.99;
    });
    ASSERT_TRUE(onTop);
    EXPECT_LT(*onTop - *launched, 240u) << "up the 16-unit shaft in under four seconds";
}

TEST_F(LevelOne, TheHeroRidesTheShuttleStandingStillAndTheLiftAcrossThePit) {
    ExpectWholeRun();
    // Standing on the shuttle with no input: hero and shuttle move as one.
    std::optional<double> offset;
    double from = 0.0, to = 0.0;
    int carried = 0;
    for (const json& tick : Run()) {
        const std::optional<json> shuttle = Object(tick, "Platforms/Platform");
        ASSERT_TRUE(shuttle);
        const bool riding = HeroFlag(tick, "grounded") && std::abs(Hero(tick, "y") - 20.0) < 1e-3 &&
                            std::abs(Hero(tick, "vx")) < 1e-3 && Hero(tick, "x") > 75.5;
        if (!riding) continue;
        const double gap = Hero(tick, "x") - (*shuttle)["x"].get<double>();
        if (!offset) {
            offset = gap;
            from = Hero(tick, "x");
        }
        EXPECT_NEAR(gap, *offset, 1e-3) << "tick " << tick["tick"];
        to = Hero(tick, "x");
        ++carried;
    }
    EXPECT_GT(carried, 250);
    EXPECT_GT(to - from, 7.5) << "carried from one end of the shuttle's run to the other";

    // Over the pit (x 88..92) the hero stands on the lift, never below the floor's top.
    int overPit = 0;
    for (const json& tick : Run()) {
        const double x = Hero(tick, "x");
        if (x < 88.5 || x > 91.5 || !HeroFlag(tick, "grounded")) continue;
        const std::optional<json> lift = Object(tick, "Platforms/MovingPlatform");
        ASSERT_TRUE(lift);
        EXPECT_NEAR(Hero(tick, "y"), (*lift)["y"].get<double>() + 0.25, 0.02) << "tick " << tick["tick"];
        EXPECT_GT(Hero(tick, "y"), 3.99);
        ++overPit;
    }
    EXPECT_GT(overPit, 30);
}

TEST_F(LevelOne, TheKeyOpensTheGateBeforeTheFlag) {
    ExpectWholeRun();
    const auto gotKey = replay_testing::First(Run(), 0, [](const json& t) { return t["hasKey"] == true; });
    ASSERT_TRUE(gotKey);
    const auto spent =
        replay_testing::First(Run(), *gotKey, [](const json& t) { return t["hasKey"] == false; });
    ASSERT_TRUE(spent) << "the gate never took the key";
    const std::optional<json> gate = Object(Run()[*spent], "Gates/KeyGate");
    ASSERT_TRUE(gate);
    const double gateX = (*gate)["x"].get<double>();
    EXPECT_LT(Hero(Run()[*spent], "x"), gateX) << "the key is spent in front of the gate";
    // The hero holds "right" all the way, yet waits at the closed gate until it has risen.
    const auto through =
        replay_testing::First(Run(), *spent, [&](const json& t) { return Hero(t, "x") > gateX; });
    ASSERT_TRUE(through);
    EXPECT_GT(*through - *spent, 60u) << "the gate rises a second after it unlocks";
    const std::optional<std::size_t> finish = Played().FinishTick();
    ASSERT_TRUE(finish);
    EXPECT_LT(*through, *finish);
}

}  // namespace
