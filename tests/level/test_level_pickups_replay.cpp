// End to end: the shipped executable plays a recorded run on a small Tiled map, headless. The hero
// runs through five coins and a dart bundle into a teleport; the trace shows the counters rise and
// the hero and the camera arrive at the teleport's far end together.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;
using replay_testing::First;

const std::string kMap = std::string(DARTBLADE_MAPS) + "/pickups.tmj";
// The map: floor top at y 4, the hero placed at x 4, a coin behind it at x 2, five coins at x 8
// to 16, a dart bundle at x 18, a teleport at x 24 whose far end stands at x 40.
constexpr double kTeleportX = 24.0, kFarEndX = 40.0;

class PickupsReplay : public ::testing::Test {
protected:
    void SetUp() override {
        run = replay_testing::RunHeadless(folder, std::string(DARTBLADE_REPLAYS) + "/pickups_run.replay", 700,
                                          {"--level-file", kMap, "--seed", "3"})
                  .ticks;
        ASSERT_EQ(run.size(), 700u) << "the run did not finish; see " << (folder.Path() / "out.txt");
        start = First(run, 0, [](const json& t) { return t["state"] == "Playing"; });
        ASSERT_TRUE(start) << "the level never started";
    }
    [[nodiscard]] static double X(const json& tick) { return tick["hero"]["x"].get<double>(); }

    platform::testing::TempFolder folder;
    std::vector<json> run;
    std::optional<std::size_t> start;
};

TEST_F(PickupsReplay, FiveCoinsAndADartBundleRaiseTheCountersOnce) {
    const json& before = run[*start];
    const int coins = before["coins"].get<int>();
    const int darts = before["darts"].get<int>();
    // Every coin is taken in the tick the hero reaches it, one by one.
    int steps = 0;
    for (std::size_t i = *start + 1; i < run.size(); ++i) {
        const int rise = run[i]["coins"].get<int>() - run[i - 1]["coins"].get<int>();
        ASSERT_GE(rise, 0) << "tick " << i;
        ASSERT_LE(rise, 1) << "a coin counted twice at tick " << i;
        steps += rise;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(run.back()["coins"].get<int>(), coins + 5) << "the coin behind the hero is still there";
    EXPECT_GT(run.back()["darts"].get<int>(), darts);
    const auto bundle = First(run, *start, [darts](const json& t) { return t["darts"].get<int>() > darts; });
    ASSERT_TRUE(bundle);
    EXPECT_NEAR(X(run[*bundle]), 18.0 - 0.7, 0.15) << "taken as the hero's box reaches the bundle";
}

/// The Tiled ids of the coins and the dart bundle in the trace's `objects` of one tick.
std::vector<int> PickupIds(const json& tick) {
    std::vector<int> ids;
    for (const json& o : tick["objects"])
        if (o["template"] == "Coin" || o["template"] == "DartBundle") ids.push_back(o["id"].get<int>());
    return ids;
}

TEST_F(PickupsReplay, TakenPickupsLeaveTheTracesObjectsAndTheCoinBehindTheHeroStays) {
    // Map ids: 3 the coin behind the hero, 4 to 8 the five coins, 9 the dart bundle.
    EXPECT_EQ(PickupIds(run[*start]), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(PickupIds(run.back()), std::vector<int>{3}) << "only the coin behind the hero is left";
    // Each coin leaves the list in the tick its count rises.
    for (std::size_t i = *start + 1; i < run.size(); ++i) {
        const int rise = run[i]["coins"].get<int>() - run[i - 1]["coins"].get<int>();
        const std::size_t gone = PickupIds(run[i - 1]).size() - PickupIds(run[i]).size();
        const bool darts = run[i]["darts"].get<int>() > run[i - 1]["darts"].get<int>();
        ASSERT_EQ(gone, static_cast<std::size_t>(rise) + (darts ? 1u : 0u)) << "tick " << i;
    }
}

TEST_F(PickupsReplay, TheTeleportMovesTheHeroAndTheCameraFollowsAtOnce) {
    const auto jump = First(run, *start, [](const json& t) { return X(t) > kFarEndX - 1.0; });
    ASSERT_TRUE(jump) << "the hero never reached the far end";
    const json& leaving = run[*jump - 1];
    const json& arrived = run[*jump];
    EXPECT_NEAR(X(leaving), kTeleportX, 0.6) << "from inside the teleport";
    EXPECT_FALSE(leaving["hero"]["isPlaying"].get<bool>()) << "faded out before the move";
    EXPECT_NEAR(X(arrived), kFarEndX, 0.01);
    EXPECT_LT(leaving["camera"]["x"].get<double>(), kTeleportX + 3.0);
    EXPECT_NEAR(arrived["camera"]["x"].get<double>(), X(arrived), 3.0)
        << "the camera arrives in the same tick";
    // It stays there: arriving inside the far end does not send the hero back.
    for (std::size_t i = *jump; i < run.size(); ++i)
        ASSERT_GT(X(run[i]), kFarEndX - 1.0) << "tick " << i;
    EXPECT_TRUE(run.back()["hero"]["isPlaying"].get<bool>());
}

}  // namespace
