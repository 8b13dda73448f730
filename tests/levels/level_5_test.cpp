/*
 * Replays recorded routes on level 5 and checks the trace they leave, tick by tick. The finish
 * test and the spring test read one shared run, while the reckless test plays its own in a
 * temporary folder. Events are found by search, and the tick of one event is where the hunt for
 * the next begins, so their order is tested too. A found tick is asserted before it serves as an
 * index.
 */
#include <gtest/gtest.h>

#include <optional>

#include "levels/level_route.h"

namespace {

const level_route::Route& LevelFiveRoute() {
    return level_route::Shared(5, "level_5_finish.replay", 3200);
}

// Health below 3 counts as hurt. The result is empty when no such tick follows, which is what the
// finish route expects.
std::optional<std::size_t> FirstHurt(const std::vector<nlohmann::json>& ticks, std::size_t from) {
    return replay_testing::First(ticks, from,
                                 [](const nlohmann::json& t) { return t["hero"]["health"] < 3; });
}

TEST(LevelFive, TheRouteRunsTheGauntletToTheFlagWithAllThreeScrollsUnhurt) {
    const level_route::Route& route = LevelFiveRoute();
    ASSERT_FALSE(route.ticks.empty());
    ASSERT_TRUE(route.FinishTick());
    EXPECT_EQ(route.ScrollIds().size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(route.ScrollTaken(5, id)) << "scroll " << id;
    EXPECT_EQ(route.Logged("error"), 0);
    bool barrelLeft = false;  // two sword strokes break the barrel across the way to the flag
    for (const nlohmann::json& object : route.ticks[*route.FinishTick()]["objects"])
        barrelLeft = barrelLeft || object["template"] == "Traps/Barrel";
    EXPECT_FALSE(barrelLeft);
    EXPECT_FALSE(FirstHurt(route.ticks, 0)) << "hurt at tick " << FirstHurt(route.ticks, 0).value_or(0);
}

// Both springs throw the hero faster than any jump (14.4 units/s) and onto the
// planks above them.
TEST(LevelFive, EachSpringLaunchesTheHeroOntoItsPlank) {
    struct SpringPlank {
        double springX, plankFrom, plankTo, plankTop;
    };
    const SpringPlank springs[] = {{17.0, 18.0, 24.0, 7.0}, {63.0, 64.0, 70.0, 7.0}};
    const level_route::Route& route = LevelFiveRoute();
    for (const SpringPlank& s : springs) {
        const std::optional<std::size_t> launch =
            replay_testing::First(route.ticks, 0, [&](const nlohmann::json& t) {
                const nlohmann::json& hero = t["hero"];
                // 16.0 lies above the 14.4 of a jump, so a plain jump near the spring does not
                // match. For the first spring x must be between 16.0 and 18.0.
                return hero["vy"] > 16.0 && hero["x"] > s.springX - 1.0 && hero["x"] < s.springX + 1.0;
            });
        ASSERT_TRUE(launch) << "spring at " << s.springX;
        const std::optional<std::size_t> landed =
            replay_testing::First(route.ticks, *launch + 1, [&](const nlohmann::json& t) {
                // Grounded alone would also match the floor below: y above 5 rules that out, and
                // vy at or below zero rules out a tick that still rises.
                return t["hero"]["grounded"] == true && t["hero"]["vy"].get<double>() <= 0.0 &&
                       t["hero"]["y"].get<double>() > 5.0;
            });
        ASSERT_TRUE(landed);
        const nlohmann::json& hero = route.ticks[*landed]["hero"];
        EXPECT_NEAR(hero["y"].get<double>(), s.plankTop, 1e-3) << "spring at " << s.springX;
        EXPECT_GT(hero["x"].get<double>(), s.plankFrom);
        EXPECT_LT(hero["x"].get<double>(), s.plankTo);
    }
}

// Run straight in without waiting: the fire jets burn the hero, the spear row
// finishes it off, and it is back at the checkpoint before them.
TEST(LevelFive, RunningStraightInIsBurnedByTheJetsAndStoppedByTheSpears) {
    // Declared before the route so that it is destroyed after it: the route's store is opened on
    // this folder.
    platform::testing::TempFolder folder;
    const level_route::Route route = level_route::Play(folder, 5, "level_5_reckless.replay", 1000);
    ASSERT_FALSE(route.ticks.empty());
    const std::optional<std::size_t> burned = FirstHurt(route.ticks, 0);
    ASSERT_TRUE(burned);
    const double burnedAt = route.ticks[*burned]["hero"]["x"].get<double>();
    EXPECT_GT(burnedAt, 30.3);
    EXPECT_LT(burnedAt, 37.7);
    // The two x windows do not overlap (30.3 to 37.7, then 39.0 to 41.9), so a single blow cannot
    // pass for both hurts.
    const std::optional<std::size_t> speared = replay_testing::First(
        route.ticks, *burned, [](const nlohmann::json& t) { return t["hero"]["health"] < 2; });
    ASSERT_TRUE(speared);
    const double spearedAt = route.ticks[*speared]["hero"]["x"].get<double>();
    EXPECT_GT(spearedAt, 39.0);
    EXPECT_LT(spearedAt, 41.9);
    const std::optional<std::size_t> dead = replay_testing::First(
        route.ticks, *speared, [](const nlohmann::json& t) { return t["state"] == "Waiting"; });
    ASSERT_TRUE(dead);
    const std::optional<std::size_t> back =
        replay_testing::First(route.ticks, *dead, [](const nlohmann::json& t) { return t["lives"] < 7; });
    ASSERT_TRUE(back);
    EXPECT_NEAR(route.ticks[*back]["hero"]["x"].get<double>(), 26.0, 0.1) << "respawned at the checkpoint";
}

}  // namespace
