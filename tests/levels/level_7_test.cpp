/*
 * Checks the gates, the key and the ferry of level 7 against the trace of a single finish run,
 * which all the tests here share. Each test finds a chain of ticks, every search starting from the
 * tick found before it, and then looks at positions and flags at those ticks or over the stretch
 * between them. The limits are map coordinates with a little slack, so moving a gate, the shelf or
 * the pit in the map means changing them here.
 */
#include <gtest/gtest.h>

#include <optional>

#include "levels/level_route.h"

namespace {

using level_route::HeroX;

// Tiled ids in "Level Map 7.tmj" (tools/levels/make_level7.py gives them in this order).
constexpr int kSwitchGate = 11;
// An x position, unlike its neighbours, so it must not be passed to ObjectIn as an id.
constexpr int kKeyGateX = 58;  // the locked gate's column
constexpr int kFerry = 30;
constexpr double kPitLeft = 63.0, kPitRight = 74.0;

// An absent object reads as -1.0, so the search for the ferry moving right of its dock passes over
// a tick without it.
double ObjectX(const nlohmann::json& tick, int id) {
    const nlohmann::json* object = level_route::ObjectIn(tick, id);
    return object ? (*object)["x"].get<double>() : -1.0;
}

// Empty when the object is absent. Callers that dereference the result at once rely on the gate
// being in that tick.
std::optional<double> ObjectY(const nlohmann::json& tick, int id) {
    const nlohmann::json* object = level_route::ObjectIn(tick, id);
    return object ? std::optional<double>((*object)["y"].get<double>()) : std::nullopt;
}

// The whole level in one run: the finish route takes the three scrolls on its way.
const level_route::Route& Played() {
    return level_route::Shared(7, "level_7_finish.replay", 3600);
}

TEST(LevelSeven, TheRouteReachesTheFlagWithTheThreeScrollsAndNothingWentWrong) {
    ASSERT_EQ(Played().ticks.size(), 3600u);
    // The limit is exclusive: reaching the flag at tick 3450 already fails. At 60 ticks a second
    // that is 57.5 seconds.
    EXPECT_TRUE(level_route::FinishedWithTheThreeScrolls(Played(), 7, 3450)) << "under a minute of play";
    const auto finish = Played().FinishTick();
    ASSERT_TRUE(finish);
    EXPECT_EQ(Played().ticks[*finish]["lives"], 9) << "no life lost, three won by the scrolls";
}

TEST(LevelSeven, TheSwitchGateStaysUpWhileTheHeroWalksThroughAndDropsAtItsFirstJump) {
    const auto& ticks = Played().ticks;
    const auto raised = replay_testing::First(ticks, 0, [](const nlohmann::json& t) {
        const auto y = ObjectY(t, kSwitchGate);
        // Shut, the gate stands at y 3.0; three tiles up is 6.0, and 5.9 leaves a tenth of slack.
        return y && *y > 5.9;
    });
    ASSERT_TRUE(raised) << "standing on the plate lifts the gate three tiles";
    EXPECT_LT(HeroX(ticks[*raised]), 27.0) << "it is up before the hero reaches it";
    const auto through =
        replay_testing::First(ticks, *raised, [](const nlohmann::json& t) { return HeroX(t) > 29.0; });
    ASSERT_TRUE(through);
    // One airborne tick in this stretch would let go of the plate, so the whole walk from the
    // raised gate to x 29 is checked, not just its ends.
    for (std::size_t i = *raised; i <= *through; ++i)
        ASSERT_TRUE(ticks[i]["hero"]["grounded"].get<bool>())
            << "tick " << i << ": the plate holds only a grounded hero";
    EXPECT_GT(*ObjectY(ticks[*through], kSwitchGate), 5.9);
    const auto jump = replay_testing::First(
        ticks, *through, [](const nlohmann::json& t) { return !t["hero"]["grounded"].get<bool>(); });
    ASSERT_TRUE(jump);
    // Half a second after the hero leaves the ground. The index needs at least 30 ticks of trace
    // after the jump.
    EXPECT_NEAR(*ObjectY(ticks[*jump + 30], kSwitchGate), 3.0, 0.01) << "left alone, the gate shuts";
}

TEST(LevelSeven, TheLockedGateTurnsTheHeroBackUntilItFetchesTheKeyFromTheShelf) {
    const auto& ticks = Played().ticks;
    // First at the gate without the key: it stays shut and the hero turns back.
    const auto atGate =
        replay_testing::First(ticks, 0, [](const nlohmann::json& t) { return HeroX(t) > kKeyGateX - 0.5; });
    ASSERT_TRUE(atGate);
    EXPECT_FALSE(ticks[*atGate]["hasKey"].get<bool>());
    const auto key = replay_testing::First(ticks, *atGate,
                                           [](const nlohmann::json& t) { return t["hasKey"].get<bool>(); });
    ASSERT_TRUE(key);
    EXPECT_GT(ticks[*key]["hero"]["y"].get<double>(), 10.9) << "the key lies on the shelf";
    // Reaching the gate means x above 57.5, and the hero may not get to 57.7 before it has the
    // key. The tick of the pickup itself is left out.
    for (std::size_t i = *atGate; i < *key; ++i)
        ASSERT_LT(HeroX(ticks[i]), kKeyGateX - 0.3) << "tick " << i << ": no way through without the key";
    // The flag is also false before the pickup, so this search has to start at the key's tick to
    // find it being spent.
    const auto spent =
        replay_testing::First(ticks, *key, [](const nlohmann::json& t) { return !t["hasKey"].get<bool>(); });
    ASSERT_TRUE(spent);
    EXPECT_GT(HeroX(ticks[*spent]), 56.5) << "the key opens the gate on arrival";
    const auto past = replay_testing::First(
        ticks, *spent, [](const nlohmann::json& t) { return HeroX(t) > kKeyGateX + 1.0; });
    ASSERT_TRUE(past);
    // Without a finish the fallback 0 makes this fail, since no tick index is below it.
    EXPECT_LT(*past, Played().FinishTick().value_or(0));
}

TEST(LevelSeven, TheFerryWaitsUntilADartHitsTheLeverAcrossThePitThenCarriesTheHeroOver) {
    const auto& ticks = Played().ticks;
    const double dock = ObjectX(ticks.front(), kFerry);
    const auto aboard =
        replay_testing::First(ticks, 0, [](const nlohmann::json& t) { return HeroX(t) > kPitLeft + 0.5; });
    ASSERT_TRUE(aboard);
    const auto thrown =
        replay_testing::First(ticks, *aboard, [](const nlohmann::json& t) { return t["darts"] == 0; });
    ASSERT_TRUE(thrown) << "the hero throws its dart from the ferry";
    EXPECT_NEAR(ObjectX(ticks[*thrown], kFerry), dock, 1e-6)
        << "the ferry has not moved while the hero stood on it";
    const auto moving = replay_testing::First(
        ticks, *thrown, [&](const nlohmann::json& t) { return ObjectX(t, kFerry) > dock + 0.01; });
    ASSERT_TRUE(moving);
    // Both are unsigned, and the difference cannot wrap because the search for movement began at
    // the throw. 90 ticks are a second and a half.
    EXPECT_LT(*moving - *thrown, 90u) << "the dart reaches the lever and the ferry sets off";
    const auto across = replay_testing::First(
        ticks, *moving, [](const nlohmann::json& t) { return HeroX(t) > kPitRight + 0.5; });
    ASSERT_TRUE(across);
    // Over the pit, up to where the ferry's far end meets the ground.
    for (std::size_t i = *aboard; i < *across && HeroX(ticks[i]) < kPitRight - 1.5; ++i) {
        // The stretch runs from x 63.5 to 72.5, which is the pit's right edge less 1.5. Beyond
        // that the hero may already be stepping off, so its height is no longer tied to the deck.
        ASSERT_NEAR(ticks[i]["hero"]["y"].get<double>(), 3.0, 0.01)
            << "tick " << i << ": on the ferry's deck";
        ASSERT_TRUE(ticks[i]["hero"]["grounded"].get<bool>()) << "tick " << i;
    }
}

}  // namespace
