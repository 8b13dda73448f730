// The second level, the shafts, played on its recorded route: up the first shaft by two wall
// leaps, past the walker, into the tall shaft's pocket, four leaps to the top, back across to the
// left wall's top and down the planks to the flag. One run takes all three scrolls.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "levels/recorded_level.h"

namespace {

using nlohmann::json;

constexpr char kRoute[] = "level_2_finish.replay";
using LevelTwo = level_route::RecordedLevel<2, kRoute, 2200>;

TEST_F(LevelTwo, TheRouteReachesTheFlagWithAllThreeScrollsAndNoDeath) {
    ExpectFinishedWithEveryScroll();
}

TEST_F(LevelTwo, BothShaftsAreClimbedByWallSlidesAndLeaps) {
    ExpectWholeRun();
    // The first shaft is open over x 15..18 up to y 12, the tall one over x 45..48 up to y 20.
    EXPECT_GE(WallSlides(15.0, 18.0), 2);
    EXPECT_GE(WallSlides(45.0, 48.0), 5);
    // A leap throws the hero off its wall at 15 units/s or more: two in the first shaft, one into
    // the pocket and four up the rest of the tall one.
    int leaps = 0;
    for (std::size_t t = 1; t < Run().size(); ++t)
        if (HeroFlag(Run()[t - 1], "wallSliding") && std::abs(Hero(Run()[t], "vx")) >= 15.0) ++leaps;
    EXPECT_GE(leaps, 7);
    // Off the floor of the tall shaft and onto the slab at its top: 17 units.
    const auto onSlab = replay_testing::First(Run(), 0, [](const json& t) {
        return t["hero"]["grounded"].get<bool>() && t["hero"]["y"].get<double>() > 19.99;
    });
    ASSERT_TRUE(onSlab);
    EXPECT_GT(Hero(Run()[*onSlab], "x"), 48.0) << "on the slab, right of the shaft";
}

TEST_F(LevelTwo, TheSecondScrollLiesInThePocketOffTheTallShaft) {
    ExpectWholeRun();
    // The pocket: x 40..44 behind the shaft's left wall, its floor at y 8.
    const auto inPocket = replay_testing::First(Run(), 0, [](const json& t) {
        return t["hero"]["grounded"].get<bool>() && std::abs(t["hero"]["y"].get<double>() - 8.0) < 1e-3 &&
               t["hero"]["x"].get<double>() < 44.0;
    });
    ASSERT_TRUE(inPocket) << "the hero never stood in the pocket";
    const int livesBefore = Run()[*inPocket]["lives"].get<int>();
    const auto scroll = replay_testing::First(
        Run(), *inPocket, [&](const json& t) { return t["lives"].get<int>() > livesBefore; });
    ASSERT_TRUE(scroll);
    EXPECT_LT(Hero(Run()[*scroll], "x"), 42.0) << "taken at the back of the pocket";
    EXPECT_NEAR(Hero(Run()[*scroll], "y"), 8.0, 1e-3);
}

}  // namespace
