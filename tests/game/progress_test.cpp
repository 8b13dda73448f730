/*
 * Checks the player's stored progress: what each value reads before anything is written, whether a
 * limit is applied on writing or on reading, and which key a value lands under. A table of small
 * cases shares one fixture and one store, and Forget clears both after each case. Raw shows the
 * stored number beside the one GlobalValue reports, which tells the two kinds of limit apart. Two
 * separate tests cover an engine without a store and the end of a bound engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/default_value.h"
#include "game/global_value.h"
#include "game/reset_data.h"
#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/store/stored_settings.h"

namespace {

using game_testing::GameFixture;
constexpr int kIntMax = std::numeric_limits<int>::max();
// Must equal the fallback that Raw passes to the store; no case may store this number itself.
constexpr int kAbsent = -999;

// Stands in for the main menu, which runs the first-run step on its first frame.
class FirstRunOnFirstFrame final : public platform::Behaviour {
protected:
    // Waits for the first frame, so loading the scene alone stores nothing and a case has to step
    // once after the load.
    void OnFirstFrame() override { GlobalValue::InitFirstRun(); }
};

// The table's cases reach the fixture from outside, so what they use is public.
class Progress : public GameFixture {
public:
    using EngineFixture::engine;
    using EngineFixture::GetScene;
    using EngineFixture::Step;
    using GameFixture::Raw;
    using GameFixture::store;

    // Returns the component before its first frame, so a case can still change its fields and then
    // call StartDefaults. The object is remembered for Forget to remove.
    DefaultValue& AddDefaults() {
        platform::SceneObject& o = GetScene().CreateObject("Defaults");
        DefaultValue& defaults = o.AddComponent<DefaultValue>();
        m_defaults.push_back(&o);
        return defaults;
    }
    // Its first frame copies the dart limit into GlobalValue.
    void StartDefaults() { Step(); }

    // Removes the case's objects and steps once before emptying the store. The level and the dart
    // limit are run-time values that DeleteAll does not reach, so they are put back by hand; a
    // case that changes another such value needs it restored here too.
    void Forget() {
        for (platform::SceneObject* o : m_defaults)
            GetScene().Destroy(*o);
        m_defaults.clear();
        Step();
        store->DeleteAll();
        GlobalValue::levelPlaying = -1;
        GlobalValue::normalBulletLimited = 6;
    }

    // The menu scene after a reset: the defaults, the settings panel and the first-run step.
    void AddMenuScene() {
        engine.AddScene("MainMenu", [](platform::Scene& scene) {
            platform::SceneObject& o = scene.CreateObject("Menu");
            o.AddComponent<DefaultValue>();
            o.AddComponent<ResetData>();
            o.AddComponent<FirstRunOnFirstFrame>();
        });
    }

private:
    // The scene owns these objects; the pointers are dropped in Forget as soon as the objects are
    // destroyed.
    std::vector<platform::SceneObject*> m_defaults;
};

// The name goes into the trace, so a failed check says which case it came from.
struct ProgressCase {
    const char* name;
    std::function<void(Progress&)> run;
};

TEST_F(Progress, StoredValuesDefaultsClampsAndKeys) {
    const std::vector<ProgressCase> cases = {
        {"fresh installation, then the first-run step",
         [](Progress& t) {
             // Nothing is stored and no DefaultValue exists yet, so these are the built-in
             // fallbacks, such as 6 lives and 3 darts. After the first-run step they give way to
             // 10 lives and 0 darts.
             EXPECT_EQ(GlobalValue::LevelHighest(), 1);
             EXPECT_EQ(GlobalValue::HighestWorld(), 1) << "the first world is open before anything is stored";
             EXPECT_EQ(GlobalValue::Attempt(), 0);
             EXPECT_EQ(GlobalValue::SaveLives(), 6);
             EXPECT_EQ(GlobalValue::Bullets(), 3);
             EXPECT_EQ(GlobalValue::powerBullet(), 0);
             EXPECT_EQ(GlobalValue::storeGod(), 0);
             EXPECT_EQ(GlobalValue::Scroll(), 0);
             EXPECT_FALSE(GlobalValue::isSetDefaultValue());
             EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 0);
             EXPECT_EQ(GlobalValue::UpgradeItemPower("sword"), 0.0f);
             DefaultValue& d = t.AddDefaults();
             d.defaultPowerBullet = 2;
             d.defaultGodItem = 1;
             t.StartDefaults();
             GlobalValue::InitFirstRun();
             EXPECT_TRUE(GlobalValue::isSetDefaultValue());
             EXPECT_EQ(t.Raw("isSetDefaultValue"), 1);
             EXPECT_EQ(GlobalValue::SaveLives(), 10);
             EXPECT_EQ(GlobalValue::Bullets(), 0);
             EXPECT_EQ(GlobalValue::powerBullet(), 2);
             EXPECT_EQ(GlobalValue::storeGod(), 1);
             // The key is absent and yet 100 is read, so the starting coins come from the
             // DefaultValue at each read and not from the store.
             EXPECT_EQ(t.Raw("Coins"), kAbsent) << "coins are not written by the first-run step";
             EXPECT_EQ(GlobalValue::SavedCoins(), 100);
             // Lowered first, so that a second run of the step would show by putting back 10.
             GlobalValue::SaveLives(3);
             GlobalValue::InitFirstRun();
             EXPECT_EQ(GlobalValue::SaveLives(), 3) << "the first-run step runs once per installation";
         }},
        {"first run without default values only marks the store",
         [](Progress& t) {
             // The mark is set even though there were no defaults to store, so lives and darts
             // keep reading their fallbacks.
             GlobalValue::InitFirstRun();
             EXPECT_EQ(t.Raw("isSetDefaultValue"), 1);
             EXPECT_EQ(t.Raw("SaveLives"), kAbsent);
             EXPECT_EQ(t.Raw("Bullets"), kAbsent);
         }},
        {"unlimited darts store the largest int and read as the limit",
         [](Progress& t) {
             t.AddDefaults().defaultBulletMax = true;
             t.StartDefaults();
             GlobalValue::InitFirstRun();
             EXPECT_EQ(t.Raw("Bullets"), kIntMax);
             EXPECT_EQ(GlobalValue::Bullets(), 6);
             EXPECT_EQ(GlobalValue::Bullets(), GlobalValue::getDartLimited());
         }},
        {"10 darts over a limit of 6, then a dart-holder upgrade of power 2",
         [](Progress& t) {
             // The store keeps 10 while the read gives the smaller of 10 and the limit 6. A power
             // of 2 raises the limit to 8, and two of the stored darts come back into view.
             GlobalValue::Bullets(10);
             EXPECT_EQ(t.Raw("Bullets"), 10);
             EXPECT_EQ(GlobalValue::Bullets(), 6);
             GlobalValue::UpgradeItemPower("dartHoler", 2.0f);
             EXPECT_EQ(t.store->GetFloat("dartHolerUpgradeItemPower", -1.0f), 2.0f);
             EXPECT_EQ(GlobalValue::getDartLimited(), 8);
             EXPECT_EQ(GlobalValue::Bullets(), 8);
             EXPECT_EQ(t.Raw("Bullets"), 10) << "raising the limit writes nothing";
             // 2.9 counts as 2, so the limit is 6 + 2 = 8. Below, -2.9 counts as -2 and gives 4,
             // where rounding down would give 3.
             GlobalValue::UpgradeItemPower("dartHoler", 2.9f);
             EXPECT_EQ(GlobalValue::getDartLimited(), 8) << "the power is truncated";
             GlobalValue::UpgradeItemPower("dartHoler", -2.9f);
             EXPECT_EQ(GlobalValue::getDartLimited(), 4) << "truncated toward zero";
         }},
        {"the game-wide defaults set the base dart limit",
         [](Progress& t) {
             t.AddDefaults().normalBulletLimited = 4;
             // The limit of 4 reaches GlobalValue only on the component's first frame, so this
             // step must come before the reads.
             t.StartDefaults();
             GlobalValue::Bullets(5);
             EXPECT_EQ(GlobalValue::getDartLimited(), 4);
             EXPECT_EQ(GlobalValue::Bullets(), 4);
         }},
        {"a huge dart-holder power saturates instead of wrapping",
         [](Progress&) {
             // 3.0e9 is beyond the largest int, 2147483647, so neither the conversion nor adding
             // the base of 6 may be done unchecked.
             GlobalValue::UpgradeItemPower("dartHoler", 3.0e9f);
             EXPECT_EQ(GlobalValue::getDartLimited(), kIntMax);
             GlobalValue::Bullets(kIntMax);
             EXPECT_EQ(GlobalValue::Bullets(), kIntMax);
         }},
        {"a stored dart count of -4 reads as 0",
         [](Progress& t) {
             // Darts are limited on reading: the store keeps -4. Lives, in the next case, are
             // limited on writing, and the store itself holds 0.
             GlobalValue::Bullets(-4);
             EXPECT_EQ(t.Raw("Bullets"), -4);
             EXPECT_EQ(GlobalValue::Bullets(), 0);
         }},
        {"setting -1 lives stores 0",
         [](Progress& t) {
             GlobalValue::SaveLives(-1);
             EXPECT_EQ(t.Raw("SaveLives"), 0);
             EXPECT_EQ(GlobalValue::SaveLives(), 0);
         }},
        {"coins without default values read 0 and are never clamped",
         [](Progress& t) {
             // Without a DefaultValue there is no starting amount, so the fallback is 0 and not
             // 100. A debt of -30 is stored and read as it is.
             EXPECT_EQ(GlobalValue::SavedCoins(), 0);
             GlobalValue::SavedCoins(-30);
             EXPECT_EQ(t.Raw("Coins"), -30);
             EXPECT_EQ(GlobalValue::SavedCoins(), -30);
         }},
        {"scroll 2 found in level 14",
         [](Progress& t) {
             GlobalValue::levelPlaying = 14;
             GlobalValue::SetScrollLevelAte(2);
             // The key is the prefix, then the level, then the scroll: 14 and 2 give
             // "AteScroll142". The calls without a level take it from levelPlaying.
             EXPECT_EQ(t.Raw("AteScroll142"), 1);
             EXPECT_TRUE(GlobalValue::IsScrollLevelAte(14, 2));
             EXPECT_TRUE(GlobalValue::IsScrollLevelAte(2));
             EXPECT_FALSE(GlobalValue::IsScrollLevelAte(14, 3));
         }},
        {"isSetDefaultValue reads true only for a stored 1",
         [](Progress& t) {
             // A stored 2 does not count as done, so the first-run step still runs and replaces it
             // with 1. Setting false stores 0 and keeps the key.
             t.store->SetInt("isSetDefaultValue", 2);
             EXPECT_FALSE(GlobalValue::isSetDefaultValue());
             GlobalValue::InitFirstRun();
             EXPECT_EQ(t.Raw("isSetDefaultValue"), 1);
             GlobalValue::isSetDefaultValue(false);
             EXPECT_EQ(t.Raw("isSetDefaultValue"), 0);
         }},
        {"upgrade levels and powers live under their names",
         [](Progress& t) {
             GlobalValue::UpgradedItem("sword", 3);
             GlobalValue::UpgradeItemPower("sword", 1.5f);
             // The level is an int under the bare name and the power a float under the name with a
             // suffix, so the two never share a key.
             EXPECT_EQ(t.Raw("sword"), 3);
             EXPECT_EQ(t.store->GetFloat("swordUpgradeItemPower", -1.0f), 1.5f);
             EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 3);
             EXPECT_EQ(GlobalValue::UpgradeItemPower("sword"), 1.5f);
         }},
        {"Reset() then the main menu's first frame stores the first-run defaults again",
         [](Progress& t) {
             // This case leaves the menu scene loaded, and Forget does not remove that scene's
             // DefaultValue. A case placed after it would read 100 coins where it expects 0, so it
             // stands last.
             t.AddMenuScene();
             t.engine.LoadSceneNow(t.engine.SceneIndex("MainMenu"));
             t.Step();
             ASSERT_EQ(GlobalValue::SaveLives(), 10);
             // Each value is moved off its default, so that anything left over from before the
             // reset would show.
             GlobalValue::SaveLives(2);
             GlobalValue::SavedCoins(555);
             GlobalValue::LevelHighest(7);
             ResetData* reset = t.GetScene().FindObjectOfType<ResetData>();
             ASSERT_NE(reset, nullptr);
             reset->Reset();
             EXPECT_EQ(t.Raw("Coins"), kAbsent) << "deleted at once";
             // These steps let the menu come up anew and run its first frame, which stores the 10
             // lives again.
             t.Step(3);
             EXPECT_EQ(GlobalValue::SaveLives(), 10);
             EXPECT_TRUE(GlobalValue::isSetDefaultValue());
             EXPECT_EQ(GlobalValue::SavedCoins(), 100);
             EXPECT_EQ(GlobalValue::LevelHighest(), 1);
             // Looked up again because the earlier pointer belonged to the menu scene that the
             // reset replaced.
             t.GetScene().FindObjectOfType<ResetData>()->UnlockAll();
             EXPECT_EQ(t.Raw("WorldReached"), kIntMax);
             EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
         }},
    };
    // A failed ASSERT leaves only the case's own function, so Forget still runs and the next case
    // starts clean.
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        Forget();
    }
}

// With nothing to write to, a game still runs on the defaults; one warning says progress is lost.
TEST(ProgressWithoutStore, ReadsDefaultsAndWarnsOnceAboutDroppedWrites) {
    // A bare engine is used because the fixture always opens a store and insists on having one.
    platform::Engine engine;
    auto log = std::make_shared<platform::LogCapture>();
    engine.GetLog().AddSink(log);
    GlobalValue::Bind(engine);
    GlobalValue::SaveLives(5);
    GlobalValue::SavedCoins(40);
    // The 5 written above was dropped, so the fallback of 6 is read.
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    EXPECT_EQ(GlobalValue::Bullets(), 3);
    // Two writes were lost but only one warning appears, and it names the key of the first.
    EXPECT_EQ(log->CountLevel(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("\"SaveLives\""));
}

TEST(ProgressWithoutStore, TheBindingEndsWithItsEngine) {
    // Declared outside the block so that the folder outlives the engine whose store writes to it.
    platform::testing::TempFolder folder;
    {
        platform::Engine engine;
        engine.SetService(platform::StoredSettings::Open(folder.Path().string(), engine.GetLog()));
        GlobalValue::Bind(engine);
        GlobalValue::SavedCoins(70);
        ASSERT_NE(GlobalValue::Store(), nullptr);
    }
    // Nothing unbinds by hand: the engine's end alone clears the pointer. The 70 coins then read
    // as 0, since there is neither a store nor a DefaultValue to ask.
    EXPECT_EQ(GlobalValue::Store(), nullptr);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
}

}  // namespace
