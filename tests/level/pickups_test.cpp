// Coins, darts, hearts, scrolls, keys and the power-ups, taken by the hero in a running level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/default_value.h"
#include "game/global_value.h"
#include "level/god_active_ui.h"
#include "level/key_item.h"
#include "level/key_ui.h"
#include "level/magnet.h"
#include "level/power_items.h"
#include "level/scroll_item.h"
#include "pickup_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "player/range_attack.h"
#include "ui/menu_gui.h"

namespace level_testing {
namespace {

using platform::Vec2;

// The magnet tests read a Star component on a coin as one follower, so this count tells how often
// the magnet has caught hold of that coin.
int Stars(const platform::SceneObject& coin) {
    return static_cast<int>(coin.GetComponents<Star>().size());
}

// --- ItemType ------------------------------------------------------------------------------------

TEST_F(PickupLevel, ACoinTouchedByTwoHeroCollidersInOneStepCountsOnceAndSoundsOnce) {
    // The stored total is cleared first, so the coins counted at the end can come from this test's
    // pickup alone.
    GlobalValue::SavedCoins(0);
    // The callback is handed over before StartRun and finds "Player" by name, so it relies on the
    // hero being in the scene by the time it runs.
    more = [this](platform::Scene& scene) {
        Item(scene, "Coin", {4.0f, 0.5f}, ItemType::Type::coin, 5);
        // A second box on the hero's own object: both report the coin in the same physics step.
        platform::BoxCollider& second = scene.Find("Player")->AddComponent<platform::BoxCollider>();
        // With the hero's origin at the feet, this box spans y 0 to 0.8 and x 3.6 to 4.4 when he
        // stands at x 4. The coin spans 0.2 to 0.8 and 3.7 to 4.3, so the second box covers it
        // fully.
        second.size = {0.8f, 0.8f};
        second.offset = {0.0f, 0.4f};
    };
    StartRun();
    // Twenty ticks instead of the usual six leave time for a late second report to be counted,
    // which would show as 10 coins instead of 5.
    TouchAt({4.0f, 0.0f}, 20);
    EXPECT_EQ(GlobalValue::SavedCoins(), 5);
    EXPECT_EQ(Audio().OneShotCount("Coin_sound"), 1);
    EXPECT_EQ(GetScene().Find("Coin"), nullptr);
}

TEST_F(PickupLevel, DartBundlesFillTheHolderUpToItsLimitAndNoFurther) {
    struct Case {
        int stored, bundle, expected;
    };
    // The holder takes 6 darts (the default limit, no upgrade).
    for (const Case c : {Case{0, 3, 3}, Case{4, 3, 6}, Case{6, 3, 6}, Case{5, 1, 6}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " stored + " << c.bundle);
        // The case is captured by value because `more` is a fixture member that outlives this pass
        // of the loop; a reference to `c` would dangle once the pass ends.
        more = [this, c](platform::Scene& scene) {
            Item(scene, "Darts", {4.0f, 0.5f}, ItemType::Type::dart, c.bundle);
        };
        StartRun();
        // The stock is set after the run has started and before the contact, so the bundle adds to
        // exactly this number: 4 stored plus 3 gives 7, cut to 6.
        GlobalValue::Bullets(c.stored);
        TouchAt({4.0f, 0.0f});
        EXPECT_EQ(GlobalValue::Bullets(), c.expected);
        // The bundle disappears in the full-holder case too (6 stored plus 3 stays 6): surplus
        // darts are lost, not left lying in the level.
        EXPECT_EQ(GetScene().Find("Darts"), nullptr);
    }
}

TEST_F(PickupLevel, AHeartHealsButNeverPastTheMaximum) {
    struct Case {
        int health, heart, expected;
    };
    // The expected values put the hero's maximum at 3: 2 + 1 reaches it exactly, while 3 + 1 and 1
    // + 5 are both cut back to it.
    for (const Case c : {Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 1, 3}, Case{1, 5, 3}}) {
        SCOPED_TRACE(testing::Message() << c.health << " health + " << c.heart);
        more = [this, c](platform::Scene& scene) {
            Item(scene, "Heart", {4.0f, 0.5f}, ItemType::Type::hearth, c.heart);
        };
        StartRun();
        Hero().Health = c.health;
        TouchAt({4.0f, 0.0f});
        EXPECT_EQ(Hero().Health, c.expected);
    }
}

TEST_F(PickupLevel, TripleDartsMakeTheHeroThrowThree) {
    more = [this](platform::Scene& scene) {
        Item(scene, "Triple", {4.0f, 0.5f}, ItemType::Type::tripleDart);
    };
    StartRun();
    ::RangeAttack& ranged = Hero().Object().AddComponent<::RangeAttack>();
    // The attack is linked by hand because it joins the hero after the run has started. The test
    // keeps the same object to read back what the pickup changed.
    Hero().rangeAttack = &ranged;
    TouchAt({4.0f, 0.0f});
    // The item was placed with the default amount of 1, so the three comes from the item's type
    // and not from its amount.
    EXPECT_EQ(ranged.normalSpeadBullet, 3);
}

TEST_F(PickupLevel, ATossedItemCannotBeTakenWhileItRisesAndGoesAfterItsLifetime) {
    GlobalValue::SavedCoins(0);
    // This points into the Drop object and dies with it, so once the lifetime may have run out the
    // checks look the object up by name instead.
    ItemType* tossed = nullptr;
    StartRun();
    // A drop thrown straight up beside the hero, the way an enemy's drop table makes one.
    platform::SceneObject& drop = GetScene().CreateObject("Drop");
    drop.GetTransform().SetPosition({1.0f, 0.6f, 0.0f});
    drop.AddComponent<platform::CircleCollider>().radius = 0.25f;
    tossed = &drop.AddComponent<ItemType>();
    tossed->Init(true, {0.0f, 6.0f});
    tossed->timeLiveAfterSpawned = 2.0f;
    Step();
    ASSERT_TRUE(tossed->rig);
    EXPECT_FALSE(tossed->allowCollect);
    // Collect is called directly, without any contact, so the refusal has to come from the item
    // itself and not from the hero being out of reach.
    tossed->Collect();
    EXPECT_EQ(GlobalValue::SavedCoins(), 0) << "taken while rising";
    // This ends once gravity has used up the upward speed of 6. The rig was asserted above because
    // the loop reads it on every pass.
    while (tossed->rig->Velocity().y > 0.0f)
        Step();
    // One more step lets the item notice that it has stopped rising; the flag is checked after
    // that and not in the tick where the speed crosses zero.
    Step();
    EXPECT_TRUE(tossed->allowCollect);
    // The two waits bracket the 2 second lifetime: the drop is still there after 1.9 s and gone
    // after 2.1 s. Both are counted from the end of the rise, so a lifetime counted from the toss
    // would fail the first check.
    StepSeconds(1.9f);
    EXPECT_NE(GetScene().Find("Drop"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(GetScene().Find("Drop"), nullptr) << "gone timeLiveAfterSpawned after it stopped rising";
}

TEST_F(PickupLevel, ADropWithOneColliderLandsOnTheFloorAndTheHeroStillTakesIt) {
    GlobalValue::SavedCoins(0);
    StartRun();
    // A placed coin's template (one trigger box) tossed out by a drop table: its box turns solid.
    platform::SceneObject& drop = GetScene().CreateObject("Drop");
    drop.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    drop.AddComponent<platform::BoxCollider>().size = {0.6f, 0.6f};
    ItemType& coin = drop.AddComponent<ItemType>();
    coin.amount = 2;
    // The toss comes after the collider and the amount are in place, since it has to work on the
    // box that is already there.
    coin.Init(true, {0.0f, 3.0f});
    StepSeconds(1.5f);
    ASSERT_NE(GetScene().Find("Drop"), nullptr);
    EXPECT_LT(drop.GetTransform().Position().y, 1.0f) << "came down";
    // The box is 0.6 high, so its centre rests 0.3 above the floor at y 0; the bound of 0.29
    // leaves 0.01 for the solver to sink in.
    EXPECT_GE(drop.GetTransform().Position().y, 0.29f) << "onto the floor, not through it";
    TouchAt({3.0f, 0.0f});
    EXPECT_EQ(GlobalValue::SavedCoins(), 2);
    EXPECT_EQ(GetScene().Find("Drop"), nullptr);
}

// --- Scrolls -------------------------------------------------------------------------------------

TEST_F(PickupLevel, AScrollStoresItsLevelKeyOnceAndGivesCoinsAndALife) {
    GlobalValue::levelPlaying = 4;
    GlobalValue::SavedCoins(0);
    ScrollItem* scroll = nullptr;
    more = [&](platform::Scene& scene) {
        // The scroll is recorded only with a DefaultValue in the scene; a later test leaves it out
        // and gets the reward without the record.
        scene.CreateObject("Defaults").AddComponent<DefaultValue>();
        scroll = &Zone(scene, "Scroll", {4.0f, 0.5f}).AddComponent<ScrollItem>();
        scroll->ID = 2;
    };
    StartRun();
    // Lives and scroll total are read after the run has started and compared as differences, so
    // the test does not depend on what a new run begins with.
    const int lives = GlobalValue::SaveLives();
    const int total = GlobalValue::Scroll();
    TouchAt({4.0f, 0.0f});
    // Leaving and coming back gives the scroll a second chance to pay, which would show as 200
    // coins or two extra lives.
    PlaceHero({0.0f, 0.0f});
    Step(3);
    TouchAt({4.0f, 0.0f});
    // The key ends in the level and then the scroll's ID: level 4 and ID 2 give "42". A key that
    // was not stored reads back as -999 here.
    EXPECT_EQ(Raw("AteScroll42"), 1);
    EXPECT_EQ(Raw("AteScroll41"), -999) << "only this scroll's key";
    EXPECT_EQ(GlobalValue::Scroll(), total + 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_EQ(GlobalValue::SaveLives(), lives + 1);
    EXPECT_EQ(GetScene().Find("Scroll"), nullptr);
}

TEST_F(PickupLevel, AScrollTakenInAnEarlierRunIsGoneAtTheStartAndShownAsTaken) {
    GlobalValue::levelPlaying = 4;
    more = [&](platform::Scene& scene) {
        scene.CreateObject("Defaults").AddComponent<DefaultValue>();
        Zone(scene, "Scroll", {4.0f, 0.5f}).AddComponent<ScrollItem>().ID = 3;
    };
    // The record has to exist before StartRun, because the scroll is expected to be gone without
    // the hero coming near it.
    GlobalValue::SetScrollLevelAte(3);
    StartRun();
    EXPECT_EQ(GetScene().Find("Scroll"), nullptr);
    EXPECT_EQ(Raw("ScrollThreelevel4"), 3) << "the display shows scroll 3 as taken";
}

TEST_F(PickupLevel, WithoutTheGameWideDefaultsAScrollStillPaysButRecordsNothing) {
    GlobalValue::levelPlaying = 4;
    GlobalValue::SavedCoins(0);
    // No DefaultValue is created here, which is the one difference in setup that matters: coins
    // and life are still paid, while the scroll total and the scroll's key stay untouched.
    more = [&](platform::Scene& scene) {
        Zone(scene, "Scroll", {4.0f, 0.5f}).AddComponent<ScrollItem>().ID = 1;
    };
    StartRun();
    const int lives = GlobalValue::SaveLives();
    const int total = GlobalValue::Scroll();
    TouchAt({4.0f, 0.0f});
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_EQ(GlobalValue::SaveLives(), lives + 1);
    EXPECT_EQ(GlobalValue::Scroll(), total);
    EXPECT_EQ(Raw("AteScroll41"), -999);
}

// --- Key -----------------------------------------------------------------------------------------

TEST_F(PickupLevel, TakingTheKeySetsTheFlagAndTheIconAndALaterIconShowsItHeld) {
    more = [&](platform::Scene& scene) {
        Zone(scene, "KeyPickup", {4.0f, 0.5f}).AddComponent<KeyItem>().sound =
            platform::MakeAudioClip("key", 0.2f);
        // Something else touching the key (a sword stroke's area, a dart) does not take it.
        platform::SceneObject& blade = Zone(scene, "Blade", {4.0f, 0.5f});
        // The kinematic body makes the trigger report the blade at all; without it the key would
        // survive for lack of a contact, and the test would prove nothing.
        blade.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
    };
    StartRun();
    Step(5);
    ASSERT_NE(GetScene().Find("KeyPickup"), nullptr) << "taken by something other than the hero";
    TouchAt({4.0f, 0.0f});
    EXPECT_EQ(GetScene().Find("KeyPickup"), nullptr);
    EXPECT_TRUE(Manager().isHasKey());
    ASSERT_TRUE(KeyUI::Instance);
    EXPECT_TRUE(KeyUI::Instance->IsGet());
    EXPECT_EQ(Audio().OneShotCount("key"), 1);

    platform::SceneObject& later = GetScene().CreateObject("LaterIcon");
    // The object is off while KeyUI is added and switched on afterwards. The key was taken before
    // this icon existed, so it has to read the held state for itself instead of being told of the
    // pickup.
    later.SetActive(false);
    KeyUI& icon = later.AddComponent<KeyUI>();
    later.SetActive(true);
    EXPECT_TRUE(icon.IsGot());
}

// --- Magnet --------------------------------------------------------------------------------------

class MagnetLevel : public PickupLevel {
protected:
    // The scene is set up in the constructor, so the magnet tests share one layout; a test that
    // assigned `more` itself would replace it.
    MagnetLevel() {
        more = [this](platform::Scene& scene) {
            // The pull area travels with the hero, as the hero's template carries it.
            platform::SceneObject& area = scene.CreateObject("MagnetArea", scene.Find("Player"));
            area.GetTransform().SetLocalPosition({0.0f, 0.6f, 0.0f});
            auto& circle = area.AddComponent<platform::CircleCollider>();
            circle.radius = 3.0f;
            circle.isTrigger = true;
            area.AddComponent<Magnet>();
            // The coins sit at x 2, 2.5 and 3. With the hero at x 0 the area's centre is (0, 0.6),
            // and the last coin's centre is about 3.13 away, beyond the radius of 3. Its box still
            // reaches in, as its nearest corner (2.7, 1.2) is about 2.77 away.
            for (int i = 0; i < 3; ++i) {
                ItemType& coin =
                    Item(scene, "Coin", {2.0f + 0.5f * static_cast<float>(i), 1.5f}, ItemType::Type::coin);
                coin.Object().SetTag("Coin");
            }
            // This one carries the tag but no ItemType and lies 12 units from the start, so a
            // follower on it would mean that the magnet ignores distance.
            Zone(scene, "FarCoin", {12.0f, 1.5f}).SetTag("Coin");
            Zone(scene, "MagnetPickup", {-3.0f, 0.5f}).AddComponent<MagnetItem>().timeUse = 4.0f;
        };
    }
};

TEST_F(MagnetLevel, TheMagnetPullsNearCoinsInAndTheyCount) {
    GlobalValue::SavedCoins(0);
    StartRun();
    Step(10);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0) << "no pull before the magnet is taken";
    // At x -3 the nearest coin is 5 units off, so the magnet starts with nothing in reach and the
    // pull begins after the move back to x 0.
    TouchAt({-3.0f, 0.0f}, 2);
    ASSERT_TRUE(Magnet::Instance && Magnet::Instance->isWorking);
    PlaceHero({0.0f, 0.0f});
    // Two seconds stay well inside the pickup's 4 second time, so the coins must arrive while the
    // magnet is still working.
    StepSeconds(2.0f);
    EXPECT_EQ(GlobalValue::SavedCoins(), 3) << "the three near coins flew in and were taken";
    EXPECT_NE(GetScene().Find("FarCoin"), nullptr);
    EXPECT_EQ(Stars(*GetScene().Find("FarCoin")), 0) << "outside the area";
}

TEST_F(MagnetLevel, ACoinInTheAreaGainsOneFollowerPerPhysicsStepAndIsPulledFasterEachStep) {
    StartRun();
    // At x -6 the placed coins are at least 8 units away, which leaves the one moved in below as
    // the coin to measure.
    PlaceHero({-6.0f, 0.0f});
    Step(2);
    ASSERT_NE(Magnet::Instance, nullptr);
    // The magnet is started directly, without its pickup, and 5 seconds easily outlast the six
    // measured ticks.
    Magnet::Instance->ActiveMagnet(5.0f);
    platform::SceneObject& coin = *GetScene().Find("Coin");
    // The area's centre is now (-6, 0.6), so the coin starts 2.5 away from it, inside the radius
    // of 3.
    coin.GetTransform().SetPosition({-3.5f, 0.6f, 0.0f});
    // Hold the hero still away from everything and count.
    std::vector<float> gaps;
    std::vector<int> stars;
    for (int i = 0; i < 6; ++i) {
        Step();
        stars.push_back(Stars(coin));
        gaps.push_back(platform::Distance(coin.GetTransform().Position(), Hero().GetTransform().Position()));
    }
    // 60 ticks and 50 physics steps per second: most ticks have one step, every sixth none.
    EXPECT_GE(stars.back(), 4);
    // Six ticks at 60 per second hold about five physics steps at 50 per second; one either way is
    // allowed for where the steps fall.
    EXPECT_LE(stars.back(), 6);
    for (std::size_t i = 1; i < stars.size(); ++i)
        EXPECT_GE(stars[i], stars[i - 1]);
    // These are distances closed within a single tick, the second and the sixth, so a growing pull
    // shows as a larger difference.
    const float firstStep = gaps[0] - gaps[1];
    const float lastStep = gaps[4] - gaps[5];
    EXPECT_GT(lastStep, firstStep) << "more followers pull faster";
}

TEST_F(MagnetLevel, ASecondMagnetRestartsTheFullTime) {
    StartRun();
    PlaceHero({-6.0f, 0.0f});
    Step(2);
    Magnet& magnet = *Magnet::Instance;
    magnet.ActiveMagnet(4.0f);
    StepSeconds(1.0f);  // 3 s left
    magnet.ActiveMagnet(4.0f);
    // This tells a restart from the alternatives: keeping the old time would end after 3 s, and
    // adding the times would still be running after 7 s less 4.1 s.
    StepSeconds(3.9f);
    EXPECT_TRUE(magnet.isWorking);
    StepSeconds(0.2f);
    EXPECT_FALSE(magnet.isWorking);
}

// --- Speed and god mode --------------------------------------------------------------------------

TEST_F(PickupLevel, SpeedItemBoostsTheHeroForItsTime) {
    more = [&](platform::Scene& scene) {
        SpeedItem& speed = Zone(scene, "Speed", {4.0f, 0.5f}).AddComponent<SpeedItem>();
        speed.mulSpeed = 2.0f;
        speed.time = 3.0f;
    };
    StartRun();
    TouchAt({4.0f, 0.0f});
    EXPECT_EQ(GetScene().Find("Speed"), nullptr);
    EXPECT_FLOAT_EQ(Hero().mulSpeedc, 2.0f);
    // The wait is longer than the 3 second boost by itself, whatever part of it the ticks of the
    // touch already used; the multiplier then returns to 1.
    StepSeconds(3.1f);
    EXPECT_FLOAT_EQ(Hero().mulSpeedc, 1.0f);
}

TEST_F(PickupLevel, GodItemsStartGodModeOrStoreChargesOnce) {
    GlobalValue::storeGod(0);
    more = [&](platform::Scene& scene) {
        Zone(scene, "GodNow", {4.0f, 0.5f}).AddComponent<GodItemProp>();
        GodItemProp& later = Zone(scene, "GodLater", {8.0f, 0.5f}).AddComponent<GodItemProp>();
        later.useImmediately = false;
        // The same pickup touched by two of the hero's colliders still stores one batch.
        platform::BoxCollider& second = scene.Find("Player")->AddComponent<platform::BoxCollider>();
        second.size = {0.8f, 0.8f};
        second.offset = {0.0f, 0.4f};
    };
    StartRun();
    // The stored pickup is touched first, while god mode is still off, so the check below can show
    // that storing charges does not start it.
    TouchAt({8.0f, 0.0f});
    EXPECT_EQ(GlobalValue::storeGod(), 3);
    EXPECT_FALSE(Hero().GodMode);
    TouchAt({4.0f, 0.0f});
    EXPECT_TRUE(Hero().GodMode);
    // The immediate pickup leaves the store at 3: it neither adds a batch nor spends a charge.
    EXPECT_EQ(GlobalValue::storeGod(), 3);
}

TEST_F(PickupLevel, TheGodButtonShowsOnlyWithChargesAndTheKeySpendsOneWhenGodModeIsOff) {
    GlobalValue::storeGod(0);
    GodActiveUI* ui = nullptr;
    platform::SceneObject* button = nullptr;
    platform::Text* count = nullptr;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& root = scene.CreateObject("GodUI");
        // The component sits on the root and not on the button it hides, so it is not switched off
        // together with the button and can show it again.
        ui = &root.AddComponent<GodActiveUI>();
        button = &scene.CreateObject("GodButton", &root);
        count = &scene.CreateObject("Count", button).AddComponent<platform::Text>();
        ui->godBtn = button;
        ui->godLeftTxt = count;
    };
    StartRun();
    EXPECT_FALSE(button->ActiveSelf()) << "hidden with no charges";
    Tap(platform::Key::G);
    Step(2);
    EXPECT_FALSE(Hero().GodMode) << "the key with no charges does nothing";

    GlobalValue::storeGod(2);
    // A plain step is enough for the button and its count to follow the new value, with no call
    // from the test to tell the UI about it.
    Step();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(count->text, "2");
    Tap(platform::Key::G);
    Step(2);
    EXPECT_TRUE(Hero().GodMode);
    EXPECT_EQ(GlobalValue::storeGod(), 1);
    EXPECT_EQ(count->text, "1");
    // Active is called here without the key, so the refusal to spend must hold on this path as
    // well.
    ui->Active();
    EXPECT_EQ(GlobalValue::storeGod(), 1) << "no charge spent while god mode is on";
}

// The playing screen's labels are rewritten every frame from the stored values; a frame whose
// values did not change leaves them as they read, and text put there by anything else is replaced.
TEST_F(PickupLevel, TheHudLabelsFollowTheStoredValuesEveryFrame) {
    StartRun();
    Menu_GUI* gui = Menu_GUI::Instance.Get();
    ASSERT_NE(gui, nullptr);
    auto label = [this](const char* name) {
        return &GetScene().CreateObject(name).AddComponent<platform::Text>();
    };
    platform::Text* score = label("Score");
    platform::Text* coins = label("Coins");
    platform::Text* darts = label("Darts");
    platform::Text* lives = label("Lives");
    // The labels are attached after the run has started, so the step below is the first frame that
    // can write to them.
    gui->scoreText = score;
    gui->coinText = coins;
    gui->bulletText = darts;
    gui->liveTxt = lives;
    GlobalValue::SavedCoins(1234);
    GlobalValue::SaveLives(7);
    GlobalValue::Bullets(2);
    Step();
    EXPECT_EQ(score->text, "0000000");
    EXPECT_EQ(coins->text, "1234");
    EXPECT_EQ(lives->text, "7");
    EXPECT_EQ(darts->text, "2/" + std::to_string(GlobalValue::getDartLimited()));
    EXPECT_EQ(darts->color.g, 1.0f) << "white below the limit";
    // The stored coins stay at 1234 while the text is spoiled, so a label rewritten only when its
    // value changes would keep the wrong text.
    coins->text = "tampered";
    GlobalValue::Bullets(GlobalValue::getDartLimited());
    Step();
    EXPECT_EQ(coins->text, "1234");
    // Green tells the two colours apart: white has it at 1, red at 0.
    EXPECT_EQ(darts->color.g, 0.0f) << "red at the limit";

    struct Case {
        int points;
        const char* shown;
    };
    // The score is padded to seven characters with the minus sign included, so -5 becomes
    // "-000005", and longer numbers are not cut. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int literal.
    for (const Case c :
         {Case{0, "0000000"}, Case{42, "0000042"}, Case{1234567, "1234567"}, Case{123456789, "123456789"},
          Case{-5, "-000005"}, Case{-2147483647 - 1, "-2147483648"}}) {
        EXPECT_EQ(Menu_GUI::ScoreText(c.points), c.shown);
    }
}

}  // namespace
}  // namespace level_testing
