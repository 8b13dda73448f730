// End to end: on the first level the hero steps into the elder behind the start, taps through his
// three lines and plays on; the executable's trace shows the talk in its state and log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"

namespace {

using nlohmann::json;
using replay_testing::First;
using replay_testing::Logged;

TEST(LevelOneReplay, TheHeroWalksIntoTheElderTapsThroughThreeLinesAndPlaysOn) {
    platform::testing::TempFolder folder;
    const std::vector<json> run =
        replay_testing::RunHeadless(folder, replay_testing::ReplayPath("opening_talk.replay"), 1100).ticks;
    ASSERT_EQ(run.size(), 1100u) << "the run did not finish; see " << (folder.Path() / "out.txt");

    const auto start = First(run, 0, [](const json& t) { return Logged(t, "StartDialog"); });
    ASSERT_TRUE(start) << "the hero never reached the elder";
    EXPECT_LT(run[*start]["hero"]["x"].get<double>(), 4.0) << "he stands left of the start";
    const auto end = First(run, *start, [](const json& t) { return Logged(t, "Finish Dialog"); });
    ASSERT_TRUE(end) << "the talk never ended";

    // Three lines, each typed to its end before the tap that goes on; the last tap ends the talk.
    std::vector<std::size_t> typed;
    for (std::size_t i = *start; i <= *end; ++i)
        if (Logged(run[i], "Done")) typed.push_back(i);
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_LT(typed.back(), *end);
    EXPECT_EQ(run[*end]["tick"], 700) << "ended by the third Enter";

    // A talk keeps the run live, and the hero listens where he stopped.
    const double x = run[*start + 5]["hero"]["x"].get<double>();
    for (std::size_t i = *start; i <= *end; ++i) {
        ASSERT_EQ(run[i]["state"], "Playing") << "tick " << run[i]["tick"];
        if (i < *start + 5) continue;
        ASSERT_NEAR(run[i]["hero"]["x"].get<double>(), x, 1e-3) << "tick " << run[i]["tick"];
    }

    // Then on to the right, past the sign and the checkpoint, without a second talk.
    const auto past = First(run, *end, [](const json& t) { return t["hero"]["x"].get<double>() > 12.0; });
    ASSERT_TRUE(past) << "the hero did not play on";
    EXPECT_EQ(run[*past]["state"], "Playing");
    int talks = 0;
    for (const json& t : run)
        talks += Logged(t, "StartDialog") ? 1 : 0;
    EXPECT_EQ(talks, 1);
    EXPECT_EQ(run.back()["state"], "Playing");
}

}  // namespace
