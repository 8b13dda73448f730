#include <gtest/gtest.h>

#include <optional>

#include "levels/level_route.h"

namespace {

// Tiled ids in "Level Map 8.tmj" (tools/levels/make_level8.py gives them in this order).
constexpr int kShutGate = 7;

const nlohmann::json* Object(const nlohmann::json& tick, int id) {
    for (const nlohmann::json& object : tick["objects"])
        if (object["id"] == id) return &object;
    return nullptr;
}

double HeroX(const nlohmann::json& tick) {
    return tick["hero"]["x"].get<double>();
}

// The whole level in one run: the finish route takes the three scrolls on its way.
class LevelEight : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new platform::testing::TempFolder;
        route = new level_route::Route(level_route::Play(*folder, 8, "level_8_finish.replay", 3300));
    }
    static void TearDownTestSuite() {
        delete route;
        delete folder;
    }
    static platform::testing::TempFolder* folder;
    static level_route::Route* route;
};
platform::testing::TempFolder* LevelEight::folder = nullptr;
level_route::Route* LevelEight::route = nullptr;

TEST_F(LevelEight, TheRouteReachesTheFlagWithTheThreeScrollsAndNothingWentWrong) {
    ASSERT_EQ(route->ticks.size(), 3300u);
    const auto finish = route->FinishTick();
    ASSERT_TRUE(finish);
    EXPECT_LT(*finish, 3250u) << "under a minute of play";
    EXPECT_EQ(route->ScrollIds().size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(route->ScrollTaken(8, id)) << "scroll " << id;
    EXPECT_EQ(route->ticks[*finish]["lives"], 9) << "no life lost, three won by the scrolls";
    EXPECT_EQ(route->Logged("error:"), 0);
    EXPECT_EQ(route->Logged("warning:"), 0);
}

TEST_F(LevelEight, TheEldersWarningHoldsTheHeroUntilTheTalkEnds) {
    const auto& ticks = route->ticks;
    const auto start = replay_testing::First(
        ticks, 0, [](const nlohmann::json& t) { return replay_testing::Logged(t, "StartDialog"); });
    ASSERT_TRUE(start);
    const auto end = replay_testing::First(
        ticks, *start, [](const nlohmann::json& t) { return replay_testing::Logged(t, "Finish Dialog"); });
    ASSERT_TRUE(end);
    EXPECT_GT(*end - *start, 300u) << "three lines, each read to its end";
    EXPECT_NEAR(HeroX(ticks[*end]), HeroX(ticks[*start]), 0.01) << "the hero listens, though Right is held";
    EXPECT_GT(HeroX(ticks[*end + 30]), HeroX(ticks[*end]) + 1.0) << "and walks on after";
}

TEST_F(LevelEight, TheCameraLooksIntoTheTunnelAndTheWayBackShuts) {
    const auto& ticks = route->ticks;
    const auto look = replay_testing::First(
        ticks, 0, [](const nlohmann::json& t) { return t["camera"]["x"].get<double>() > 24.0; });
    ASSERT_TRUE(look);
    EXPECT_LT(HeroX(ticks[*look]), 16.0) << "the view runs ahead of the hero into the dark";
    EXPECT_EQ(Object(ticks[*look], kShutGate), nullptr) << "the gate behind is not there yet";
    const auto shut = replay_testing::First(
        ticks, *look, [](const nlohmann::json& t) { return Object(t, kShutGate) != nullptr; });
    ASSERT_TRUE(shut);
    EXPECT_GT(HeroX(ticks[*shut]), 16.5) << "the hero was walked past it first";
    for (std::size_t i = *shut; i < ticks.size(); ++i)
        ASSERT_GT(HeroX(ticks[i]), 13.0) << "tick " << i << ": nothing goes back through";
}

TEST_F(LevelEight, WhatWaitsInTheDarkDiesOnTheWayAndTheCavernWidensTheView) {
    const auto& ticks = route->ticks;
    struct Lurker {
        int id;
        const char* kind;
        double passedX;  // the hero is past it by here
    };
    for (const Lurker& lurker : {Lurker{18, "Enemies/Walker", 36.0}, Lurker{25, "Enemies/Exploder", 52.0},
                                 Lurker{37, "Enemies/Minion", 91.0}}) {
        ASSERT_NE(Object(ticks.front(), lurker.id), nullptr) << lurker.kind;
        EXPECT_EQ((*Object(ticks.front(), lurker.id))["template"], lurker.kind);
        const auto past = replay_testing::First(
            ticks, 0, [&](const nlohmann::json& t) { return HeroX(t) > lurker.passedX; });
        ASSERT_TRUE(past) << lurker.kind;
        const nlohmann::json* body = Object(ticks[*past], lurker.id);
        EXPECT_TRUE(body == nullptr || (*body)["dead"].get<bool>())
            << lurker.kind << " still stands when the hero is past";
    }
    // The cavern's zone widens the view from 3 to 5 half-heights and gives it back outside.
    const auto inside =
        replay_testing::First(ticks, 0, [](const nlohmann::json& t) { return HeroX(t) > 80.0; });
    ASSERT_TRUE(inside);
    EXPECT_NEAR(ticks[*inside]["camera"]["size"].get<double>(), 5.0, 0.05);
    const auto outside =
        replay_testing::First(ticks, *inside, [](const nlohmann::json& t) { return HeroX(t) > 100.0; });
    ASSERT_TRUE(outside);
    EXPECT_NEAR(ticks[*outside]["camera"]["size"].get<double>(), 3.0, 0.05);
}

}  // namespace
