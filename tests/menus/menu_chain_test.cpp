// End to end through the executable: replays click the menus' buttons by name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using replay_testing::First;
using replay_testing::Logged;
using Tick = nlohmann::json;

std::vector<std::string> PanelsAt(const Tick& tick) {
    std::vector<std::string> out;
    if (tick.contains("panels"))
        for (const Tick& p : tick["panels"])
            out.push_back(p.get<std::string>());
    return out;
}

TEST(MenuReplays, ClicksGoFromTheMenuIntoTheLevelAndBackThenLeave) {
    const platform::testing::TempFolder folder;
    const auto run = replay_testing::RunHeadless(
        folder, replay_testing::ReplayPath("menu_to_level_and_back.replay"), 2000, {"--scene", "MainMenu"});
    ASSERT_FALSE(run.ticks.empty()) << "the run failed; see " << (folder.Path() / "out.txt");
    const auto at = [&](std::size_t tick) -> const Tick& { return run.ticks.at(tick); };
    EXPECT_EQ(at(0)["scene"], "MainMenu");
    EXPECT_EQ(PanelsAt(at(10)), std::vector<std::string>{"Canvas/StartMenu"});
    EXPECT_EQ(PanelsAt(at(30)), (std::vector<std::string>{"Canvas/StartMenu", "Canvas/Settings"}))
        << "a click on Settings";
    EXPECT_EQ(PanelsAt(at(70)), std::vector<std::string>{"Canvas/StartMenu"}) << "Escape went back";
    EXPECT_EQ(PanelsAt(at(90)), (std::vector<std::string>{"Canvas/StartMenu", "Canvas/WorldsChoose"}));

    // Level 1 loads behind the loading bar, then plays; its home button comes back to the menu.
    const auto level = First(run.ticks, 100, [](const Tick& t) { return t["scene"] == "Playing"; });
    ASSERT_TRUE(level.has_value());
    EXPECT_LE(*level, 103u) << "a load takes a tick or two";
    EXPECT_EQ(at(*level)["levelPlaying"], 1);
    EXPECT_TRUE(First(run.ticks, *level, [](const Tick& t) { return t["state"] == "Playing"; }).has_value());
    EXPECT_EQ(at(310)["menu"]["pause"], true) << "in the level, Escape pauses";
    const auto home = First(run.ticks, 320, [](const Tick& t) { return t["scene"] == "MainMenu"; });
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(PanelsAt(at(*home + 5)), std::vector<std::string>{"Canvas/StartMenu"});

    // Escape on the start menu asks; yes ends the run at once (no ticks after it).
    EXPECT_EQ(PanelsAt(at(430)), (std::vector<std::string>{"Canvas/StartMenu", "Canvas/ExitPanel"}));
    EXPECT_TRUE(Logged(run.ticks.back(), "Application: quit"));
    EXPECT_EQ(run.ticks.size(), 442u);
}

TEST(MenuReplays, AClickOnAWidgetThatIsNotShownIsAnErrorNamingTheLine) {
    const platform::testing::TempFolder folder;
    const std::string replay = (folder.Path() / "bad.replay").string();
    {
        std::ofstream out(replay);
        out << "# the shop is closed at tick 5\n5 click Canvas/Shop/Back\n6 click Canvas/NoSuchPanel\n";
    }
    const auto run = replay_testing::RunHeadless(folder, replay, 20, {"--scene", "MainMenu"}, true);
    ASSERT_EQ(run.ticks.size(), 20u);
    EXPECT_TRUE(
        Logged(run.ticks[5], "bad.replay:2: cannot click at tick 5: \"Canvas/Shop/Back\" is switched off"));
    EXPECT_TRUE(
        Logged(run.ticks[6], "bad.replay:3: cannot click at tick 6: no object at \"Canvas/NoSuchPanel\""));
}

}  // namespace
