// End to end: the shipped executable, headless, on a small map with a finish flag. The trace shows
// the pause stopping game time and the hero while Right is held, the finish at the flag, the
// results panel, and the next-level button (picked with the arrows and Enter) unlocking level 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;
using replay_testing::First;
using replay_testing::Logged;

const std::string kMap = std::string(DARTBLADE_MAPS) + "/finish.tmj";

TEST(MenuReplay, EscapePausesAndResumesThenTheFlagFinishesAndNextLevelUnlocks) {
    platform::testing::TempFolder folder;
    // The next level of this map has no map of its own: the run ends with that error, after the
    // unlock has been stored.
    const replay_testing::HeadlessRun played = replay_testing::RunHeadless(
        folder, replay_testing::ReplayPath("pause_and_finish.replay"), 990, {"--level-file", kMap}, true);
    const std::vector<json>& run = played.ticks;
    ASSERT_EQ(run.size(), 990u) << "see " << (folder.Path() / "out.txt");

    // Paused at tick 150 with Right held: the clock and the hero stand still for 60 ticks.
    const json& paused = run[150];
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_TRUE(paused["menu"]["pause"]);
    EXPECT_FALSE(paused["menu"]["hud"]);
    const double walkedBefore = run[149]["hero"]["x"].get<double>() - run[129]["hero"]["x"].get<double>();
    EXPECT_GT(walkedBefore, 0.5) << "the hero was running before the pause";
    for (std::size_t i = 151; i < 210; ++i) {
        ASSERT_EQ(run[i]["time"], paused["time"]) << "tick " << i;
        ASSERT_EQ(run[i]["hero"]["x"], paused["hero"]["x"]) << "tick " << i;
        ASSERT_EQ(run[i]["state"], "Playing");
    }
    const json& resumed = run[210];
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_FALSE(resumed["menu"]["pause"]);
    EXPECT_TRUE(resumed["menu"]["hud"]);
    EXPECT_GT(run[230]["hero"]["x"].get<double>(), resumed["hero"]["x"].get<double>() + 0.5)
        << "Right still held: the hero runs on";

    const auto finished = First(run, 210, [](const json& t) { return t["state"] == "Finish"; });
    ASSERT_TRUE(finished) << "the hero never reached the flag";
    EXPECT_LT(*finished, 330u) << "reached while Right was held";
    const double flagX = 13.5;  // the 1-unit zone over x 13..14
    EXPECT_NEAR(run[*finished]["hero"]["x"].get<double>(), flagX - 0.8, 0.15) << "its box meets the zone";
    EXPECT_FALSE(run[*finished + 2]["menu"]["hud"]) << "the results sequence hides the HUD";

    const auto results = First(run, *finished, [](const json& t) { return t["menu"]["results"] == true; });
    ASSERT_TRUE(results);
    const double wait = run[*results]["time"].get<double>() - run[*finished]["time"].get<double>();
    EXPECT_NEAR(wait, 10.0, 2.0 / 60.0 + 1e-3) << "10 s after the finish (the finish runs a tick later)";
    EXPECT_EQ(run[*results]["levelHighest"], 1);

    const auto unlocked = First(run, *results, [](const json& t) { return t["levelHighest"] == 2; });
    ASSERT_TRUE(unlocked) << "the next-level button was not pressed";
    EXPECT_EQ(*unlocked, 975u) << "Enter on the third button";
    EXPECT_TRUE(Logged(run[*unlocked], "Unlock new level"));
    EXPECT_EQ(run[*unlocked]["levelPlaying"], 2);
    EXPECT_EQ(run.back()["levelHighest"], 2) << "stored";
}

}  // namespace
