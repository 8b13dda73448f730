// End to end: the shipped executable plays recorded input on a small Tiled map, headless, and the
// per-tick trace shows the same jump apex, wall-slide cap and dodge stop as the movement unit tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/key.h"
#include "platform/input/replay_file.h"
#include "replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;
using platform::Key;
using replay_testing::First;

constexpr double kTick = 1.0 / 60.0;
// The map: floor top at y 4, the hero placed at x 8 facing right, the tall wall's left face at x 12.
constexpr double kFloorY = 4.0, kStartX = 8.0, kWallX = 12.0;
// The hero's defaults: a 3 unit jump in 0.4 s gives gravity -37.5 and take-off speed 15.
constexpr double kGravity = -37.5;
// Integrated once per tick, the jump loses half a tick of take-off speed (15 / 120) against 3.
constexpr double kUnitTestApex = 2.875;
// Near the apex one tick changes the height by at most |gravity| * tick^2.
constexpr double kApexTolerance = -kGravity * kTick * kTick;
constexpr double kHoldSlideSpeed = 0.15;

const std::string kMap = std::string(DARTBLADE_MAPS) + "/movement.tmj";

replay_testing::HeadlessRun Play(const platform::testing::TempFolder& folder, const std::string& replay,
                                 int ticks) {
    return replay_testing::RunHeadless(folder, replay_testing::ReplayPath(replay), ticks,
                                       {"--level-file", kMap, "--seed", "7"});
}

/// The tick on which the replay first presses `key`.
std::optional<std::size_t> PressTick(const std::string& replay, Key key) {
    const platform::ReplayParseResult parsed =
        platform::ReplayFile::ReadFile(replay_testing::ReplayPath(replay));
    if (!parsed.Ok()) return std::nullopt;
    for (const platform::ReplayEntry& e : parsed.entries)
        if (e.event.kind == platform::InputEvent::Kind::KeyDown && e.event.key == key)
            return static_cast<std::size_t>(e.tick);
    return std::nullopt;
}

double Num(const json& tick, const char* field) {
    return tick["hero"][field].get<double>();
}
bool Flag(const json& tick, const char* field) {
    return tick["hero"][field].get<bool>();
}
double MaxX(const json& tick) {
    return tick["hero"]["bounds"][2].get<double>();
}

/// The tick before the press: the hero stands still on the floor at its start, in play.
void ExpectStandingAtStart(const json& tick) {
    EXPECT_EQ(tick["state"], "Playing");
    EXPECT_TRUE(Flag(tick, "isPlaying"));
    EXPECT_TRUE(Flag(tick, "grounded"));
    EXPECT_NEAR(Num(tick, "x"), kStartX, 1e-4);
    EXPECT_NEAR(Num(tick, "y"), kFloorY, 1e-4);
}

TEST(MovementReplay, AFullJumpPeaksAtTheUnitTestApexAboutPointFourSecondsAfterThePress) {
    const std::string replay = "movement_full_jump.replay";
    platform::testing::TempFolder folder;
    const auto run = Play(folder, replay, 300).ticks;
    ASSERT_EQ(run.size(), 300u) << "the run did not finish; see " << (folder.Path() / "out.txt");
    const auto press = PressTick(replay, Key::Space);
    ASSERT_TRUE(press && *press > 0 && *press < run.size());
    const json& before = run[*press - 1];
    ExpectStandingAtStart(before);
    const double startY = Num(before, "y");

    std::size_t apex = *press;
    for (std::size_t i = *press; i < run.size(); ++i)
        if (Num(run[i], "y") > Num(run[apex], "y") + 1e-5) apex = i;
    const double height = Num(run[apex], "y") - startY;
    // Counted like the unit tests: the press tick is the first tick of the rise.
    const double seconds = run[apex]["time"].get<double>() - before["time"].get<double>();
    std::cout << "end to end: full jump apex " << height << " units after " << seconds << " s\n";
    RecordProperty("apex", std::to_string(height));
    RecordProperty("secondsToApex", std::to_string(seconds));
    EXPECT_NEAR(height, kUnitTestApex, kApexTolerance);
    EXPECT_NEAR(height, 3.0, 15.0 / 120.0 + 0.01);
    EXPECT_GE(seconds, 0.38 - 1e-3);
    EXPECT_LE(seconds, 0.40 + 1e-3);

    const auto landed = First(run, apex, [](const json& t) { return Flag(t, "grounded"); });
    ASSERT_TRUE(landed) << "the hero never came down";
    EXPECT_NEAR((*landed - *press) * kTick, 2 * seconds, 2 * kTick) << "the fall mirrors the rise";
    for (std::size_t i = *press; i < run.size(); ++i)
        ASSERT_EQ(Num(run[i], "x"), kStartX) << "a jump from standing drifted, tick " << i;
    EXPECT_NEAR(Num(run.back(), "y"), kFloorY, 1e-4);
}

TEST(MovementReplay, HoldingTowardTheWallCapsTheSlideAtTheHeldSpeed) {
    platform::testing::TempFolder folder;
    const auto run = Play(folder, "movement_wall_slide.replay", 600).ticks;
    ASSERT_EQ(run.size(), 600u) << "the run did not finish; see " << (folder.Path() / "out.txt");
    const auto grab = First(run, 0, [](const json& t) { return Flag(t, "wallSliding"); });
    ASSERT_TRUE(grab) << "the hero never slid on the wall";
    // The grabbing tick still carries the fall's speed; the cap holds from the next one.
    const std::size_t settled = *grab + 1;
    ASSERT_LT(settled + 60, run.size()) << "too little of the slide is left to judge";

    double fastest = 0.0;
    for (std::size_t i = settled; i < run.size(); ++i) {
        const json& t = run[i];
        ASSERT_TRUE(Flag(t, "wallSliding")) << "holding toward the wall let go of it, tick " << i;
        ASSERT_FALSE(Flag(t, "grounded")) << "the slide reached the floor, tick " << i;
        fastest = std::max(fastest, -Num(t, "vy"));
        ASSERT_LE(-Num(t, "vy"), kHoldSlideSpeed + 1e-4) << "tick " << i;
        ASSERT_LE(Num(t, "y"), Num(run[i - 1], "y")) << "the slide climbed, tick " << i;
        ASSERT_TRUE(Flag(t, "facingRight")) << "tick " << i;
        ASSERT_NEAR(MaxX(t), kWallX, 0.05) << "the slide left the wall's face, tick " << i;
    }
    // Positions, not only the reported speed: the hero really comes down at the held speed.
    const double descent = Num(run[settled], "y") - Num(run.back(), "y");
    const double rate = descent / (run.back()["time"].get<double>() - run[settled]["time"].get<double>());
    std::cout << "end to end: wall slide at " << rate << " units/s (fastest reported " << fastest
              << "), body edge " << kWallX - MaxX(run.back()) << " short of the wall\n";
    RecordProperty("slideSpeed", std::to_string(rate));
    EXPECT_NEAR(rate, kHoldSlideSpeed, 0.005);
}

TEST(MovementReplay, ADodgeTowardTheWallStopsFlushAgainstItsFace) {
    const std::string replay = "movement_dodge.replay";
    platform::testing::TempFolder folder;
    const auto run = Play(folder, replay, 240).ticks;
    ASSERT_EQ(run.size(), 240u) << "the run did not finish; see " << (folder.Path() / "out.txt");
    const auto press = PressTick(replay, Key::L);
    ASSERT_TRUE(press && *press > 0 && *press < run.size());
    ExpectStandingAtStart(run[*press - 1]);
    EXPECT_GT(kWallX - MaxX(run[*press - 1]), 3.0) << "the dodge starts a few units from the wall";

    const auto dodging = First(run, *press, [](const json& t) { return Flag(t, "dogging"); });
    ASSERT_TRUE(dodging);
    EXPECT_EQ(*dodging, *press) << "the dodge starts on the tick of the press";
    const auto stop = First(run, *dodging, [](const json& t) { return !Flag(t, "dogging"); });
    ASSERT_TRUE(stop) << "the dodge never ended";
    const double gap = kWallX - MaxX(run[*stop]);
    std::cout << "end to end: dodge stops after " << (*stop - *dodging) * kTick << " s with the body's edge "
              << gap << " short of the wall\n";
    RecordProperty("dodgeStopGap", std::to_string(gap));
    EXPECT_LT(std::abs(gap), 0.02);
    EXPECT_LT((*stop - *dodging) * kTick, 0.25) << "the wall, not the dodge's time, ended it";
    for (std::size_t i = *press; i < run.size(); ++i) {
        ASSERT_LE(MaxX(run[i]), kWallX + 1e-4) << "the dodge went into the wall, tick " << i;
        if (i >= *stop) {
            ASSERT_EQ(Num(run[i], "vx"), 0.0) << "tick " << i;
            ASSERT_LT(std::abs(kWallX - MaxX(run[i])), 0.02) << "the hero moved off the wall, tick " << i;
        }
    }
    EXPECT_NEAR(Num(run.back(), "y"), kFloorY, 1e-4) << "the hero stands on the floor after the dodge";
}

TEST(MovementReplay, TheSameReplayTwiceGivesByteIdenticalTraces) {
    struct Case {
        const char* replay;
        int ticks;
    };
    for (const Case& c : {Case{"movement_full_jump.replay", 300}, Case{"movement_wall_slide.replay", 600},
                          Case{"movement_dodge.replay", 240}}) {
        SCOPED_TRACE(c.replay);
        platform::testing::TempFolder first, second;
        const auto a = Play(first, c.replay, c.ticks);
        const auto b = Play(second, c.replay, c.ticks);
        ASSERT_EQ(a.ticks.size(), static_cast<std::size_t>(c.ticks)) << "see " << (first.Path() / "out.txt");
        ASSERT_EQ(b.ticks.size(), static_cast<std::size_t>(c.ticks)) << "see " << (second.Path() / "out.txt");
        if (a.trace == b.trace) continue;
        std::size_t i = 0;
        while (i < a.ticks.size() && a.ticks[i] == b.ticks[i])
            ++i;
        ADD_FAILURE() << "the traces first differ at tick " << i;
    }
}

// The slopes map: floor top at y 4; a 30 degree slope object from x 12.536 up to a plateau of
// ground tiles at x 16 (top y 6); two 45 degree slope tiles from x 40 up to a plateau of tiles at
// x 42 (top y 6). Each plateau is a separate collider from its slope.
TEST(SlopeReplay, WalkingUpBothSlopesOntoTheirPlateausEveryTickMovesOnAndStaysGrounded) {
    platform::testing::TempFolder folder;
    const auto run =
        replay_testing::RunHeadless(folder, replay_testing::ReplayPath("slopes_walk.replay"), 1100,
                                    {"--level-file", std::string(DARTBLADE_MAPS) + "/slopes.tmj"})
            .ticks;
    ASSERT_EQ(run.size(), 1100u) << "the run did not finish; see " << (folder.Path() / "out.txt");
    const struct {
        const char* label;
        double foot, crest, top;
    } slopes[] = {
        {"30 degrees, a slope object onto tiles", 16.0 - 2.0 / std::tan(std::numbers::pi / 6.0), 16.0, 6.0},
        {"45 degrees, slope tiles onto tiles", 40.0, 42.0, 6.0}};
    for (const auto& s : slopes) {
        SCOPED_TRACE(s.label);
        // From the front foot reaching the slope's foot until the hero stands wholly on the plateau.
        const auto from = First(run, 0, [&](const json& t) { return MaxX(t) >= s.foot; });
        const auto to = First(
            run, 0, [&](const json& t) { return t["hero"]["bounds"][0].get<double>() >= s.crest + 0.5; });
        ASSERT_TRUE(from && to);
        ASSERT_LT(*from, *to);
        int stalls = 0, airborne = 0;
        for (std::size_t i = *from + 1; i <= *to; ++i) {
            const bool moved = Num(run[i], "x") > Num(run[i - 1], "x") + 1e-3;
            stalls += moved ? 0 : 1;
            airborne += Flag(run[i], "grounded") ? 0 : 1;
            EXPECT_TRUE(moved) << "tick " << i << ": " << run[i]["hero"].dump();
            EXPECT_TRUE(Flag(run[i], "grounded")) << "tick " << i << ": " << run[i]["hero"].dump();
        }
        EXPECT_EQ(stalls + airborne, 0) << "over " << (*to - *from) << " ticks";
        EXPECT_NEAR(Num(run[*to], "y"), s.top, 1e-3) << "standing on the plateau";
    }
}

}  // namespace
