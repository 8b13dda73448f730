/*
 * Checks the talk, the tunnel, the lurkers and the camera of level 8 on one finish run shared by
 * all the tests. Searches over the trace pick out the tick of an event, from a log line, a
 * position or an object appearing, and the checks then compare the hero, the camera and the
 * objects at those ticks. Since an object missing from a tick comes back as null, absence is
 * itself a result here: a gate not yet shut, or a lurker already gone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "levels/level_route.h"

namespace {

using level_route::HeroX;
using level_route::ObjectIn;

// Tiled ids in "Level Map 8.tmj" (tools/levels/make_level8.py gives them in this order).
constexpr int kShutGate = 7;

// The whole level in one run: the finish route takes the three scrolls on its way.
const level_route::Route& Played() {
    return level_route::Shared(8, "level_8_finish.replay", 3300);
}

TEST(LevelEight, TheRouteReachesTheFlagWithTheThreeScrollsAndNothingWentWrong) {
    ASSERT_EQ(Played().ticks.size(), 3300u);
    // The flag has to be reached before tick 3250, about 54 seconds at 60 ticks a second.
    EXPECT_TRUE(level_route::FinishedWithTheThreeScrolls(Played(), 8, 3250)) << "under a minute of play";
    const auto finish = Played().FinishTick();
    ASSERT_TRUE(finish);
    EXPECT_EQ(Played().ticks[*finish]["lives"], 9) << "no life lost, three won by the scrolls";
}

TEST(LevelEight, TheEldersWarningHoldsTheHeroUntilTheTalkEnds) {
    const auto& ticks = Played().ticks;
    const auto start = replay_testing::First(
        ticks, 0, [](const nlohmann::json& t) { return replay_testing::Logged(t, "StartDialog"); });
    ASSERT_TRUE(start);
    const auto end = replay_testing::First(
        ticks, *start, [](const nlohmann::json& t) { return replay_testing::Logged(t, "Finish Dialog"); });
    ASSERT_TRUE(end);
    // 300 ticks are five seconds, so a talk that is skipped or cut short fails here.
    EXPECT_GT(*end - *start, 300u) << "three lines, each read to its end";
    EXPECT_NEAR(HeroX(ticks[*end]), HeroX(ticks[*start]), 0.01) << "the hero listens, though Right is held";
    // More than one unit in half a second shows the hero really walking. The trace must run at
    // least 30 ticks past the end of the talk.
    EXPECT_GT(HeroX(ticks[*end + 30]), HeroX(ticks[*end]) + 1.0) << "and walks on after";
}

TEST(LevelEight, TheCameraLooksIntoTheTunnelAndTheWayBackShuts) {
    const auto& ticks = Played().ticks;
    const auto look = replay_testing::First(
        ticks, 0, [](const nlohmann::json& t) { return t["camera"]["x"].get<double>() > 24.0; });
    ASSERT_TRUE(look);
    // With the camera beyond 24 and the hero short of 16, the view is over 8 units ahead.
    EXPECT_LT(HeroX(ticks[*look]), 16.0) << "the view runs ahead of the hero into the dark";
    EXPECT_EQ(ObjectIn(ticks[*look], kShutGate), nullptr) << "the gate behind is not there yet";
    const auto shut = replay_testing::First(
        ticks, *look, [](const nlohmann::json& t) { return ObjectIn(t, kShutGate) != nullptr; });
    ASSERT_TRUE(shut);
    EXPECT_GT(HeroX(ticks[*shut]), 16.5) << "the hero was walked past it first";
    // Runs to the end of the trace, past the flag too. The hero was beyond 16.5 when the gate
    // shut, so it may step back a little, but not to 13.
    for (std::size_t i = *shut; i < ticks.size(); ++i)
        ASSERT_GT(HeroX(ticks[i]), 13.0) << "tick " << i << ": nothing goes back through";
}

TEST(LevelEight, WhatWaitsInTheDarkDiesOnTheWayAndTheCavernWidensTheView) {
    const auto& ticks = Played().ticks;
    struct Lurker {
        int id;
        const char* kind;
        double passedX;  // the hero is past it by here
    };
    for (const Lurker& lurker : {Lurker{18, "Enemies/Walker", 36.0}, Lurker{25, "Enemies/Exploder", 52.0},
                                 Lurker{37, "Enemies/Minion", 91.0}}) {
        // Asserted first because the next line dereferences it. The template check then ties the
        // id to its kind, so a renumbered map fails here and not with a wrong body below.
        ASSERT_NE(ObjectIn(ticks.front(), lurker.id), nullptr) << lurker.kind;
        EXPECT_EQ((*ObjectIn(ticks.front(), lurker.id))["template"], lurker.kind);
        const auto past = replay_testing::First(
            ticks, 0, [&](const nlohmann::json& t) { return HeroX(t) > lurker.passedX; });
        ASSERT_TRUE(past) << lurker.kind;
        const nlohmann::json* body = ObjectIn(ticks[*past], lurker.id);
        EXPECT_TRUE(body == nullptr || (*body)["dead"].get<bool>())
            << lurker.kind << " still stands when the hero is past";
    }
    // The cavern's zone widens the view from 3 to 5 half-heights and gives it back outside.
    const auto inside =
        replay_testing::First(ticks, 0, [](const nlohmann::json& t) { return HeroX(t) > 80.0; });
    ASSERT_TRUE(inside);
    // Read at the first tick past x 80, so the widening must already be complete by then, not
    // merely begun.
    EXPECT_NEAR(ticks[*inside]["camera"]["size"].get<double>(), 5.0, 0.05);
    const auto outside =
        replay_testing::First(ticks, *inside, [](const nlohmann::json& t) { return HeroX(t) > 100.0; });
    ASSERT_TRUE(outside);
    EXPECT_NEAR(ticks[*outside]["camera"]["size"].get<double>(), 3.0, 0.05);
}

}  // namespace
