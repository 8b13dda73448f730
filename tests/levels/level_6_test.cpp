#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "levels/level_route.h"

namespace {

// Tiled ids in "Level Map 6.tmj" (tools/levels/make_level6.py keeps them
// stable).
constexpr int kGodItem = 27;
constexpr int kPool = 46;
constexpr int kPiranha = 47;

const level_route::Route& LevelSixRoute() {
    return level_route::Shared(6, "level_6_finish.replay", 4200);
}

TEST(LevelSix, TheRouteFightsThroughToTheFlagWithAllThreeScrollsAndNoLifeLost) {
    const level_route::Route& route = LevelSixRoute();
    ASSERT_FALSE(route.ticks.empty());
    ASSERT_TRUE(route.FinishTick());
    EXPECT_EQ(route.ScrollIds().size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(route.ScrollTaken(6, id)) << "scroll " << id;
    EXPECT_EQ(route.Logged("error"), 0);
    for (std::size_t i = 1; i < route.ticks.size(); ++i)
        ASSERT_GE(route.ticks[i]["lives"].get<int>(), route.ticks[i - 1]["lives"].get<int>()) << "tick " << i;
}

// Each ambush is beaten, not slipped past: the walkers, both archers on their ledges and the
// summoner fall to darts, the imp by the flag to the sword, before the hero goes by them.
TEST(LevelSix, EachAmbushFallsBeforeTheHeroPassesIt) {
    struct Ambusher {
        const char* name;
        int id;
    };
    const Ambusher ambushers[] = {
        {"first walker", 7},  {"second walker", 8}, {"lower archer", 11},
        {"upper archer", 12}, {"summoner", 21},     {"imp by the flag", 42},
    };
    const level_route::Route& route = LevelSixRoute();
    for (const Ambusher& a : ambushers) {
        const nlohmann::json* first = level_route::ObjectIn(route.ticks.front(), a.id);
        ASSERT_TRUE(first && first->contains("health")) << a.name;
        const double startX = (*first)["x"].get<double>();
        const std::optional<std::size_t> dead =
            replay_testing::First(route.ticks, 0, [&](const nlohmann::json& t) {
                const nlohmann::json* o = level_route::ObjectIn(t, a.id);
                return !o || (*o)["dead"] == true;
            });
        ASSERT_TRUE(dead) << a.name;
        EXPECT_LT(route.ticks[*dead]["hero"]["x"].get<double>(), startX)
            << a.name << " fell in front of the hero";
    }
}

// The invincibility charm carries the hero through the mixed band unhurt: from the charm to past
// the bomber's post its health does not drop although it runs through their blows; the view
// draws back over their yard.
TEST(LevelSix, TheCharmCarriesTheHeroThroughTheMixedBandUnhurt) {
    const level_route::Route& route = LevelSixRoute();
    const std::optional<std::size_t> taken = replay_testing::First(
        route.ticks, 1, [](const nlohmann::json& t) { return !level_route::ObjectIn(t, kGodItem); });
    ASSERT_TRUE(taken);
    const int health = route.ticks[*taken]["hero"]["health"].get<int>();
    const std::optional<std::size_t> past = replay_testing::First(
        route.ticks, *taken, [](const nlohmann::json& t) { return t["hero"]["x"].get<double>() > 109.0; });
    ASSERT_TRUE(past);
    for (std::size_t i = *taken; i <= *past; ++i)
        ASSERT_GE(route.ticks[i]["hero"]["health"].get<int>(), health) << "tick " << i;
    double widest = 0.0;  // the view draws back over the band's yard
    for (std::size_t i = *taken; i <= *past; ++i)
        widest = std::max(widest, route.ticks[i]["camera"]["size"].get<double>());
    EXPECT_GT(widest, 3.5);
}

// The road dips into a wading pool before the flag: the hero goes down into the water (lower than
// the road, inside the pool's rectangle), the piranha in it falls to the sword before it bites, and
// the hero climbs out on the far side with the health it came in with.
TEST(LevelSix, TheHeroWadesThePoolAndThePiranhaFallsBeforeItBites) {
    const level_route::Route& route = LevelSixRoute();
    const nlohmann::json* pool = level_route::ObjectIn(route.ticks.front(), kPool);
    const nlohmann::json* piranha = level_route::ObjectIn(route.ticks.front(), kPiranha);
    ASSERT_TRUE(pool && piranha);
    EXPECT_EQ((*pool)["template"], "Enemies/WaterZone");
    EXPECT_EQ((*piranha)["template"], "Enemies/Swimmer");
    const double left = (*pool)["x"].get<double>() - 5.0, right = (*pool)["x"].get<double>() + 5.0;
    const double surface = (*pool)["y"].get<double>() + 0.5;
    const std::optional<std::size_t> in = replay_testing::First(route.ticks, 0, [&](const nlohmann::json& t) {
        const double x = level_route::HeroX(t);
        return x > left && x < right && level_route::HeroY(t) < surface - 0.5;
    });
    ASSERT_TRUE(in) << "the hero never goes down into the water";
    const std::optional<std::size_t> out = replay_testing::First(
        route.ticks, *in, [&](const nlohmann::json& t) { return level_route::HeroX(t) > right; });
    ASSERT_TRUE(out) << "the hero never climbs out";
    const int health = route.ticks[*in]["hero"]["health"].get<int>();
    for (std::size_t i = *in; i <= *out; ++i)
        ASSERT_EQ(route.ticks[i]["hero"]["health"].get<int>(), health) << "bitten at tick " << i;
    const std::optional<std::size_t> dead =
        replay_testing::First(route.ticks, *in, [](const nlohmann::json& t) {
            const nlohmann::json* o = level_route::ObjectIn(t, kPiranha);
            return !o || (*o)["dead"] == true;
        });
    ASSERT_TRUE(dead);
    EXPECT_LT(*dead, *out);
    // It stayed in the water all the while: below the surface, between the pool's walls.
    for (std::size_t i = 0; i < *dead; ++i) {
        const nlohmann::json* o = level_route::ObjectIn(route.ticks[i], kPiranha);
        ASSERT_TRUE(o);
        ASSERT_LT((*o)["y"].get<double>(), surface) << "tick " << i;
        ASSERT_GT((*o)["x"].get<double>(), left) << "tick " << i;
        ASSERT_LT((*o)["x"].get<double>(), right) << "tick " << i;
    }
}

}  // namespace
