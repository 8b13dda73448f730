// End to end through the executable: from the main menu to the world map, level 1 (a small map
// with a finish flag) played to the flag, the results' next-level button, then back to the main
// menu, where the map now starts level 2.
#include <gtest/gtest.h>

#include <string>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using replay_testing::First;
using Tick = nlohmann::json;

TEST(MapRoundTrip, TheMapStartsLevelOneAndAfterItsFinishLevelTwo) {
    const platform::testing::TempFolder folder;
    const std::string map = std::string(DARTBLADE_MAPS) + "/finish.tmj";
    const auto run = replay_testing::RunHeadless(folder, replay_testing::ReplayPath("map_round_trip.replay"),
                                                 1500, {"--scene", "MainMenu", "--level-file", map});
    ASSERT_EQ(run.ticks.size(), 1500u) << "the run failed; see " << (folder.Path() / "out.txt");
    const auto in = [](const char* scene) { return [scene](const Tick& t) { return t["scene"] == scene; }; };

    const auto level1 = First(run.ticks, 40, in("Playing"));
    ASSERT_TRUE(level1) << "the map's first level button loads the level";
    EXPECT_EQ(run.ticks[*level1]["levelPlaying"], 1);
    const auto finished = First(run.ticks, *level1, [](const Tick& t) { return t["state"] == "Finish"; });
    ASSERT_TRUE(finished) << "the hero never reached the flag";
    EXPECT_LT(*finished, 400u) << "while Right was held";
    EXPECT_EQ(run.ticks[*finished]["levelHighest"], 1);

    const auto next = First(run.ticks, 1000, [](const Tick& t) { return t["levelPlaying"] == 2; });
    ASSERT_TRUE(next) << "the next-level button";
    EXPECT_EQ(run.ticks[*next]["levelHighest"], 2) << "level 2 unlocked and stored";

    const auto home = First(run.ticks, 1320, in("MainMenu"));
    ASSERT_TRUE(home) << "home from the pause panel";
    EXPECT_EQ(run.ticks[*home]["levelHighest"], 2);
    // The map's second level button is usable now: it starts level 2.
    const auto level2 = First(run.ticks, 1420, in("Playing"));
    ASSERT_TRUE(level2) << "level 2 did not start from the map";
    EXPECT_EQ(run.ticks[*level2]["levelPlaying"], 2);
}

}  // namespace
