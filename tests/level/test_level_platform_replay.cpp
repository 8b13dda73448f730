// End to end: the shipped executable plays a recorded run on a small Tiled map whose pit is
// crossed by a `Platforms/MovingPlatform` drawn as a polyline; the hero rides it from end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::json;

// The map: floors with their top at y 4 left of x 10 and right of x 30; the polyline runs from
// (11.5, 3.75) to (28.5, 3.75), so the 3 x 0.5 platform's top is level with the floors.
constexpr double kFloorY = 4.0, kStartX = 11.5, kEndX = 28.5, kPlatformY = 3.75;
// The replay lets go of "right" on this tick, standing on the platform, and presses it again here.
constexpr std::size_t kRideFrom = 212, kWalkOff = 705;

class PlatformReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder.emplace();
        s_run = replay_testing::RunHeadless(
            *s_folder, std::string(DARTBLADE_LEVEL_REPLAYS) + "/platform_ride.replay", 860,
            {"--level-file", std::string(DARTBLADE_LEVEL_MAPS) + "/platform_ride.tmj", "--seed", "7"});
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static double Hero(std::size_t tick, const char* field) {
        return s_run.ticks[tick]["hero"][field].get<double>();
    }

    static inline std::optional<platform::testing::TempFolder> s_folder;
    static inline replay_testing::HeadlessRun s_run;
};

TEST_F(PlatformReplay, TheHeroRidesThePlatformAcrossThePitWithoutInput) {
    ASSERT_EQ(s_run.ticks.size(), 860u) << "see out.txt in " << s_folder->Path();
    double farthest = 0.0;
    for (std::size_t t = kRideFrom; t < kWalkOff; ++t) {
        EXPECT_NEAR(Hero(t, "y"), kFloorY, 1e-3) << "tick " << t << ": never sinks or falls";
        EXPECT_TRUE(s_run.ticks[t]["hero"]["grounded"].get<bool>()) << "tick " << t;
        EXPECT_GE(Hero(t, "x") + 1e-4, Hero(t - 1, "x")) << "tick " << t << ": only ever carried forward";
        farthest = std::max(farthest, Hero(t, "x"));
    }
    // On the 3-unit platform at its first point (clear of the left floor), and on it at its last.
    EXPECT_NEAR(Hero(kRideFrom, "x"), kStartX, 1.2);
    EXPECT_GT(Hero(kRideFrom, "x"), 10.3);
    EXPECT_NEAR(farthest, kEndX, 1.2);
    EXPECT_LT(farthest, 29.7) << "still clear of the far floor: carried, not walked";
    const std::size_t last = s_run.ticks.size() - 1;
    EXPECT_GT(Hero(last, "x"), 30.3) << "walked off onto the far floor";
    EXPECT_EQ(s_run.ticks[last]["state"], "Playing");
}

TEST_F(PlatformReplay, TheTraceObjectsShowThePlatformAndTheHeroMovingTogether) {
    ASSERT_EQ(s_run.ticks.size(), 860u);
    if (!s_run.ticks[0].contains("objects")) GTEST_SKIP() << "this build's trace has no \"objects\"";
    auto platformOf = [](const json& tick) -> std::optional<json> {
        for (const json& o : tick["objects"])
            if (o["template"] == "Platforms/MovingPlatform") return o;
        return std::nullopt;
    };
    ASSERT_TRUE(platformOf(s_run.ticks[0]));
    EXPECT_NEAR((*platformOf(s_run.ticks[0]))["x"].get<double>(), kStartX, 1e-3)
        << "starts on the first point";
    EXPECT_NEAR((*platformOf(s_run.ticks[0]))["y"].get<double>(), kPlatformY, 1e-3);
    std::optional<double> offset;
    int moving = 0;
    for (std::size_t t = kRideFrom + 30; t < kWalkOff; ++t) {
        const std::optional<json> p = platformOf(s_run.ticks[t]);
        ASSERT_TRUE(p) << "tick " << t;
        const double gap = Hero(t, "x") - (*p)["x"].get<double>();
        if (!offset) offset = gap;
        EXPECT_NEAR(gap, *offset, 1e-3) << "tick " << t << ": hero and platform move as one";
        EXPECT_NEAR((*p)["y"].get<double>(), kPlatformY, 1e-3);
        const std::optional<json> before = platformOf(s_run.ticks[t - 1]);
        if (before && (*p)["x"].get<double>() > (*before)["x"].get<double>()) ++moving;
    }
    EXPECT_GT(moving, 400) << "about 8.5 s of travel at 2 units/s";
    EXPECT_NEAR((*platformOf(s_run.ticks[kWalkOff]))["x"].get<double>(), kEndX, 1e-3) << "at the last point";
}

}  // namespace
