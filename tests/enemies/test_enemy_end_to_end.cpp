// End to end: the shipped executable plays recorded input on the enemy test map, headless; the
// hero's sword, darts and dodge hurt the slime standing by the start, which says what each hit
// left in the trace's log; the coin it leaves reaches the hero's purse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

const std::string kMap = std::string(DARTBLADE_MAPS) + "/enemies.tmj";

struct Hit {
    std::size_t tick;
    std::string line;
};

std::vector<Hit> SlimeHits(const std::vector<json>& run) {
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < run.size(); ++i)
        for (const json& l : run[i]["log"])
            if (const std::string line = l.get<std::string>(); line.find("Slime hit") != std::string::npos)
                hits.push_back({i, line});
    return hits;
}

/// The slime by the start (Tiled object 3) in one tick's "objects", or null once it is gone.
const json* Slime(const json& tick) {
    for (const json& o : tick["objects"])
        if (o["id"].get<int>() == 3) return &o;
    return nullptr;
}

bool LoggedAnError(const std::vector<json>& run) {
    for (const json& tick : run)
        for (const json& l : tick["log"])
            if (l.get<std::string>().rfind("error", 0) == 0) return true;
    return false;
}

TEST(EnemyEndToEnd, TheHerosAttacksHurtTheEnemyAndKillItOnce) {
    struct Case {
        const char* replay;
        std::vector<std::string> lines;
        std::vector<std::size_t> firstTicks;  // the tick of each press: each hit comes soon after
    };
    const Case cases[] = {
        {"sword_on_slime.replay",
         {"Slime hit for 30, 60 left", "Slime hit for 30, 30 left", "Slime hit for 30, 0 left"},
         {180, 215, 250}},
        {"darts_on_slime.replay",
         {"Slime hit for 30, 60 left", "Slime hit for 30, 30 left", "Slime hit for 30, 0 left"},
         {140, 180, 220}},
        {"dodge_into_slime.replay", {"Slime hit for 100, 0 left"}, {140}},
    };
    for (const Case& c : cases) {
        const platform::testing::TempFolder folder;
        const replay_testing::HeadlessRun run = replay_testing::RunHeadless(
            folder, replay_testing::ReplayPath(c.replay), 400, {"--level-file", kMap, "--seed", "3"});
        ASSERT_EQ(run.ticks.size(), 400u) << c.replay << ": the run failed";
        EXPECT_FALSE(LoggedAnError(run.ticks)) << c.replay << ": the map and its templates load cleanly";
        const std::vector<Hit> hits = SlimeHits(run.ticks);
        ASSERT_EQ(hits.size(), c.lines.size()) << c.replay << ": no hit after death";
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_NE(hits[i].line.find(c.lines[i]), std::string::npos) << c.replay << " hit " << i;
            EXPECT_GE(hits[i].tick, c.firstTicks[i]) << c.replay;
            EXPECT_LE(hits[i].tick, c.firstTicks[i] + 12) << c.replay;
        }
        // The trace's map objects agree: health down to 0 or below on the killing hit, then dead, then gone
        // (the body is removed 2 s after death).
        const std::size_t kill = hits.back().tick;
        ASSERT_NE(Slime(run.ticks[kill]), nullptr) << c.replay;
        EXPECT_LE((*Slime(run.ticks[kill]))["health"].get<int>(), 0)
            << c.replay << ": a dodge's 100 leaves -10";
        EXPECT_TRUE((*Slime(run.ticks[kill]))["dead"].get<bool>()) << c.replay;
        EXPECT_FALSE((*Slime(run.ticks[kill - 1]))["dead"].get<bool>()) << c.replay;
        EXPECT_EQ(Slime(run.ticks[kill + 125]), nullptr) << c.replay;
        if (std::string(c.replay) == "sword_on_slime.replay") {
            // The slime leaves a coin, which the hero then walks into.
            EXPECT_EQ(run.ticks.back()["coins"].get<int>(), run.ticks.front()["coins"].get<int>() + 1);
        }
    }
}

}  // namespace
