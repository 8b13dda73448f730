// End to end: the shipped executable plays recorded input on the first level, headless, and the
// per-tick trace shows the death, the continue offer and the respawn at the checkpoint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "replay_run.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using replay_testing::First;
using replay_testing::Logged;

/// One headless run from a store holding `coins` and `lives`; the trace, one object per tick.
std::vector<json> Play(const platform::testing::TempFolder& folder, const std::string& replay, int coins,
                       int lives, int ticks) {
    {
        // The inner block closes the store and its log before the executable starts on the same
        // folder. If the store cannot be opened, the empty trace fails the callers' size check.
        platform::Log log;
        auto store = platform::StoredSettings::Open(folder.Path().string(), log);
        if (!store) return {};
        store->SetInt("Coins", coins);
        store->SetInt("SaveLives", lives);
    }
    return replay_testing::RunHeadless(folder, replay_testing::ReplayPath(replay), ticks).ticks;
}

constexpr double kTick = 1.0 / 60.0;
// The checkpoint is a 1 x 2 zone over x 10..11 standing on the floor at y 4; the saws fly along
// the floor between x 34.5 and 43.5.
constexpr double kCheckpointX = 10.5, kFloorY = 4.0;

// Follows one run through its events in order: checkpoint, death, respawn, play again. Each search
// starts at the index the previous one found, so an event out of sequence is not accepted, and
// each result is asserted before it is dereferenced.
TEST(LevelOneReplay, DeathInASawWithCoinsContinuesAtTheCheckpoint) {
    platform::testing::TempFolder folder;
    const std::vector<json> run = Play(folder, "continue_with_coins.replay", 100, 0, 1100);
    ASSERT_EQ(run.size(), 1100u) << "the run did not finish; see " << (folder.Path() / "out.txt");

    const auto passed = First(run, 0, [](const json& t) {
        return t["state"] == "Playing" && t["hero"]["x"].get<double>() > 10.0 &&
               t["hero"]["x"].get<double>() < 11.0;
    });
    ASSERT_TRUE(passed) << "the hero never touched the checkpoint";

    const auto death = First(run, *passed, [](const json& t) { return t["state"] != "Playing"; });
    ASSERT_TRUE(death);
    const json& died = run[*death];
    // Coins decide between Waiting and Dead here: the other test dies with 50 and gets no offer.
    EXPECT_EQ(died["state"], "Waiting") << "100 coins make a continue possible";
    EXPECT_TRUE(Logged(died, "Dead Zone  ")) << "the saw ended the run";
    EXPECT_EQ(died["hero"]["health"], 0);
    // The saws' range of 34.5 to 43.5, widened by half a unit on either side.
    EXPECT_GT(died["hero"]["x"].get<double>(), 34.0);
    EXPECT_LT(died["hero"]["x"].get<double>(), 44.0);

    const auto resumed = First(run, *death, [](const json& t) { return Logged(t, "respown"); });
    ASSERT_TRUE(resumed) << "the continue was not taken";
    const json& respawn = run[*resumed];
    EXPECT_EQ(respawn["coins"], 0) << "paid with the stored coins";
    // Compared exactly, since the hero is expected on the checkpoint's own coordinates and not
    // merely near them.
    EXPECT_EQ(respawn["hero"]["x"], kCheckpointX);
    EXPECT_EQ(respawn["hero"]["y"], kFloorY);
    // From the death through the respawn tick itself the state must not leave Waiting; the respawn
    // alone does not resume play.
    for (std::size_t i = *death; i <= *resumed; ++i)
        ASSERT_EQ(run[i]["state"], "Waiting") << "tick " << run[i]["tick"];

    const auto playing = First(run, *resumed, [](const json& t) { return t["state"] == "Playing"; });
    ASSERT_TRUE(playing);
    const double wait = run[*playing]["time"].get<double>() - respawn["time"].get<double>();
    // The hero waits 1.5 s, or 90 ticks, after the respawn; the tolerance is one tick plus a
    // millisecond for rounding.
    EXPECT_NEAR(wait, 1.5, kTick + 1e-3);
    EXPECT_EQ(run[*playing]["hero"]["x"], kCheckpointX) << "still standing at the checkpoint";
    EXPECT_EQ(run[*playing]["hero"]["y"], kFloorY);
    EXPECT_EQ(run[*playing]["hero"]["health"], 3);
    // The trace ends in play, so the run does not finish on a second death.
    EXPECT_EQ(run.back()["state"], "Playing");
}

TEST(LevelOneReplay, DeathWithoutCoinsOrAVideoEndsTheRun) {
    platform::testing::TempFolder folder;
    const std::vector<json> run = Play(folder, "game_over_without_coins.replay", 50, 0, 1100);
    ASSERT_EQ(run.size(), 1100u) << "the run did not finish; see " << (folder.Path() / "out.txt");
    // Skips the first two seconds or so, because a tick before play has begun would also match
    // "not Playing" and be mistaken for the death. The other test avoids this by searching from
    // the checkpoint, where the state is known to be Playing.
    const auto death = First(run, 121, [](const json& t) { return t["state"] != "Playing"; });
    ASSERT_TRUE(death);
    EXPECT_EQ(run[*death]["state"], "Dead");
    EXPECT_TRUE(Logged(run[*death], "Dead Zone  "));
    // Dead has to last to the end of the trace, with no continue or restart in between.
    for (std::size_t i = *death; i < run.size(); ++i)
        ASSERT_EQ(run[i]["state"], "Dead") << "tick " << run[i]["tick"];
    // The stored coins are left untouched when no continue is bought.
    EXPECT_EQ(run.back()["coins"], 50);
}

}  // namespace
