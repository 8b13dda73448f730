#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "levels/level_route.h"

namespace {

// Tiled ids in "Level Map 4.tmj" (tools/levels/make_level4.py keeps them stable).
constexpr int kFerry = 8;
constexpr int kFirstSpikedBlock = 20;
constexpr int kSecondSpikedBlock = 21;
constexpr int kCliffLift = 30;
constexpr int kChasmRide = 32;
constexpr int kLedgeLift = 39;
constexpr int kBridgePlanks[] = {59, 60, 61};
constexpr int kBalance = 63;

std::optional<double> ObjectY(const nlohmann::json& tick, int id) {
    const nlohmann::json* object = level_route::ObjectIn(tick, id);
    return object ? std::optional<double>((*object)["y"].get<double>()) : std::nullopt;
}

const level_route::Route& LevelFourRoute() {
    return level_route::Shared(4, "level_4_finish.replay", 4100);
}

TEST(LevelFour, TheRouteReachesTheFlagWithAllThreeScrollsAndNoLifeLost) {
    const level_route::Route& route = LevelFourRoute();
    ASSERT_FALSE(route.ticks.empty());
    ASSERT_TRUE(route.FinishTick());
    EXPECT_EQ(route.ScrollIds().size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(route.ScrollTaken(4, id)) << "scroll " << id;
    EXPECT_EQ(route.Logged("error"), 0);
    EXPECT_EQ(route.Logged("Dead Zone"), 0);
    for (std::size_t i = 1; i < route.ticks.size(); ++i)
        ASSERT_GE(route.ticks[i]["lives"].get<int>(), route.ticks[i - 1]["lives"].get<int>()) << "tick " << i;
}

// Each pit is crossed standing on something that moves: the hero is on the ground while it is
// over the pit, and at the same height as the platform's top.
TEST(LevelFour, TheHeroIsCarriedOverEachPit) {
    struct Crossing {
        const char* name;
        int platform;
        double from, to, top;  // the pit's columns; the platform's top above its centre
    };
    const Crossing crossings[] = {
        {"ferry", kFerry, 14.5, 21.5, 0.25},
        {"first spiked block", kFirstSpikedBlock, 36.0, 38.0, 0.5},
        {"second spiked block", kSecondSpikedBlock, 40.0, 42.0, 0.5},
        {"chasm ride", kChasmRide, 68.5, 83.5, 0.25},
        {"first bridge plank", kBridgePlanks[0], 122.0, 123.0, 0.15},
        {"second bridge plank", kBridgePlanks[1], 123.0, 124.0, 0.15},
        {"third bridge plank", kBridgePlanks[2], 124.0, 125.0, 0.15},
    };
    const level_route::Route& route = LevelFourRoute();
    for (const Crossing& c : crossings) {
        int carried = 0;
        for (const nlohmann::json& tick : route.ticks) {
            const nlohmann::json& hero = tick["hero"];
            const double x = hero["x"].get<double>();
            const std::optional<double> y = ObjectY(tick, c.platform);
            if (hero["grounded"].get<bool>() && x > c.from && x < c.to && y &&
                std::abs(hero["y"].get<double>() - (*y + c.top)) < 0.05)
                ++carried;
        }
        EXPECT_GT(carried, 10) << c.name;
    }
}

// The lifts that move only while ridden wait at their foot until the hero steps on and are left
// at the top; the spiked blocks and the bridge planks drop once the hero has stood on them.
TEST(LevelFour, RiddenLiftsWaitForTheHeroAndSpikedBlocksDropAfterIt) {
    struct Lift {
        int id;
        double foot, top, heroReaches;
    };
    const Lift lifts[] = {{kCliffLift, 2.75, 6.75, 55.5}, {kLedgeLift, 6.75, 10.75, 87.5}};
    const level_route::Route& route = LevelFourRoute();
    const nlohmann::json& last = route.ticks.back();
    for (const Lift& lift : lifts) {
        for (const nlohmann::json& tick : route.ticks) {
            if (tick["hero"]["x"].get<double>() >= lift.heroReaches) break;
            ASSERT_NEAR(ObjectY(tick, lift.id).value_or(-100.0), lift.foot, 1e-3)
                << "lift " << lift.id << " tick " << tick["tick"];
        }
        EXPECT_NEAR(ObjectY(last, lift.id).value_or(0.0), lift.top, 1e-3) << "lift " << lift.id;
    }
    for (int block : {kFirstSpikedBlock, kSecondSpikedBlock}) {
        const std::optional<double> y = ObjectY(last, block);
        EXPECT_TRUE(!y || *y < 0.0) << "block " << block;
    }
    for (int plank : kBridgePlanks) {
        const double start = ObjectY(route.ticks.front(), plank).value_or(0.0);
        double lowest = start;
        for (const nlohmann::json& tick : route.ticks)
            lowest = std::min(lowest, ObjectY(tick, plank).value_or(start));
        EXPECT_LT(lowest, start - 1.0) << "plank " << plank;
    }
}

// The balance over the last pit: its pans sit flush with the ledges (tops 0.19 over its centre),
// the near one 2 left of it and the far one 2 right. The near pan sinks to its limit under the
// hero; that lifts the far pan, on which the hero lands above the ledges' height and which then
// sinks under it in turn, before the hero jumps off to the flag's ledge without falling in.
TEST(LevelFour, TheBalanceSinksUnderTheHerosWeightAndLiftsItsOtherPan) {
    const level_route::Route& route = LevelFourRoute();
    const nlohmann::json* balance = level_route::ObjectIn(route.ticks.front(), kBalance);
    ASSERT_TRUE(balance);
    ASSERT_EQ((*balance)["template"], "Gates/Balance");
    const double centre = (*balance)["x"].get<double>(), level = (*balance)["y"].get<double>() + 0.1875;
    struct Pan {
        const char* name;
        double middle;
        double highestAbove, lowestBelow;  // the hero's height on it against the level pans' top
    };
    const Pan pans[] = {{"near pan", centre - 2.0, 0.0, 1.4}, {"far pan", centre + 2.0, 0.4, 0.3}};
    for (const Pan& pan : pans) {
        double highest = -1e9, lowest = 1e9;
        int grounded = 0;
        for (const nlohmann::json& tick : route.ticks) {
            const double x = level_route::HeroX(tick);
            if (!tick["hero"]["grounded"].get<bool>() || std::abs(x - pan.middle) > 1.25) continue;
            ++grounded;
            highest = std::max(highest, level_route::HeroY(tick));
            lowest = std::min(lowest, level_route::HeroY(tick));
        }
        EXPECT_GT(grounded, 20) << pan.name;
        EXPECT_GE(highest, level + pan.highestAbove - 1e-3) << pan.name;
        EXPECT_LE(lowest, level - pan.lowestBelow) << pan.name;
        EXPECT_GE(lowest, level - 1.5 - 1e-3) << pan.name << " sank past its limit";
    }
    const std::optional<std::size_t> finish = route.FinishTick();
    ASSERT_TRUE(finish);
    for (std::size_t i = 0; i < *finish; ++i) {
        const double x = level_route::HeroX(route.ticks[i]);
        if (x > centre - 5.0 && x < centre + 5.0) {
            ASSERT_GT(level_route::HeroY(route.ticks[i]), 4.0) << "in the pit at tick " << i;
        }
    }
}

}  // namespace
