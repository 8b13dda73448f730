// The third level, the laser halls, played on its recorded route: every beam is passed in a
// dodge, so the hero ends the level unhurt; a hero who walks into a beam is hurt by it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "levels/recorded_level.h"

namespace {

using nlohmann::json;

constexpr char kRoute[] = "level_3_finish.replay";
using LevelThree = level_route::RecordedLevel<3, kRoute, 1600>;

constexpr char kIntoBeam[] = "level_3_into_beam.replay";
using LevelThreeBeam = level_route::RecordedLevel<3, kIntoBeam, 600>;

TEST_F(LevelThree, TheRouteReachesTheFlagWithAllThreeScrollsAndNoDeath) {
    ExpectFinishedWithEveryScroll();
}

TEST_F(LevelThree, EveryBeamIsPassedInADodgeAndTheHeroIsNeverHurt) {
    ExpectWholeRun();
    const std::optional<std::size_t> finish = Played().FinishTick();
    ASSERT_TRUE(finish);
    // The straight beams hang from the hall ceilings (y 7) and the block over the pit (y 10).
    struct Beam {
        double x, top;
    };
    for (const Beam beam : {Beam{17.0, 7.0}, Beam{31.0, 7.0}, Beam{35.0, 7.0}, Beam{48.0, 10.0}}) {
        int inside = 0;
        for (std::size_t t = 0; t <= *finish; ++t) {
            const json& bounds = Run()[t]["hero"]["bounds"];
            const bool across = bounds[0].get<double>() <= beam.x && bounds[2].get<double>() >= beam.x &&
                                bounds[1].get<double>() < beam.top;
            if (!across) continue;
            ++inside;
            EXPECT_TRUE(HeroFlag(Run()[t], "dogging")) << "beam at x " << beam.x << ", tick " << t;
        }
        EXPECT_GT(inside, 0) << "the route never crossed the beam at x " << beam.x;
    }
    for (std::size_t t = 0; t <= *finish; ++t)
        ASSERT_EQ(Run()[t]["hero"]["health"], 3) << "tick " << t;
    // The second hall's scroll lies between its two beams: the hero stood still there.
    const auto between = replay_testing::First(Run(), 0, [](const json& t) {
        const double x = t["hero"]["x"].get<double>();
        return x > 31.3 && x < 34.7 && std::abs(t["hero"]["vx"].get<double>()) < 0.05;
    });
    EXPECT_TRUE(between);
}

TEST_F(LevelThreeBeam, AHeroWhoWalksIntoABeamIsHurtByIt) {
    ExpectWholeRun();
    // The first hall's beam runs straight down from x 17 under the ceiling.
    const auto hurt = replay_testing::First(Run(), 0, [](const json& t) { return t["hero"]["health"] < 3; });
    ASSERT_TRUE(hurt) << "the beam never touched the hero";
    const json& bounds = Run()[*hurt]["hero"]["bounds"];
    EXPECT_NEAR(bounds[2].get<double>(), 17.0, 0.1) << "hurt as its front edge meets the beam";
    EXPECT_LT(Run().back()["hero"]["health"].get<int>(), 3);
}

}  // namespace
