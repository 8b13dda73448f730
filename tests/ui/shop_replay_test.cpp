// End to end through the executable: from the main menu's start screen into the shop, where two
// darts are bought with coins; the trace's stored values show the darts rise and the coins fall.
#include <gtest/gtest.h>

#include <string>

#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace {

using Tick = nlohmann::json;

TEST(ShopReplay, BuyingDartsInTheShopRaisesTheStoredDartsAndSpendsCoins) {
    const platform::testing::TempFolder folder;
    const auto run = replay_testing::RunHeadless(folder, replay_testing::ReplayPath("shop_buy_darts.replay"),
                                                 140, {"--scene", "MainMenu"});
    ASSERT_EQ(run.ticks.size(), 140u) << "the run failed; see " << (folder.Path() / "out.txt");
    const auto at = [&](std::size_t tick) -> const Tick& { return run.ticks.at(tick); };
    // A fresh installation: the default coins, and the first run's darts (none).
    EXPECT_EQ(at(50)["coins"], 100);
    EXPECT_EQ(at(50)["darts"], 0);
    EXPECT_EQ(at(70)["coins"], 80) << "one dart for 20 coins";
    EXPECT_EQ(at(70)["darts"], 1);
    EXPECT_EQ(at(100)["coins"], 60);
    EXPECT_EQ(at(100)["darts"], 2);
    EXPECT_EQ(run.ticks.back()["darts"], 2) << "stored";
}

}  // namespace
