// The first world's boss level played by the shipped executable on recorded input: the hero beats
// the boss with darts and the sword and the level finishes; the same run twice is the same trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

constexpr int kTicks = 1000;

replay_testing::HeadlessRun Fight(const platform::testing::TempFolder& folder) {
    return replay_testing::RunHeadless(folder, replay_testing::ReplayPath("boss1_sword_and_darts.replay"),
                                       kTicks, {"--level", "10"});
}

TEST(BossLevelReplay, TheHeroBeatsTheFirstBossWithDartsAndTheSwordAndTheLevelFinishes) {
    platform::testing::TempFolder folder;
    const replay_testing::HeadlessRun run = Fight(folder);
    ASSERT_EQ(run.ticks.size(), static_cast<std::size_t>(kTicks))
        << "the run did not finish; see " << (folder.Path() / "out.txt");
    EXPECT_EQ(run.ticks.front()["levelPlaying"], 10);

    EXPECT_EQ(run.ticks.front()["darts"], 3);

    // The boss is in the trace's objects with its health, which the strokes bring down to 0.
    const auto bossOf = [](const json& t) -> std::optional<json> {
        for (const json& o : t["objects"])
            if (o["template"] == "Bosses/Boss1") return o;
        return std::nullopt;
    };
    ASSERT_TRUE(bossOf(run.ticks.front()));
    EXPECT_EQ((*bossOf(run.ticks.front()))["health"], 300);
    // Each health drop of the boss, by its tick: the darts (released at 302, 322, 342, before the
    // first sword stroke at 362) and then the sword.
    std::vector<std::size_t> drops;
    for (std::size_t i = 1; i < run.ticks.size(); ++i) {
        const std::optional<json> before = bossOf(run.ticks[i - 1]);
        const std::optional<json> now = bossOf(run.ticks[i]);
        if (before && now && (*now)["health"].get<int>() < (*before)["health"].get<int>()) drops.push_back(i);
    }
    ASSERT_EQ(drops.size(), 10u) << "ten hits of 30";
    EXPECT_EQ(std::count_if(drops.begin(), drops.end(), [](std::size_t t) { return t < 362; }), 3)
        << "the three darts hit";
    EXPECT_EQ(run.ticks[361]["darts"], 0);
    const std::optional<std::size_t> beaten = replay_testing::First(run.ticks, 0, [&](const json& t) {
        const std::optional<json> boss = bossOf(t);
        return boss && (*boss)["dead"].get<bool>();
    });
    ASSERT_TRUE(beaten) << "the boss was not beaten";
    EXPECT_LE((*bossOf(run.ticks[*beaten]))["health"].get<int>(), 0);
    EXPECT_TRUE(replay_testing::Logged(run.ticks[*beaten], "boss Boss1 defeated"));

    // The boss hurts the hero: it is a fight.
    const std::optional<std::size_t> hurt = replay_testing::First(
        run.ticks, 0, [](const json& t) { return t.contains("hero") && t["hero"]["health"].get<int>() < 3; });
    ASSERT_TRUE(hurt);

    // Only the boss's death ends this level (it has no finish flag).
    const std::optional<std::size_t> finish =
        replay_testing::First(run.ticks, 0, [](const json& t) { return t["state"] == "Finish"; });
    ASSERT_TRUE(finish);
    EXPECT_GT(*finish, *hurt);
    EXPECT_EQ(*finish - *beaten, 181u) << "3 x 0.5 s of shakes, then 1.5 s, then the finish";
    for (std::size_t i = *finish; i < run.ticks.size(); ++i)
        EXPECT_EQ(run.ticks[i]["state"], "Finish") << "tick " << i;
}

TEST(BossLevelReplay, TheSameFightTwiceGivesTheSameTraceByteForByte) {
    platform::testing::TempFolder first;
    platform::testing::TempFolder second;
    const replay_testing::HeadlessRun a = Fight(first);
    const replay_testing::HeadlessRun b = Fight(second);
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
}

}  // namespace
