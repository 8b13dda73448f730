// End to end: each enemy template of the roster on its own small map (maps/make_roster_maps.py),
// played by the shipped executable on recorded input (replays/make_roster_replays.py). The trace's
// "objects" show the enemy patrolling its step between the ledge and the wall, then the hero
// coming, being noticed and hit, and killing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

// The maps: a low floor (top y 4) up to x 10, a step (top y 5) from x 10 to the wall at x 22; the
// enemy is placed on the step at x 16, the hero stands still at x 3 until tick 1000.
constexpr double kLedgeX = 10.0, kWallX = 22.0, kStepY = 5.0, kStartX = 16.0;
constexpr std::size_t kHeroSetsOff = 1000;
constexpr int kTicks = 3000;
constexpr int kHeroHealth = 6;

struct Kind {
    const char* name;
    /// Walks the step (false: flies or swims between its patrol limits, 4 either side).
    bool grounded;
    /// Fast enough to reach the ledge end too before the hero sets off.
    bool bothEnds;
    /// Blows up with its own blast instead of dying on the hero's blows.
    bool blowsUp;
};

const Kind kKinds[] = {
    {"Walker", true, true, false},    {"Archer", true, true, false},  {"Bomber", true, true, false},
    {"Summoner", true, false, false}, {"Minion", true, true, false},  {"Exploder", true, true, true},
    {"Swimmer", false, false, false}, {"Flyer", false, false, false}, {"Brute", true, false, false},
};

std::optional<json> EnemyIn(const json& tick, const std::string& templateName) {
    if (!tick.contains("objects")) return std::nullopt;
    for (const json& o : tick["objects"])
        if (o["template"] == templateName) return o;
    return std::nullopt;
}

class RosterReplay : public ::testing::TestWithParam<Kind> {};

TEST_P(RosterReplay, PatrolsItsStepThenIsFoundHitsTheHeroAndDiesToIt) {
    const Kind& kind = GetParam();
    const std::string name = kind.name;
    const std::string templateName = "Enemies/" + name;
    platform::testing::TempFolder folder;
    const auto run =
        replay_testing::RunHeadless(
            folder, replay_testing::ReplayPath("roster_" + name + ".replay"), kTicks,
            {"--level-file", std::string(DARTBLADE_MAPS) + "/roster_" + name + ".tmj", "--seed", "7"})
            .ticks;
    ASSERT_EQ(run.size(), static_cast<std::size_t>(kTicks)) << "see " << (folder.Path() / "out.txt");
    for (const json& t : run)
        for (const json& line : t["log"])
            ASSERT_EQ(line.get<std::string>().rfind("error", 0), std::string::npos) << line;

    // The patrol, while the hero stands far off.
    const auto start = replay_testing::First(run, 0, [](const json& t) { return t["state"] == "Playing"; });
    ASSERT_TRUE(start);
    double lowest = 1e9, highest = -1e9, minX = 1e9, maxX = -1e9;
    int turns = 0;
    double lastStep = 0.0;
    for (std::size_t i = *start + 1; i < kHeroSetsOff; ++i) {
        const auto now = EnemyIn(run[i], templateName);
        const auto before = EnemyIn(run[i - 1], templateName);
        ASSERT_TRUE(now && before) << "the enemy vanished on tick " << i;
        ASSERT_FALSE((*now)["dead"].get<bool>());
        const double x = (*now)["x"].get<double>(), y = (*now)["y"].get<double>();
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        const double step = x - (*before)["x"].get<double>();
        if (std::abs(step) > 1e-4) {
            if (lastStep != 0.0 && (step > 0) != (lastStep > 0)) ++turns;
            lastStep = step;
        }
    }
    std::cout << name << ": patrolled x " << minX << " to " << maxX << ", y " << lowest << " to " << highest
              << ", " << turns << " turns before the hero set off\n";
    RecordProperty("patrolMinX", std::to_string(minX));
    RecordProperty("patrolMaxX", std::to_string(maxX));
    EXPECT_GE(turns, 1) << "it turned at an end of its beat";
    if (kind.grounded) {
        EXPECT_NEAR(lowest, kStepY, 1e-3) << "it never fell off its step";
        EXPECT_NEAR(highest, kStepY, 1e-3);
        EXPECT_GE(minX, kLedgeX - 0.1) << "it stopped at the ledge";
        EXPECT_LE(maxX, kWallX - 0.2) << "it stopped at the wall";
        EXPECT_GT(maxX, kWallX - 1.0) << "it walked up to the wall";
        if (kind.bothEnds) {
            EXPECT_LT(minX, kLedgeX + 1.0) << "and back to the ledge";
            EXPECT_GE(turns, 2);
        }
    } else {
        EXPECT_GE(minX, kStartX - 4.0 - 0.2);
        EXPECT_LE(maxX, kStartX + 4.0 + 0.2);
        EXPECT_GT(maxX, kStartX + 3.5) << "out to one patrol limit";
        EXPECT_LT(minX, kStartX - 3.5) << "and to the other";
    }

    // The fight: the hero is hurt (the enemy noticed it and attacked), then the enemy dies.
    const auto hurt = replay_testing::First(
        run, kHeroSetsOff, [](const json& t) { return t["hero"]["health"].get<int>() < kHeroHealth; });
    ASSERT_TRUE(hurt) << "the enemy never hurt the hero";
    const auto gone = replay_testing::First(
        run, kHeroSetsOff, [&](const json& t) { return !EnemyIn(t, templateName).has_value(); });
    ASSERT_TRUE(gone) << "the enemy was never removed";
    EXPECT_LE(*hurt, *gone) << "the enemy struck before it went (a bomber with its last blast)";
    const auto dead = replay_testing::First(run, kHeroSetsOff, [&](const json& t) {
        const auto e = EnemyIn(t, templateName);
        return e && (*e)["dead"].get<bool>();
    });
    if (kind.blowsUp) {
        // A bomber's blast removes it in the same tick, without a dead body.
        EXPECT_FALSE(dead);
        EXPECT_GT(EnemyIn(run[*gone - 1], templateName).value()["health"].get<int>(), 0);
    } else {
        ASSERT_TRUE(dead) << "the trace never showed it dead";
        EXPECT_LE(EnemyIn(run[*dead], templateName).value()["health"].get<int>(), 0);
        EXPECT_LT(*dead, *gone);
        const auto before = EnemyIn(run[*dead - 1], templateName);
        ASSERT_TRUE(before);
        EXPECT_GT((*before)["health"].get<int>(), 0) << "it was alive the tick before";
    }
    std::cout << name << ": hero first hurt at tick " << *hurt << ", enemy "
              << (dead ? "dead at " : "blew up at ") << (dead ? *dead : *gone) << ", removed at " << *gone
              << "\n";
    RecordProperty("heroHurtTick", std::to_string(*hurt));
    RecordProperty("enemyGoneTick", std::to_string(*gone));
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, RosterReplay, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
