// The main menu's shop: dart and life bundles, the fixed-price row, the upgrades and the character
// cards. Every purchase checks the balance first and writes the store at once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/character_holder.h"
#include "game/global_value.h"
#include "main_menu_panels.h"
#include "platform/core/template.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/player.h"
#include "ui/black_screen_ui.h"
#include "ui/character_choose.h"
#include "ui/map_controller_ui.h"
#include "ui/shop_items.h"
#include "ui/upgrade_item_ui.h"

namespace {

using ui_testing::MenuPanels;
using Shop = MenuPanels;

const std::string kItems = "Canvas/Shop/Panel/Items";
const std::string kUpgrades = "Canvas/Shop/Panel/Upgrades";
const std::string kHeroes = "Canvas/Shop/Panel/Characters";

// Each case opens the menu and the shop again, writes its own coins, darts and lives, then taps
// Buy once, so no row depends on what an earlier one bought. A refusal has to leave all three
// stored values as they were and sound "gate_locked"; a sale changes the coins and one stock.
TEST_F(Shop, BundlesCheckTheBalanceAndTheLimitsBeforeTheyPay) {
    struct Case {
        const char* entry;
        float price;
        int darts, lives, coins;
        // The dart stock is compared as stored, through Raw, because a normal read is capped at
        // the dart limit. In the second case 4 + 5 = 9 stays in the store although the limit is 6.
        int coinsAfter, dartsStored, livesStored;
    };
    // The dart entry gives 5 for 20 coins; the life entry 5 for the price given (paid truncated).
    const Case cases[] = {
        {"DartBundle", 20, 6, 6, 500, 500, 6, 6},      // at the dart limit: refused
        {"DartBundle", 20, 4, 6, 500, 480, 9, 6},      // stored 9, read back as the limit
        {"DartBundle", 20, 2, 6, 19, 19, 2, 6},        // too few coins
        {"LifeBundle", 99.9f, 3, 6, 100, 1, 3, 11},    // 99 coins paid
        {"LifeBundle", 99.9f, 3, 6, 99, 99, 3, 6},     // 99 coins do not cover 99.9
        {"LifeBundle", 10, 3, 100, 500, 500, 3, 100},  // the shop's lives stop at 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " with " + std::to_string(c.coins) + " coins");
        OpenMenu();
        Open("Shop");
        GlobalValue::SavedCoins(c.coins);
        GlobalValue::Bullets(c.darts);
        GlobalValue::SaveLives(c.lives);
        const std::string at = kItems + "/Bundles/" + c.entry;
        // Replaces the price from the content. With 99.9, a balance of 100 passes and pays 99,
        // leaving 1, while 99 is refused because the comparison uses the untruncated price.
        At(at).GetComponent<ShopItemUI>()->price = c.price;
        // Taken before the tap so that the check below counts this tap's sound alone, whatever was
        // played earlier.
        const int refusedBefore = Audio().OneShotCount("gate_locked");
        Touch(at + "/Buy");
        EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
        EXPECT_EQ(Raw("Bullets"), c.dartsStored);
        EXPECT_EQ(GlobalValue::SaveLives(), c.livesStored);
        // An unchanged balance can stand for a refusal because the accepted cases all cost coins:
        // 500 to 480 and 100 to 1.
        const bool refused = c.coinsAfter == c.coins;
        EXPECT_EQ(Audio().OneShotCount("gate_locked") - refusedBefore, refused ? 1 : 0);
    }
    EXPECT_EQ(TextOf(kItems + "/Bundles/DartBundle/Amount"), "3/6");
    EXPECT_EQ(TextOf(kItems + "/Bundles/LifeBundle/Amount"), "100");
    EXPECT_EQ(TextOf(kItems + "/Bundles/FreeCoins/Buy/Price"), "FREE");
    EXPECT_FALSE(Shown(kItems + "/Bundles/FreeCoins/Buy")) << "no rewarded video on the desktop";
}

// Each item is tapped twice in one visit: first one coin short, which must open the popup and
// leave coins and stock alone, then with enough coins, which must raise the stock by one. Life,
// for example, is refused at 9 coins and sold at 15.
TEST_F(Shop, ThePriceRowPaysOrOpensTheNotEnoughCoinsPopupAndChangesNothing) {
    struct Case {
        const char* item;
        int price;  // the game-wide defaults' price
        const char* key;
    };
    const Case cases[] = {{"Life", 10, "SaveLives"},
                          {"Dart", 20, "Bullets"},
                          {"PowerDart", 30, "powerBullet"},
                          {"God", 50, "storeGod"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OpenMenu();
        Open("Shop");
        GlobalValue::SavedCoins(c.price - 1);
        GlobalValue::SetInt(c.key, 2);
        const std::string at = kItems + "/Row/" + c.item;
        EXPECT_EQ(TextOf(at + "/Buy/Price"), std::to_string(c.price));
        Touch(at + "/Buy");
        EXPECT_EQ(GlobalValue::SavedCoins(), c.price - 1);
        EXPECT_EQ(Raw(c.key), 2);
        EXPECT_TRUE(NotEnoughCoins::Instance->Panel->ActiveSelf()) << "the popup opens";
        // Closed here so that the same check after the sale shows that a paid purchase does not
        // open it.
        Touch("Canvas/Shop/NotEnoughCoins/Panel/Box/Close");
        EXPECT_FALSE(NotEnoughCoins::Instance->Panel->ActiveSelf());

        // Five coins over the price leave 5 whichever item is bought, so one expected value serves
        // the whole table.
        GlobalValue::SavedCoins(c.price + 5);
        Touch(at + "/Buy");
        EXPECT_EQ(Raw("Coins"), 5) << "written at once";
        EXPECT_EQ(Raw(c.key), 3);
        EXPECT_FALSE(NotEnoughCoins::Instance->Panel->ActiveSelf());
        Step();
        EXPECT_EQ(TextOf(at + "/Stock"), "Remain: 3");
    }
    EXPECT_EQ(TextOf("Canvas/Shop/Coins/Amount"), "5");
}

TEST_F(Shop, AnUpgradeStoresItsLevelAndPowerUntilItsLastLevel) {
    OpenMenu();
    Open("Shop");
    Touch("Canvas/Shop/Tabs/Tab1");
    ASSERT_TRUE(Shown(kUpgrades));
    const std::string dart = kUpgrades + "/dart";  // prices 100, 200, 300; powers 5, 10, 20
    const UpgradeItemUI& item = *At(dart).GetComponent<UpgradeItemUI>();
    // Counts the dots that are both active and drawn with the "on" picture, since a dot can be
    // active but unlit. For dart, Dot0 to Dot2 stand for its three levels and the dots after them
    // are switched off.
    auto dotsOn = [&] {
        int on = 0;
        for (int d = 0; d < 5; ++d) {
            const platform::SceneObject& dot = At(dart + "/Dots/Dot" + std::to_string(d));
            if (dot.ActiveSelf() && dot.GetComponent<platform::Image>()->sprite.Name() == "upgrade_dot_on")
                ++on;
        }
        return on;
    };
    EXPECT_EQ(TextOf(dart + "/Buy/Price"), "100");
    EXPECT_FALSE(At(dart + "/Dots/Dot3").ActiveSelf()) << "dots beyond the last level are off";

    GlobalValue::SavedCoins(99);
    Touch(dart + "/Buy");
    EXPECT_EQ(GlobalValue::SavedCoins(), 99) << "too few coins";
    EXPECT_EQ(GlobalValue::UpgradedItem("dart"), 0);
    EXPECT_EQ(Audio().OneShotCount("gate_locked"), 1);

    // The prices climb with the level: 1000 - 100 - 200 = 700 here, and the third purchase takes
    // 300 more, leaving 400.
    GlobalValue::SavedCoins(1000);
    Touch(dart + "/Buy");
    Touch(dart + "/Buy");
    EXPECT_EQ(GlobalValue::SavedCoins(), 700);
    EXPECT_EQ(GlobalValue::UpgradedItem("dart"), 2);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dart"), 10.0f) << "the level's power replaces the last";
    EXPECT_EQ(TextOf(dart + "/Buy/Price"), "300");
    EXPECT_EQ(TextOf(dart + "/Extra"), "+10");
    EXPECT_EQ(dotsOn(), 2);
    EXPECT_EQ(item.nextUpgradeLevel, 2);

    Touch(dart + "/Buy");
    EXPECT_EQ(GlobalValue::SavedCoins(), 400);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dart"), 20.0f);
    EXPECT_EQ(TextOf(dart + "/Buy/Price"), "MAX");
    EXPECT_FALSE(Shown(dart + "/Buy")) << "no button at the last level";
    EXPECT_EQ(dotsOn(), 3);
    // Called directly because the hidden button cannot be tapped; the method itself has to stop at
    // the last level, even with 400 coins in hand.
    At(dart).GetComponent<UpgradeItemUI>()->Upgrade();
    EXPECT_EQ(GlobalValue::SavedCoins(), 400) << "nothing past the last level";
    EXPECT_EQ(Audio().OneShotCount("powerup"), 3);

    // The dodge upgrade shortens a recharge; the dart holder raises the dart limit.
    Touch(kUpgrades + "/doggeRecharge/Buy");
    EXPECT_EQ(TextOf(kUpgrades + "/doggeRecharge/Extra"), "-1");
    Touch(kUpgrades + "/dartHoler/Buy");
    EXPECT_EQ(GlobalValue::getDartLimited(), 8);
}

TEST_F(Shop, ACharacterIsUnlockedByCoinsThenPickedAsTheHeroOfTheNextLevel) {
    OpenMenu();
    Open("Shop");
    Touch("Canvas/Shop/Tabs/Tab2");
    const std::string ember = kHeroes + "/Ember";
    EXPECT_EQ(TextOf(kHeroes + "/Kai/State"), "Picked");
    EXPECT_FALSE(Shown(kHeroes + "/Kai/Unlock")) << "the first hero is free";
    EXPECT_TRUE(Shown(ember + "/Unlock"));
    EXPECT_EQ(TextOf(ember + "/Unlock/Price"), "200");

    GlobalValue::SavedCoins(150);
    Touch(ember + "/Unlock");
    EXPECT_TRUE(NotEnoughCoins::Instance->Panel->ActiveSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), 150);
    EXPECT_EQ(Raw("Character2"), -999) << "nothing stored";
    Touch("Canvas/Shop/NotEnoughCoins/Panel/Box/Close");

    GlobalValue::SavedCoins(500);
    Touch(ember);  // picking a locked card unlocks it, and only that
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
    EXPECT_EQ(Raw("Character2"), 1);
    EXPECT_FALSE(Shown(ember + "/Unlock"));
    // The default of 1 makes this hold whether the key is unset or holds the first hero; either
    // way the unlock has not changed the pick.
    EXPECT_EQ(GlobalValue::GetInt("choosenCharacterID", 1), 1);
    Step();
    EXPECT_EQ(TextOf(ember + "/State"), "Choose");

    Touch(ember);
    Step();
    EXPECT_EQ(Raw("choosenCharacterID"), 2);
    const platform::TemplateRef picked = CharacterHolder::Instance->CharacterPicked;
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name(), "Heroes/Ember");
    EXPECT_EQ(Raw("ChoosenCharacterInstanceID"), picked->StableId());
    EXPECT_EQ(TextOf(ember + "/State"), "Picked");
    EXPECT_EQ(TextOf(kHeroes + "/Kai/State"), "Choose");

    // The next level plays Ember; so does one started after a relaunch (a fresh holder).
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch == 0 ? "this launch" : "after a relaunch");
        if (launch == 1) {
            // Removing the holder drops the pick it keeps in memory, so the next one has to
            // recover Ember from the store.
            CharacterHolder::Instance->Object().GetScene().Destroy(CharacterHolder::Instance->Object());
            Step();
            OpenMenu();
        }
        Open("WorldMap");
        At("Canvas/WorldMap/Pages/Page1/Level1").GetComponent<MainMenu_Level>()->LoadScene();
        StepSeconds(0.2f);
        ASSERT_EQ(SceneName(), "Playing");
        const Player* hero = Manager().Player();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->GetComponent<platform::SpriteRenderer>()->sprite.Name().substr(0, 6), "ember_");
        EXPECT_EQ(GetScene().FindObjectsOfType<Player>().size(), 1u) << "the map's hero was replaced";
    }
}

TEST_F(Shop, TheCoinDisplayFixesTheStartingCoinsOfAFreshInstallation) {
    // Raw gives -999 for a key that is not stored. This has to be read before the shop opens,
    // because opening it writes the starting coins.
    EXPECT_EQ(Raw("Coins"), -999);
    OpenMenu();
    Open("Shop");
    EXPECT_EQ(Raw("Coins"), 100) << "the game-wide defaults' coins, now stored";
    EXPECT_EQ(TextOf("Canvas/Shop/Coins/Amount"), "100");
    Touch("Canvas/Shop/Back");
    EXPECT_FALSE(Shown("Canvas/Shop"));
    EXPECT_TRUE(Shown("Canvas/Home"));
}

// The second hero's controller is the first one's on its own frames: a state, transition or event
// added to the hero and not to Ember would make Ember play differently.
TEST_F(Shop, TheSecondHeroHasEveryStateOfTheFirstOnItsOwnFrames) {
    // A file that cannot be read gives empty text, which the parser rejects with an exception, so
    // the test fails instead of comparing nothing.
    auto read = [&](const std::string& name) {
        std::ifstream in(content / "anim" / (name + ".json"));
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return text;
    };
    std::string heroText = read("hero");
    // Matching the opening quote limits the change to strings that begin with hero_. The search
    // resumes at the same position, where the text now begins with ember_ and cannot match again,
    // so the loop moves on.
    for (std::size_t at = heroText.find("\"hero_"); at != std::string::npos;
         at = heroText.find("\"hero_", at))
        heroText.replace(at, 6, "\"ember_");
    nlohmann::json hero = nlohmann::json::parse(heroText);
    nlohmann::json ember = nlohmann::json::parse(read("hero_ember"));
    ASSERT_FALSE(hero.empty());
    EXPECT_EQ(ember["atlas"], "hero_ember");
    // The comment and the atlas name are allowed to differ, so they are dropped from both sides
    // before the comparison. The order of keys in an object does not matter to it, but the order
    // of array entries does.
    hero.erase("comment");
    hero.erase("atlas");
    ember.erase("comment");
    ember.erase("atlas");
    EXPECT_EQ(ember, hero) << "rerun the substitution that made content/anim/hero_ember.json from hero.json";
}

}  // namespace
