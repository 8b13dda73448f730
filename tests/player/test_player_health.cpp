/*
 * Checks how the hero loses, regains and shows health: hits, blinking, god mode, death, respawn,
 * teleport, touching zones, and the health bar. A test starts a run, acts on the hero directly or
 * places him in a zone, steps the engine and then reads his fields, the game state, the sound
 * counts, the log or the effect copies. Zones and bars that must exist from the load on are added
 * through `more`, which is therefore set before StartRun. Saved coins and lives live in
 * GlobalValue outside the scene, so tests that depend on them set or read them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/global_value.h"
#include "level/item_type.h"
#include "level/scroll_item.h"
#include "level/trigger_event.h"
#include "platform/core/transform.h"
#include "test_player_health_fixture.h"
#include "ui/health_bar.h"

namespace health_testing {
namespace {

using platform::Vec2;
using platform::Vec3;

// --- Hits, blinking and death -----------------------------------------------------------------

TEST_F(HealthLevel, HitOfOneOnThreeHealthBlinksTwiceAndIgnoresASecondHit) {
    StartRun();
    DamageProbe& enemy = Attacker({1.0f, 0.5f});
    // Kept so the last check can show that the hit did not move him at all.
    const float x = Hero().GetTransform().Position().x;

    Hero().TakeDamage(1, {}, &enemy.Object(), {});
    EXPECT_EQ(Hero().Health, 2);
    EXPECT_TRUE(Hero().isBlinking);
    EXPECT_EQ(HeroColor(), Hero().godBlinkColor);
    EXPECT_EQ(Hero().velocity.x, 0.0f) << "a surviving hit does not push";

    // Three steps are 0.05 s, well inside the 0.4 s of blinking, so the next hit arrives while the
    // hero is still shielded.
    Step(3);
    EXPECT_EQ(Audio().OneShotCount("hurt"), 1);
    Hero().TakeDamage(1, {}, &enemy.Object(), {});
    EXPECT_EQ(Hero().Health, 2) << "blinking: the second hit is dropped";
    EXPECT_EQ(Audio().OneShotCount("hurt"), 1);

    // The first blink began inside TakeDamage, before the counting, so a total of two shows up
    // here as one.
    EXPECT_EQ(CountBlinks(0.5f), 1) << "the second of two blinks; the first was under way";
    Step();
    EXPECT_FALSE(Hero().isBlinking);
    EXPECT_EQ(HeroColor(), platform::Color::White());
    EXPECT_FLOAT_EQ(Hero().GetTransform().Position().x, x);
}

// Every case works out at 0.2 s a blink: 2 last 0.4 s, 7 last 1.4 s and 34 last 6.8 s. A change to
// the blink's length or to a count has to be carried into both columns.
TEST_F(HealthLevel, BlinkCountsFollowTheirLengths) {
    const struct {
        const char* what;
        int blinks;
        float lasts;  // seconds until the hero is white and hurtable again
    } cases[] = {{"hit", 2, 0.4f}, {"respawn", 7, 1.4f}, {"god mode", 34, 6.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        const std::string what = c.what;
        if (what == "hit") Hero().TakeDamage(1, {}, nullptr, {});
        // The hero is killed first, so the blinking measured here comes from a real return from
        // death.
        if (what == "respawn") {
            Hero().Kill();
            Hero().RespawnAt({0.0f, 0.0f});
        }
        if (what == "god mode") Hero().InitGodmode();
        ASSERT_EQ(HeroColor(), Hero().godBlinkColor) << "the first blink starts at once";
        // The added 1 is the blink already under way. Counting stops 0.05 s early and the step
        // below adds 0.1 s, so a hit is checked at 0.35 s and at 0.45 s, either side of its 0.4 s
        // end.
        EXPECT_EQ(1 + CountBlinks(c.lasts - 0.05f), c.blinks);
        EXPECT_TRUE(Hero().isBlinking || Hero().GodMode) << "still on just before the end";
        StepSeconds(0.1f);
        EXPECT_FALSE(Hero().isBlinking || Hero().GodMode);
        EXPECT_EQ(HeroColor(), platform::Color::White());
    }
}

// The push points away from the instigator: one at x 2 gives -10, one at x -2 gives 10, both with
// no upward part. With no instigator there is no side to flee from, and the hero hops straight up
// at 7.
TEST_F(HealthLevel, KillingHitEndsTheRunAndPushesAwayWithoutAHop) {
    const struct {
        const char* what;
        // NaN is unequal even to itself, so the loop has to test for it with std::isnan instead of
        // ==.
        float instigatorX;  // NaN: no instigator
        Vec3 velocity;
    } cases[] = {
        {"instigator to the right", 2.0f, {-10.0f, 0.0f, 0.0f}},
        {"instigator to the left", -2.0f, {10.0f, 0.0f, 0.0f}},
        {"no instigator", std::numeric_limits<float>::quiet_NaN(), {0.0f, 7.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved coins affect where a death leads: with 0 the state becomes Dead, while
        // DeadZoneEndsTheRun saves 100 and expects Waiting.
        GlobalValue::SavedCoins(0);
        StartRun();
        platform::SceneObject* instigator = nullptr;
        if (!std::isnan(c.instigatorX)) instigator = &Attacker({c.instigatorX, 0.5f}).Object();
        Hero().Health = 1;
        Hero().TakeDamage(1, {}, instigator, {});
        EXPECT_EQ(Manager().State, GameState::Dead);
        EXPECT_TRUE(Hero().isDead);
        EXPECT_FALSE(Hero().isPlaying);
        EXPECT_EQ(Hero().Health, 0);
        EXPECT_EQ(Hero().velocity, c.velocity);
        // Matched with its two trailing spaces, so a change to the logged text breaks this line.
        EXPECT_TRUE(Logged().Contains("got it health  "));
        Step();
        EXPECT_EQ(Audio().OneShotCount("death"), 1);
        // Without this the second case would count two death sounds instead of one.
        Audio().ClearHistory();
    }
}

// Covers two separate reasons for dropping a hit. In the dodge half the same hit is sent twice
// with `isDogging` still set, and the change of `doggeType` alone decides whether health stays at
// 3 or falls to 2.
TEST_F(HealthLevel, DamageIsDroppedWhileNotPlayingOrDodgingOverObjects) {
    StartRun();
    Hero().GameFinish();
    Hero().TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(Hero().Health, 3);

    StartRun();
    Hero().isDogging = true;
    Hero().doggeType = DoggeType::OverObject;
    Hero().TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(Hero().Health, 3);
    Hero().doggeType = DoggeType::HitObject;
    Hero().TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(Hero().Health, 2);
}

// With a 32-bit int, -5 minus 2147483647 is 4 below the smallest value and would wrap to
// 2147483644, a huge amount of health. The result must be death with exactly 0.
TEST_F(HealthLevel, TheLargestDamageKillsInsteadOfWrappingAround) {
    StartRun();
    Hero().Health = -5;  // a designer's odd value must not turn an arrow into a heal
    Hero().TakeDamage(std::numeric_limits<int>::max(), {}, nullptr, {});
    EXPECT_TRUE(Hero().isDead);
    EXPECT_EQ(Hero().Health, 0);
}

// A zero hit point counts as none given, which is why the second case falls back to the
// instigator's position.
TEST_F(HealthLevel, HurtEffectLandsAtTheHitPointElseTheInstigatorElseTheHero) {
    const struct {
        const char* what;
        bool instigator;
        Vec3 hitPoint;
        Vec3 expected;
    } cases[] = {
        {"hit point", true, {0.5f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}},
        {"no hit point", true, {}, {4.0f, 0.5f, 0.0f}},
        {"neither", false, {}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        // Moved off the origin, so an effect placed at the zero hit point can't pass for one
        // placed at the hero.
        PlaceHero({-1.5f, 0.0f});
        const Vec3 hero = Hero().GetTransform().Position();
        platform::SceneObject* instigator = c.instigator ? &Attacker({4.0f, 0.5f}).Object() : nullptr;
        Hero().TakeDamage(1, {}, instigator, c.hitPoint);
        const auto copies = Copies("HurtFX");
        ASSERT_EQ(copies.size(), 1u);
        // With no instigator the table's value is not used; the hero's own position, read just
        // after placing him, is compared.
        const Vec3 expected = c.instigator ? c.expected : hero;
        EXPECT_EQ(copies[0]->GetTransform().Position(), expected);
    }
}

// --- God mode ---------------------------------------------------------------------------------

TEST_F(HealthLevel, GodModeHitsEnemiesBackAtMostTwiceASecondAndIgnoresOtherHazards) {
    // The two attackers differ in side and layer, and the layer is what matters: the one on
    // "Enemies" gets hit back, the one on "Default" does not.
    StartRun();
    DamageProbe& enemy = Attacker({0.5f, 0.5f}, "Enemies");
    DamageProbe& spikes = Attacker({-0.5f, 0.5f}, "Default");
    Hero().InitGodmode();
    ASSERT_TRUE(Hero().GodMode);

    // At 60 steps a second this ends just as a fourth hit would fall due at about 1.5 s, hence
    // three.
    for (int i = 0; i < 90; ++i) {  // 1.5 s of touching both every frame
        Hero().TakeDamage(1, {}, &enemy.Object(), {});
        Hero().TakeDamage(1, {}, &spikes.Object(), {});
        Step();
    }
    ASSERT_EQ(enemy.hits.size(), 3u) << "at 0, ~0.5 and ~1.0 s";
    for (const DamageProbe::Hit& hit : enemy.hits) {
        EXPECT_EQ(hit.damage, 50);
        EXPECT_EQ(hit.instigator, &Hero().Object());
        EXPECT_EQ(hit.point, Vec3{});
    }
    EXPECT_TRUE(spikes.hits.empty());
    EXPECT_EQ(Hero().Health, 3);
    EXPECT_EQ(Audio().OneShotCount("hurt"), 0);
    // God mode lasts 6.8 s and about 1.5 s have passed, so the first one is still running; a count
    // of 2 would mean two of them competing over the colour and the flag.
    Hero().InitGodmode();  // a second pickup neither restarts nor stacks
    EXPECT_EQ(Hero().RunningSequenceCount(), 1);
}

// The boost has 5 s to run and god mode 6.8 s, yet only 0.05 s pass before the death, so neither
// can have ended by itself. A sequence left over could change the colour or the speed of a dead
// hero later.
TEST_F(HealthLevel, DeathEndsGodModeAndBoostsAtOnce) {
    StartRun();
    Hero().InitGodmode();
    Hero().SpeedBoost(2.0f, 5.0f, true);
    EXPECT_EQ(Hero().mulSpeedc, 2.0f);
    Step(3);
    Hero().Kill();
    EXPECT_FALSE(Hero().GodMode);
    EXPECT_EQ(Hero().mulSpeedc, 1.0f);
    EXPECT_EQ(Hero().velocity, (Vec3{0.0f, 0.0f, 0.0f})) << "no hop while invincible";
    EXPECT_EQ(Hero().RunningSequenceCount(), 0);
    EXPECT_EQ(HeroColor(), platform::Color::White());
}

// The boosts don't stack or queue. The first ends at 1.0 s and the second would end at 1.5 s, but
// the check at 1.05 s already finds the factor back at 1.
TEST_F(HealthLevel, SpeedBoostsOverwriteAndTheFirstEndResets) {
    StartRun();
    Hero().SpeedBoost(1.5f, 1.0f, false);
    StepSeconds(0.5f);
    Hero().SpeedBoost(2.0f, 1.0f, false);
    EXPECT_EQ(Hero().mulSpeedc, 2.0f);
    StepSeconds(0.55f);
    EXPECT_EQ(Hero().mulSpeedc, 1.0f) << "the first boost's end resets the factor";
}

// --- Healing, respawn, finish -----------------------------------------------------------------

TEST_F(HealthLevel, GiveHealthNeverPassesTheMaximum) {
    // The maximum is 3: 2 + 5 would be 7 and is cut to 3, and a full hero stays at 3.
    const struct { int health, give, expected; } cases[] = {{1, 1, 2}, {2, 5, 3}, {3, 1, 3}};
    StartRun();
    for (const auto& c : cases) {
        Hero().Health = c.health;
        Hero().GiveHealth(c.give, nullptr);
        EXPECT_EQ(Hero().Health, c.expected) << c.health << " + " << c.give;
    }
}

TEST_F(HealthLevel, RespawnBringsTheHeroBackStillAndWhole) {
    StartRun();
    Hero().TakeDamage(5, {}, &Attacker({2.0f, 0.5f}).Object(), {});
    ASSERT_TRUE(Hero().isDead);
    // Gives the death push time to act on the body, so the respawn has real motion to cancel.
    StepSeconds(0.5f);
    Hero().RespawnAt({-3.0f, 0.0f});
    EXPECT_EQ(Hero().GetTransform().Position(), (Vec3{-3.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_FALSE(Hero().isDead);
    EXPECT_EQ(Hero().Health, 3);
    EXPECT_EQ(Hero().velocity, Vec3{}) << "the dead body's fall and push are gone";
    Step();
    EXPECT_EQ(Audio().OneShotCount("respawn"), 1);
    const auto copies = Copies("RespawnFX");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetTransform().Position(), (Vec3{-3.0f, 0.0f, 0.0f}));
    // Leftover motion would show by now: a push of 10 units/s that was kept would carry him 5
    // units in this half second.
    StepSeconds(0.5f);
    EXPECT_NEAR(Hero().GetTransform().Position().x, -3.0f, 1e-4f);
    EXPECT_TRUE(Hero().isGrounded());
}

// Samples the sequence at three moments: partly faded at 0.2 s, already at the target at 0.4 s,
// and opaque and playing again by 1.4 s. The hero stops playing at once, so hits and contacts are
// ignored during the fade.
TEST_F(HealthLevel, TeleportFadesOutMovesAndFadesBackIn) {
    StartRun();
    platform::SceneObject& target = GetScene().CreateObject("Exit");
    target.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    Hero().Teleport(&target, 0.5f);
    EXPECT_FALSE(Hero().isPlaying);
    StepSeconds(0.2f);
    EXPECT_GT(HeroColor().a, 0.0f);
    EXPECT_LT(HeroColor().a, 1.0f);
    StepSeconds(0.2f);
    EXPECT_NEAR(Hero().GetTransform().Position().x, 6.0f, 1e-4f);
    StepSeconds(1.0f);
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_EQ(HeroColor(), platform::Color::White());
}

// --- Contacts ---------------------------------------------------------------------------------

TEST_F(HealthLevel, CheckpointStoresTheFloorBelowItElseItsOwnPosition) {
    // Both zones sit at y 2. The floor under x 5 gives a checkpoint at y 0; at x -30 no floor is
    // found below, so the zone's own (-30, 2) is stored.
    more = [this](platform::Scene& scene) {
        Zone(scene, "Checkpoint", {5.0f, 2.0f}, {1.0f, 4.0f}).SetTag("Checkpoint");
        Zone(scene, "Checkpoint", {-30.0f, 2.0f}, {1.0f, 4.0f}).SetTag("Checkpoint");  // over the void
    };
    StartRun();
    PlaceHero({5.0f, 0.0f});
    Step(3);
    EXPECT_EQ(Manager().currentCheckpoint, (Vec2{5.0f, 0.0f}));

    PlaceHero({-30.0f, 1.0f});
    // Nothing holds the hero up here, so the check comes after two steps, before he can fall out
    // of the zone.
    Step(2);
    EXPECT_EQ(Manager().currentCheckpoint, (Vec2{-30.0f, 2.0f}));
}

TEST_F(HealthLevel, DeadZoneEndsTheRun) {
    // Having coins saved is what makes the state below Waiting and not Dead.
    GlobalValue::SavedCoins(100);
    more = [this](platform::Scene& scene) { Zone(scene, "Pit", {8.0f, 0.5f}).SetTag("DeadZone"); };
    StartRun();
    PlaceHero({8.0f, 0.0f});
    Step(3);
    EXPECT_EQ(Manager().State, GameState::Waiting);
    EXPECT_TRUE(Hero().isDead);
    EXPECT_TRUE(Logged().Contains("Dead Zone  "));
}

// Counts the calls, so a test can tell one wake-up from one per frame of contact.
class Tripwire final : public TriggerEvent {
public:
    int contacts = 0;
    void OnContactPlayer() override { ++contacts; }
};

// All three zones share one spot, so placing the hero once touches them together. The lambda fills
// `wire` and `coin` by reference while the level loads; they are null until StartRun.
TEST_F(HealthLevel, ContactsWakeZonesTakeScrollsAndCollectItemsOnce) {
    GlobalValue::SavedCoins(0);
    // Read beforehand because the saved number of lives is not reset here; only the gain is
    // checked.
    const int lives = GlobalValue::SaveLives();
    Tripwire* wire = nullptr;
    ItemType* coin = nullptr;
    more = [&](platform::Scene& scene) {
        wire = &Zone(scene, "Wire", {3.0f, 0.5f}, {1.0f, 1.0f}).AddComponent<Tripwire>();
        Zone(scene, "Scroll", {3.0f, 0.5f}).AddComponent<ScrollItem>();
        coin = &Zone(scene, "Coin", {3.0f, 0.5f}).AddComponent<ItemType>();
        coin->amount = 5;
    };
    StartRun();
    PlaceHero({3.0f, 0.0f});
    // Ten steps of staying in place: anything handled once per frame instead of once per contact
    // would raise the counts.
    Step(10);
    EXPECT_EQ(wire->contacts, 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 100 + 5) << "the scroll's 100 and the coin's 5, once each";
    EXPECT_EQ(GlobalValue::SaveLives(), lives + 1);
    // The coin's object has left the scene, so `coin` must not be followed from here on.
    EXPECT_EQ(GetScene().Find("Coin"), nullptr);
    EXPECT_EQ(GetScene().Find("Scroll"), nullptr);
}

// The same pit as in DeadZoneEndsTheRun, but the hero has finished first. GameFinish stops the
// hero while the manager's state stays Playing, so an unchanged state shows that the pit did
// nothing.
TEST_F(HealthLevel, ContactsAreIgnoredWhileNotPlaying) {
    more = [this](platform::Scene& scene) { Zone(scene, "Pit", {8.0f, 0.5f}).SetTag("DeadZone"); };
    StartRun();
    Hero().GameFinish();
    PlaceHero({8.0f, 0.0f});
    Step(3);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_FALSE(Logged().Contains("Dead Zone  "));
}

// --- Health bar -------------------------------------------------------------------------------

TEST_F(HealthLevel, HealthBarShowsTheShareOfHealthLeft) {
    // The bar's x scale is health divided by maximum, so 2 of 4 gives 0.5. Health of -2 must give
    // 0 and not a mirrored bar, and a maximum of 0 must give 0 and not the result of dividing by
    // zero.
    platform::SceneObject* fill = nullptr;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& bar = scene.CreateObject("HealthBar");
        fill = &scene.CreateObject("Fill", &bar);
        bar.AddComponent<HealthBar>().forceGroundSprite = fill;
    };
    StartRun();
    const struct {
        int maxHealth, health;
        float scale;
    } cases[] = {{4, 2, 0.5f}, {3, 3, 1.0f}, {3, -2, 0.0f}, {0, 0, 0.0f}};
    for (const auto& c : cases) {
        Hero().maxHealth = c.maxHealth;
        Hero().Health = c.health;
        // The fields are written directly, so the bar needs a step to pick up the new values.
        Step();
        EXPECT_EQ(fill->GetTransform().LocalScale(), (Vec3{c.scale, 1.0f, 1.0f}))
            << c.health << "/" << c.maxHealth;
    }
}

}  // namespace
}  // namespace health_testing
