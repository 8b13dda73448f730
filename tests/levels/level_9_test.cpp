#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "levels/level_route.h"

namespace {

using level_route::HeroX;
using level_route::HeroY;
using level_route::ObjectIn;

// Tiled ids in "Level Map 9.tmj" (tools/levels/make_level9.py gives them in this order).
constexpr int kBarrel = 8;
constexpr int kFirstBridge = 17;
constexpr int kLastBridge = 22;
constexpr int kCrate = 24;
constexpr int kArcher = 28;
constexpr int kTripleDart = 44;
constexpr int kSummoner = 48;
constexpr double kPendulumA = 106.0, kPendulumB = 111.0;

/// The first tick after `from` at which the hero is more than 3 units from where it was a tick
/// before: nothing but a portal moves it that far.
std::optional<std::size_t> NextHop(const std::vector<nlohmann::json>& ticks, std::size_t from) {
    for (std::size_t i = from + 1; i < ticks.size(); ++i)
        if (std::abs(HeroX(ticks[i]) - HeroX(ticks[i - 1])) > 3.0) return i;
    return std::nullopt;
}

// The whole level in one run: the finish route takes the three scrolls on its way.
const level_route::Route& Played() {
    return level_route::Shared(9, "level_9_finish.replay", 3000);
}

TEST(LevelNine, TheRouteReachesTheFlagWithTheThreeScrollsAndNothingWentWrong) {
    ASSERT_EQ(Played().ticks.size(), 3000u);
    EXPECT_TRUE(level_route::FinishedWithTheThreeScrolls(Played(), 9, 2950)) << "under a minute of play";
    const auto finish = Played().FinishTick();
    ASSERT_TRUE(finish);
    EXPECT_EQ(Played().ticks[*finish]["lives"], 9) << "no life lost, three won by the scrolls";
}

TEST(LevelNine, OnlyThePortalsJoinTheSectionsAndEachOneIsTakenInTurn) {
    // Each hop: the hero stands in one portal's box and is next seen at the other end, feet on
    // the floor there, with nothing walked in between.
    struct Hop {
        const char* portal;
        double fromX, toX, toY;
    };
    const auto& ticks = Played().ticks;
    std::size_t from = 0;
    for (const Hop& hop :
         {Hop{"up to the ledge", 23.0, 28.0, 14.0}, Hop{"down to the last stretch", 58.5, 67.0, 3.0},
          Hop{"into the sealed room", 84.5, 72.5, 18.0}, Hop{"out of it", 72.5, 84.5, 3.0}}) {
        const auto jump = NextHop(ticks, from);
        ASSERT_TRUE(jump) << hop.portal;
        EXPECT_NEAR(HeroX(ticks[*jump - 1]), hop.fromX, 0.8) << hop.portal;
        EXPECT_NEAR(HeroX(ticks[*jump]), hop.toX, 0.01) << hop.portal;
        const auto landed = replay_testing::First(
            ticks, *jump, [](const nlohmann::json& t) { return t["hero"]["grounded"].get<bool>(); });
        ASSERT_TRUE(landed) << hop.portal;
        EXPECT_NEAR(HeroY(ticks[*landed]), hop.toY, 0.01) << hop.portal;
        from = *jump;
    }
    EXPECT_LT(from, *Played().FinishTick());
}

TEST(LevelNine,
     TheBridgeFallsBehindTheHeroTheBarrelBreaksAndTheLessonedDodgeGoesThroughTheCrateAndTheArcher) {
    const auto& ticks = Played().ticks;
    // The planks the hero runs over drop behind it (the first and the last; the middle ones it
    // jumps over for the scroll), and come back a few seconds later.
    for (const int plankId : {kFirstBridge, kLastBridge}) {
        const double plankX = (*ObjectIn(ticks.front(), plankId))["x"].get<double>();
        const auto dropped = replay_testing::First(ticks, 0, [&](const nlohmann::json& t) {
            const nlohmann::json* plank = ObjectIn(t, plankId);
            return plank && (*plank)["y"].get<double>() < 12.0;
        });
        ASSERT_TRUE(dropped) << "plank " << plankId;
        EXPECT_GT(HeroX(ticks[*dropped]), plankX + 0.5)
            << "plank " << plankId << " falls once the hero is past";
        EXPECT_GT(HeroY(ticks[*dropped]), 13.9) << "and the hero is still up";
        const auto back = replay_testing::First(ticks, *dropped, [&](const nlohmann::json& t) {
            const nlohmann::json* plank = ObjectIn(t, plankId);
            return plank && std::abs((*plank)["y"].get<double>() - 13.85) < 0.01;
        });
        ASSERT_TRUE(back) << "plank " << plankId;
        EXPECT_LT(*back - *dropped, 240u) << "plank " << plankId;
    }

    ASSERT_NE(ObjectIn(ticks.front(), kBarrel), nullptr);
    const auto broken = replay_testing::First(
        ticks, 0, [](const nlohmann::json& t) { return ObjectIn(t, kBarrel) == nullptr; });
    ASSERT_TRUE(broken) << "two sword strokes break the barrel";
    EXPECT_LT(HeroX(ticks[*broken]), 20.5) << "before the hero walks on";
    // Off the bridge the game stops on the dodge lesson until Return is pressed, a second later.
    const auto lesson =
        replay_testing::First(ticks, 0, [](const nlohmann::json& t) { return t["timeScale"] == 0.0; });
    ASSERT_TRUE(lesson);
    EXPECT_GT(HeroX(ticks[*lesson]), 46.0);
    const auto read =
        replay_testing::First(ticks, *lesson, [](const nlohmann::json& t) { return t["timeScale"] == 1.0; });
    ASSERT_TRUE(read);
    EXPECT_EQ(*read - *lesson, 60u);
    EXPECT_EQ(ticks[*read]["time"], ticks[*lesson]["time"]) << "no game time passes on the lesson";
    // The archer shoots from behind the crate, which stops darts; a dodge goes through both.
    const double crateStart = (*ObjectIn(ticks.front(), kCrate))["x"].get<double>();
    const auto archerDown = replay_testing::First(ticks, 0, [](const nlohmann::json& t) {
        const nlohmann::json* archer = ObjectIn(t, kArcher);
        return archer == nullptr || (*archer)["dead"].get<bool>();
    });
    ASSERT_TRUE(archerDown);
    EXPECT_TRUE(ticks[*archerDown - 1]["hero"]["dogging"].get<bool>()) << "the dodge is what kills it";
    EXPECT_EQ(ticks[*archerDown]["hero"]["health"], 3) << "without an arrow taken";
    EXPECT_GT(std::abs((*ObjectIn(ticks[*archerDown + 10], kCrate))["x"].get<double>() - crateStart), 0.3)
        << "the dodge knocks the crate aside";
}

TEST(LevelNine, TheHeroWaitsOutThePendulumsAndTheTripleDartBringsTheSummonerDown) {
    const auto& ticks = Played().ticks;
    const auto armed = replay_testing::First(
        ticks, 0, [](const nlohmann::json& t) { return ObjectIn(t, kTripleDart) == nullptr; });
    ASSERT_TRUE(armed) << "the triple dart is picked up";
    // Walking straight on meets the first ball at its lowest; the route stops short and goes on
    // a second later, and passes under both unhurt.
    const auto wait = replay_testing::First(
        ticks, *armed, [](const nlohmann::json& t) { return t["hero"]["vx"].get<double>() < 0.5; });
    ASSERT_TRUE(wait);
    EXPECT_LT(HeroX(ticks[*wait]), kPendulumA - 2.0);
    const auto past = replay_testing::First(
        ticks, *wait, [](const nlohmann::json& t) { return HeroX(t) > kPendulumB + 2.0; });
    ASSERT_TRUE(past);
    for (std::size_t i = *armed; i <= *past; ++i)
        ASSERT_EQ(ticks[i]["hero"]["health"], 3) << "tick " << i;
    // One throw of three darts from out of its reach.
    const auto down = replay_testing::First(ticks, *past, [](const nlohmann::json& t) {
        const nlohmann::json* summoner = ObjectIn(t, kSummoner);
        return summoner == nullptr || (*summoner)["dead"].get<bool>();
    });
    ASSERT_TRUE(down);
    EXPECT_LT(HeroX(ticks[*down]), (*ObjectIn(ticks[*past], kSummoner))["x"].get<double>() - 3.0);
    EXPECT_EQ(ticks[*Played().FinishTick()]["hero"]["health"], 3);
}

}  // namespace
