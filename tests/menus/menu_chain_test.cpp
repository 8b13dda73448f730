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

// Runs the game headless on replay files and checks the record of each tick: its scene, panel
// stack, state and log. RunHeadless is given a scene to start in, RunFromTheFirstScene goes
// through the whole chain, and two runs in one folder share the save. PanelsAt turns a tick's
// panel list into strings, empty if the tick has none, and SceneVisits reduces a run to its
// changes of scene. The tick numbers checked here follow the timing of the clicks in the replays,
// so a replay and its checks have to change together.
std::vector<std::string> PanelsAt(const Tick& tick) {
    std::vector<std::string> out;
    if (tick.contains("panels"))
        for (const Tick& p : tick["panels"])
            out.push_back(p.get<std::string>());
    return out;
}

TEST(MenuReplays, ClicksGoFromTheMenuIntoTheLevelAndBackThenLeave) {
    const platform::testing::TempFolder folder;
    // 2000 is only an upper limit: the replay quits the game, and the run ends after 442 ticks.
    const auto run = replay_testing::RunHeadless(
        folder, replay_testing::ReplayPath("menu_to_level_and_back.replay"), 2000, {"--scene", "MainMenu"});
    ASSERT_FALSE(run.ticks.empty()) << "the run failed; see " << (folder.Path() / "out.txt");
    // Uses the checked at(), so a run that ends early fails the test with an exception instead of
    // reading past the end. The return type is spelled out to hand back a reference and not a copy
    // of the whole tick.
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
    // The search began at tick 100, so the level has to appear at one of the ticks 100 to 103.
    EXPECT_LE(*level, 103u) << "a load takes a tick or two";
    EXPECT_EQ(at(*level)["levelPlaying"], 1);
    // Searched from the level's first tick, because the scene is there before its state becomes
    // Playing.
    EXPECT_TRUE(First(run.ticks, *level, [](const Tick& t) { return t["state"] == "Playing"; }).has_value());
    EXPECT_EQ(at(310)["menu"]["pause"], true) << "in the level, Escape pauses";
    const auto home = First(run.ticks, 320, [](const Tick& t) { return t["scene"] == "MainMenu"; });
    ASSERT_TRUE(home.has_value());
    // Looks five ticks after the scene change, which leaves the menu time to open its first panel.
    EXPECT_EQ(PanelsAt(at(*home + 5)), std::vector<std::string>{"Canvas/StartMenu"});

    // Escape on the start menu asks; yes ends the run at once (no ticks after it).
    EXPECT_EQ(PanelsAt(at(430)), (std::vector<std::string>{"Canvas/StartMenu", "Canvas/ExitPanel"}));
    EXPECT_TRUE(Logged(run.ticks.back(), "Application: quit"));
    // Ticks count from 0, so the last is 441, and it is the one that carries the quit message.
    EXPECT_EQ(run.ticks.size(), 442u);
}

TEST(MenuReplays, AClickOnAWidgetThatIsNotShownIsAnErrorNamingTheLine) {
    const platform::testing::TempFolder folder;
    const std::string replay = (folder.Path() / "bad.replay").string();
    {
        // The inner block closes the stream, so the whole file is on disk before the run reads it.
        std::ofstream out(replay);
        out << "# the shop is closed at tick 5\n5 click Canvas/Shop/Back\n6 click Canvas/NoSuchPanel\n";
    }
    const auto run = replay_testing::RunHeadless(folder, replay, 20, {"--scene", "MainMenu"}, true);
    // A refused click is logged but does not stop the run: all 20 ticks are played.
    ASSERT_EQ(run.ticks.size(), 20u);
    EXPECT_TRUE(
        Logged(run.ticks[5], "bad.replay:2: cannot click at tick 5: \"Canvas/Shop/Back\" is switched off"));
    EXPECT_TRUE(
        Logged(run.ticks[6], "bad.replay:3: cannot click at tick 6: no object at \"Canvas/NoSuchPanel\""));
}

// Ticks of the first entry into each scene, in order, with the scene's name.
std::vector<std::pair<std::size_t, std::string>> SceneVisits(const std::vector<Tick>& ticks) {
    std::vector<std::pair<std::size_t, std::string>> out;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const std::string scene = ticks[i]["scene"].get<std::string>();
        // Compares with the last visit only, so coming back to a scene counts again: MainMenu,
        // Playing, MainMenu gives three entries. A scene that loads itself again keeps its name
        // and adds none.
        if (out.empty() || out.back().second != scene) out.emplace_back(i, scene);
    }
    return out;
}

TEST(MenuReplays, WithNoOptionsTheGameRunsTheChainIntoTheLevelAndBackAndTheStoryOnlyOnce) {
    const platform::testing::TempFolder folder;
    const auto first = replay_testing::RunFromTheFirstScene(
        folder, replay_testing::ReplayPath("first_scene_to_level.replay"), 1200);
    ASSERT_FALSE(first.ticks.empty()) << "the run failed; see " << (folder.Path() / "out.txt");
    std::vector<std::string> names;
    for (const auto& [tick, name] : SceneVisits(first.ticks))
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Splash", "StartScene", "Logo Scene", "story begin game",
                                               "MainMenu", "Playing", "MainMenu"}));
    const auto visits = SceneVisits(first.ticks);
    ASSERT_GE(visits.size(), 3u);
    // The run has 60 ticks to the second, so 7 seconds are 420 ticks.
    EXPECT_NEAR(static_cast<double>(visits[1].first), 420.0, 2.0) << "the splash lasts 7 seconds";
    // 2 seconds are 120 ticks, and the load adds about two more.
    EXPECT_NEAR(static_cast<double>(visits[3].first - visits[2].first), 122.0, 3.0)
        << "the logo waits 2 seconds, then loads";

    // A later launch on the same save: the logo goes straight to the main menu.
    const auto second =
        replay_testing::RunFromTheFirstScene(folder, replay_testing::ReplayPath("start_only.replay"), 700);
    // The list still holds the first run's scenes, and the loop below only appends.
    names.clear();
    for (const auto& [tick, name] : SceneVisits(second.ticks))
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Splash", "StartScene", "Logo Scene", "MainMenu"}));
}

// The player's whole way: from the first scene through the menus and the world map into level 1,
// played to its flag on its recorded route, on to level 2 by the results' button, home, and back
// into level 2 from the map, whose level 2 button is usable now.
TEST(MenuReplays, FromTheFirstSceneTheMapStartsLevelOneWhoseFlagUnlocksLevelTwoOnTheMap) {
    const platform::testing::TempFolder folder;
    const auto run = replay_testing::RunFromTheFirstScene(
        folder, replay_testing::ReplayPath("first_scene_round_trip.replay"), 4500);
    // The full count also shows that the game neither quit nor stopped early.
    ASSERT_EQ(run.ticks.size(), 4500u) << "the run failed; see " << (folder.Path() / "out.txt");
    std::vector<std::string> names;
    for (const auto& [tick, name] : SceneVisits(run.ticks))
        names.push_back(name);
    // Going on to level 2 from the results stays in the scene Playing, so it adds no entry. The
    // second Playing is the start from the map.
    EXPECT_EQ(names, (std::vector<std::string>{"Splash", "StartScene", "Logo Scene", "story begin game",
                                               "MainMenu", "Playing", "MainMenu", "Playing"}));

    const auto level1 = First(run.ticks, 0, [](const Tick& t) { return t["scene"] == "Playing"; });
    ASSERT_TRUE(level1);
    EXPECT_EQ(run.ticks[*level1]["levelPlaying"], 1);
    const auto finished = First(run.ticks, *level1, [](const Tick& t) { return t["state"] == "Finish"; });
    ASSERT_TRUE(finished) << "the first level's route never reached the flag";
    // At the flag the highest level is still 1; it has become 2 by the time the menu is back.
    EXPECT_EQ(run.ticks[*finished]["levelHighest"], 1);

    const auto home = First(run.ticks, *finished, [](const Tick& t) { return t["scene"] == "MainMenu"; });
    ASSERT_TRUE(home);
    EXPECT_EQ(run.ticks[*home]["levelHighest"], 2) << "level 2 unlocked and stored";
    // Searched from the return to the menu, so this finds the start from the map and not the
    // earlier one from the results.
    const auto level2 = First(run.ticks, *home, [](const Tick& t) { return t["scene"] == "Playing"; });
    ASSERT_TRUE(level2) << "the map's level 2 button did not start level 2";
    EXPECT_EQ(run.ticks[*level2]["levelPlaying"], 2);
    // rfind with position 0 matches only at the start of the line, so a line that merely mentions
    // an error passes. The assertion stops at the first bad line and prints it.
    for (const Tick& t : run.ticks)
        for (const auto& line : t["log"])
            ASSERT_EQ(line.get<std::string>().rfind("error", 0), std::string::npos) << line;
}

}  // namespace
