/*
 * Replays two recordings of level 10 and judges them from the JSON state kept for each tick.
 * Finish and Scrolls each play their recording on the first call and hand the same Route to later
 * callers, so the tests share the runs and must only read them. Boss picks the boss out of one
 * tick; BossDown and Deaths scan a whole run for its fall and for lost lives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "levels/level_route.h"

namespace {

constexpr int kLevel = 10;
// Enough for either route to reach the finish and stand there a while.
constexpr int kTicks = 1300;

const level_route::Route& Finish() {
    // Declared before the route, so it exists when Play first uses it and is destroyed after the
    // route.
    static platform::testing::TempFolder folder;
    static const level_route::Route route =
        level_route::Play(folder, kLevel, "level_10_finish.replay", kTicks);
    return route;
}

const level_route::Route& Scrolls() {
    static platform::testing::TempFolder folder;
    static const level_route::Route route =
        level_route::Play(folder, kLevel, "level_10_scrolls.replay", kTicks);
    return route;
}

std::optional<nlohmann::json> Boss(const nlohmann::json& tick) {
    for (const nlohmann::json& object : tick["objects"])
        if (object["template"] == "Bosses/Boss1") return object;
    return std::nullopt;
}

// The first tick at which the boss is down, if it fell.
std::optional<std::size_t> BossDown(const level_route::Route& route) {
    // A tick that doesn't list the boss counts as not down, so a boss that vanished without ever
    // showing "dead" would give no result.
    return replay_testing::First(route.ticks, 0, [](const nlohmann::json& t) {
        const std::optional<nlohmann::json> boss = Boss(t);
        return boss && (*boss)["dead"].get<bool>();
    });
}

int Deaths(const level_route::Route& route) {
    int deaths = 0;
    // Compares neighbouring ticks because a gained life would hide a death from a first-to-last
    // check: lives of 6, 7, 6 give one death. A drop of several lives within one tick still counts
    // once.
    for (std::size_t i = 1; i < route.ticks.size(); ++i)
        deaths += route.ticks[i]["lives"].get<int>() < route.ticks[i - 1]["lives"].get<int>() ? 1 : 0;
    return deaths;
}

TEST(LevelTen, BothRoutesBeatTheBossAndOnlyThenFinish) {
    const struct {
        const char* name;
        const level_route::Route& route;
        int deaths;
    } routes[] = {{"finish", Finish(), 0}, {"scrolls", Scrolls(), 1}};
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        // Must hold before front() is read below, since that needs a non-empty run.
        ASSERT_EQ(r.route.ticks.size(), static_cast<std::size_t>(kTicks));
        EXPECT_EQ(r.route.ticks.front()["levelPlaying"], kLevel);
        const std::optional<std::size_t> down = BossDown(r.route);
        const std::optional<std::size_t> finish = r.route.FinishTick();
        ASSERT_TRUE(down) << "the boss did not fall";
        ASSERT_TRUE(finish) << "the level did not finish";
        EXPECT_GT(*finish, *down) << "the boss's fall ends the level";
        EXPECT_EQ(r.route.Logged("boss Boss1 defeated"), 1);
        EXPECT_EQ(r.route.Logged("error"), 0);
        EXPECT_EQ(Deaths(r.route), r.deaths);
        EXPECT_LT(*finish, 120u + 90u * 60u) << "under 90 s of play";
    }
}

TEST(LevelTen, TheScrollsRouteTakesTheThreeScrollsOfTheClimbBeforeTheFight) {
    const level_route::Route& route = Scrolls();
    ASSERT_FALSE(route.ticks.empty());
    EXPECT_EQ(route.ScrollIds().size(), 3u);
    for (int id = 1; id <= 3; ++id)
        EXPECT_TRUE(route.ScrollTaken(kLevel, id)) << "scroll " << id;
    EXPECT_FALSE(Finish().ScrollTaken(kLevel, 1) || Finish().ScrollTaken(kLevel, 2) ||
                 Finish().ScrollTaken(kLevel, 3))
        << "the scrolls are off the fight's way";
    // Each scroll is worth a life, and all three are up before the boss has lost any health.
    const std::optional<std::size_t> allTaken = replay_testing::First(
        route.ticks, 0, [](const nlohmann::json& t) { return t["lives"].get<int>() == 6 + 3; });
    // Starting from 6 lives, a death before the third scroll would leave the count at 8 there, so
    // this also places the route's one death later.
    ASSERT_TRUE(allTaken);
    EXPECT_EQ((*Boss(route.ticks[*allTaken]))["health"], 300);
    EXPECT_GT(route.ticks[*allTaken]["hero"]["y"].get<double>(), 11.5) << "taken at the top of the climb";
}

TEST(LevelTen, TheArenaIsACaveWithItsBackdrop) {
    int backdrops = 0;
    for (const nlohmann::json& object : Finish().ticks.front()["objects"])
        backdrops += object["template"] == "Background/Cave" ? 1 : 0;
    EXPECT_EQ(backdrops, 1);
}

}  // namespace
