#include <gtest/gtest.h>

#include "levels/level_route.h"

namespace {

// Placeholder until the first level's recorded routes land: the level loads and the hero stands.
TEST(LevelRoutes, TheFirstLevelLoadsAndTheHeroStandsAtTheStart) {
    platform::testing::TempFolder folder;
    const level_route::Route route = level_route::Play(folder, 1, "level_1_idle.replay", 60);
    ASSERT_EQ(route.ticks.size(), 60u);
    EXPECT_EQ(route.ScrollIds().size(), 3u);
    EXPECT_FALSE(route.FinishTick());
    EXPECT_FALSE(route.ScrollTaken(1, 1));
}

}  // namespace
