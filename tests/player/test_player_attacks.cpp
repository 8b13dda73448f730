/*
 * Drives the hero's sword and dart attacks in a small test level and checks damage, supplies,
 * timing and animation states. Each test starts a run, sets the weapon or the stored supplies,
 * attacks through the hero or the weapon itself, and steps the engine so that swings and throws
 * can play out. Sword results are read from probes that record their hits, dart results from the
 * list of darts in flight. A dart appears only after a step, so counts are checked right after the
 * throw and projectiles later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/default_value.h"
#include "game/global_value.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/services/screen_shake.h"
#include "test_player_attacks_fixture.h"

namespace attack_testing {
namespace {

class SwordTest : public AttackLevel {};

TEST_F(SwordTest, QuickPressesAdvanceTheComboToItsLastStageOnly) {
    StartRun();
    std::vector<int> seen;
    // Two ticks between presses keep each one inside the running swing. The first two give stages
    // 1 and 2; the third finds the last stage reached and must not go past it or wrap round to 1.
    for (int press = 0; press < 3; ++press) {
        Hero().MeleeAttack();
        seen.push_back(Anim().GetInt("combo_"));
        Step(2);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(Sword().currentCombo, 2);
    // The two swings play out and the last one's end resets the combo.
    StepSeconds(0.8f);
    EXPECT_EQ(Sword().currentCombo, 0);
    EXPECT_EQ(Anim().GetInt("combo_"), 0);
    EXPECT_EQ(Anim().Anim().CurrentStateName(), "idle");
}

TEST_F(SwordTest, PressesAreIgnoredWhenTheSwordIsNotAvailable) {
    StartRun();
    const struct {
        // Each case undoes its own condition, so the next one is refused for its own reason alone.
        const char* label;
        std::function<void()> set, undo;
    } cases[] = {
        {"sword not allowed", [&] { Hero().allowMeleeAttack = false; },
         [&] { Hero().allowMeleeAttack = true; }},
        {"not playing", [&] { Hero().isPlaying = false; }, [&] { Hero().isPlaying = true; }},
        {"wall sliding", [&] { Hero().wallSliding = true; }, [&] { Hero().wallSliding = false; }},
    };
    for (const auto& c : cases) {
        c.set();
        Hero().MeleeAttack();
        EXPECT_EQ(Sword().currentCombo, 0) << c.label;
        EXPECT_EQ(Anim().GetInt("combo_"), 0) << c.label;
        c.undo();
    }
}

TEST_F(SwordTest, TheSwingAnimationStrikesOnceWithTheUpgradeAndThePush) {
    GlobalValue::UpgradeItemPower("sword", 12.75f);
    StartRun();
    Sword().pushObject = {4.0f, 2.0f};
    HitProbe& target = Target({0.8f, 0.6f});
    Hero().MeleeAttack();
    // Lets the animation reach its striking frame by itself instead of calling Check4Hit, so a
    // second strike in the same swing would show as an extra hit.
    StepSeconds(0.5f);
    ASSERT_EQ(target.hits.size(), 1u) << "one swing, one strike at its striking frame";
    // The bonus of 12.75 counts as 12, which makes 42 in all.
    EXPECT_EQ(target.hits[0].damage, 30 + 12) << "the stored bonus loses its fraction";
    EXPECT_EQ(target.hits[0].force, (platform::Vec2{4.0f, 2.0f}));
    EXPECT_EQ(target.hits[0].instigator, &Hero().Object());
}

TEST_F(SwordTest, WithoutMultiDamageOnlyTheFirstTargetReturnedIsHit) {
    StartRun();
    HitProbe& near = Target({0.7f, 0.6f}, "near");
    HitProbe& far = Target({1.0f, 0.6f}, "far");
    const platform::Vec2 centre = Sword().MeleePoint->GetTransform().Position().xy();
    // Repeats the sword's own query to learn which target comes first, as the test should not
    // assume that the nearer one does. A cast distance of 0 tests just the circle around the melee
    // point.
    const auto found = platform::PhysicsWorld::Install(GetScene())
                           .CircleCastAll(centre, Sword().areaSize, {1, 0}, 0, Mask({"Enemies"}));
    ASSERT_EQ(found.size(), 2u);
    HitProbe* first = found[0].collider->GetComponent<HitProbe>();
    Sword().Check4Hit();
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_EQ(near.hits.size() + far.hits.size(), 1u);
    Sword().multiDamage = true;
    Sword().Check4Hit();
    // The first strike left one hit in total; with multiDamage on, the second adds one to each
    // target, so 1 + 2 = 3.
    EXPECT_EQ(near.hits.size() + far.hits.size(), 3u);
}

TEST_F(SwordTest, ASwingSendsAnEnemyProjectileBackAtTheEnemies) {
    StartRun();
    HitProbe& shooter = Target({4.0f, 0.6f}, "Shooter");
    // An enemy bullet inside the swing area, flying left at the hero and looking for it.
    platform::SceneObject& bulletObject = GetScene().CreateObject("EnemyBullet");
    bulletObject.SetLayer(Layer("Enemies"));
    bulletObject.GetTransform().SetPosition({0.9f, 0.6f, 0.0f});
    auto& collider = bulletObject.AddComponent<platform::CircleCollider>();
    collider.radius = 0.1f;
    collider.isTrigger = true;
    auto& bullet = bulletObject.AddComponent<SimpleProjectile>();
    // Aimed at the player alone at first, so a later hit on an enemy can only come from the
    // deflection.
    bullet.LayerCollision = Mask({"Player"});
    bullet.Initialize(&shooter.Object(), {-1, 0}, {}, false, false, 1, 5.0f);

    Sword().Check4Hit();
    // The speed changes sign while the direction stays (-1, 0), so -1 x -5 moves the bullet to the
    // right.
    EXPECT_FLOAT_EQ(bullet.Speed, -5.0f);
    EXPECT_TRUE(bullet.LayerCollision.Contains(Layer("Enemies")));
    EXPECT_TRUE(bullet.LayerCollision.Contains(Layer("Player")));
    EXPECT_FALSE(bullet.isDestroy) << "deflected, not damaged";
    Step();
    EXPECT_GT(bulletObject.GetTransform().Position().x, 0.9f) << "it flies back the way it came";
    // The way back from 0.9 to the shooter at 4.0 is about 3.1 units, or 0.62 s at speed 5, so a
    // second is enough.
    StepSeconds(1.0f);
    ASSERT_EQ(shooter.hits.size(), 1u) << "its own shooter takes the hit";
    EXPECT_EQ(Hero().Health, Hero().maxHealth);
}

class DartTest : public AttackLevel {};

TEST_F(DartTest, AThrowSpendsOneDartAndReleasesItTheNextFrame) {
    GlobalValue::Bullets(3);
    GlobalValue::UpgradeItemPower("dart", 5.5f);
    StartRun();
    Darts().bulletSpeed = 12.0f;
    Hero().RangeAttack(false);
    // The dart is paid for at once, before the projectile exists.
    EXPECT_EQ(GlobalValue::Bullets(), 2);
    EXPECT_TRUE(Flying().empty()) << "released after the wait, even a zero one";
    Step();
    const std::vector<SimpleProjectile*> darts = Flying();
    ASSERT_EQ(darts.size(), 1u);
    // The stored bonus of 5.5 counts as 5, as it does for the sword.
    EXPECT_EQ(darts[0]->Damage, 30 + 5);
    EXPECT_FLOAT_EQ(darts[0]->Speed, 12.0f);
    EXPECT_EQ(darts[0]->Owner(), &Hero().Object());
    EXPECT_EQ(darts[0]->Direction(), (platform::Vec2{1, 0}));
    EXPECT_FALSE(darts[0]->isPower);
}

TEST_F(DartTest, AnEmptySupplyRefusesUnlessTheCounterIsHiddenOrDartsAreUnlimited) {
    GlobalValue::Bullets(0);
    StartRun();
    EXPECT_FALSE(Darts().Fire(false));
    Hero().RangeAttack(false);
    Step();
    EXPECT_TRUE(Flying().empty());
    EXPECT_FALSE(Anim().Anim().CurrentStateName() == "throw") << "a refused throw shows nothing";

    // With the counter hidden an empty supply no longer refuses the throw, but it must not push
    // the stored count to -1 either.
    Manager().hideGUI = true;
    EXPECT_TRUE(Darts().Fire(false));
    Step();
    EXPECT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Raw("Bullets"), 0) << "the store never goes below 0";

    Manager().hideGUI = false;
    GlobalValue::Bullets(2);
    platform::SceneObject& settings = GetScene().CreateObject("DefaultValue");
    settings.AddComponent<DefaultValue>().defaultBulletMax = true;
    // The supply of 2 would allow this throw anyway; the point is that the count stays at 2
    // afterwards.
    EXPECT_TRUE(Darts().Fire(false));
    EXPECT_EQ(GlobalValue::Bullets(), 2) << "unlimited darts are not counted";
}

TEST_F(DartTest, PowerDartsNeedTheirOwnSupplyAndTheRatePacesBothKinds) {
    GlobalValue::Bullets(5);
    GlobalValue::powerBullet(0);
    StartRun();
    // Five ordinary darts are in stock, so this refusal shows that a power throw does not fall
    // back on them.
    EXPECT_FALSE(Darts().Fire(true));
    GlobalValue::powerBullet(1);
    Darts().fireRate = 0.5f;
    EXPECT_TRUE(Darts().Fire(true));
    EXPECT_EQ(GlobalValue::powerBullet(), 0);
    EXPECT_FALSE(Darts().Fire(false)) << "within the rate";
    EXPECT_EQ(GlobalValue::Bullets(), 5) << "a refused throw changes nothing";
    // Slightly more than the 0.5 s rate, so the result does not hang on the exact tick where the
    // wait ends.
    StepSeconds(0.55f);
    EXPECT_TRUE(Darts().Fire(false));
    EXPECT_EQ(GlobalValue::Bullets(), 4);
}

TEST_F(DartTest, TwoThrowsInOneTickFollowTheRateNeverTheRounding) {
    StartRun();
    // Unlimited darts keep the supply from running out over the hundreds of throws below, so a
    // refusal can only come from the rate.
    GetScene().CreateObject("DefaultValue").AddComponent<DefaultValue>().defaultBulletMax = true;
    // Game time runs in double; a rate smaller than a float step of that time must still count.
    const struct {
        const char* label;
        // From 1 s on, neighbouring float values are at least 1.2e-7 apart, so adding 5e-8 would
        // round back to the same time and let the second throw through. A double keeps the
        // difference.
        float fireRate;
        bool secondGoes;
    } cases[] = {
        {"no rate: a second throw in the same tick goes too", 0.0f, true},
        {"a rate finer than a float step of the clock still refuses it", 5e-8f, false},
        {"a quarter-second rate refuses it", 0.25f, false},
    };
    for (const auto& c : cases) {
        Darts().fireRate = c.fireRate;
        std::vector<long long> wrong;
        for (int tick = 0; tick < 120; ++tick) {
            // Clears the wait left by the previous round, so the first throw of each tick must go
            // and only the second is in question.
            Darts().nextFire = 0.0;
            ASSERT_TRUE(Darts().Fire(false)) << c.label;
            // Collects the failing ticks instead of stopping at the first, since a rounding error
            // may show at some clock values and not at others.
            if (Darts().Fire(false) != c.secondGoes) wrong.push_back(engine.TickCount());
            Step();
            // Retires this round's darts so that they do not pile up in flight.
            for (SimpleProjectile* d : Flying())
                d->Object().SetActive(false);
        }
        EXPECT_TRUE(wrong.empty()) << c.label << ": wrong at " << wrong.size()
                                   << " of 120 ticks, first at tick " << (wrong.empty() ? 0 : wrong.front());
    }
}

TEST_F(DartTest, DartsFanOutFromTheFirePoint) {
    GlobalValue::Bullets(5);
    GlobalValue::powerBullet(1);
    StartRun();
    const struct {
        const char* label;
        bool power;
        // In release order, because darts[i] is compared with ys[i]: the straight dart first, then
        // pairs above and below it, each 0.1 further out.
        std::vector<float> ys;
    } cases[] = {
        {"triple darts", false, {0.0f, 0.1f, -0.1f}},
        {"five power darts", true, {0.0f, 0.1f, -0.1f, 0.2f, -0.2f}},
    };
    Hero().SetTripleDarts();
    for (const auto& c : cases) {
        for (SimpleProjectile* d : Flying())
            d->Object().SetActive(false);
        // Both kinds of dart share one wait, so the triple throw would otherwise be able to hold
        // back the power throw.
        Darts().nextFire = 0.0f;
        ASSERT_TRUE(Darts().Fire(c.power)) << c.label;
        Step();
        const std::vector<SimpleProjectile*> darts = Flying();
        ASSERT_EQ(darts.size(), c.ys.size()) << c.label;
        for (std::size_t i = 0; i < darts.size(); ++i) {
            // The direction is not scaled to unit length: a normalised (1, 0.1) would have x =
            // 0.995 and fail here.
            EXPECT_FLOAT_EQ(darts[i]->Direction().x, 1.0f) << c.label << " " << i;
            EXPECT_NEAR(darts[i]->Direction().y, c.ys[i], 1e-6f) << c.label << " " << i;
            EXPECT_EQ(darts[i]->isPower, c.power) << c.label;
        }
    }
}

TEST_F(DartTest, AThrowFromAWallStartsAtTheHeroAndFliesAwayFromTheWall) {
    GlobalValue::Bullets(5);
    // Must be set before StartRun, which builds the level with it.
    more = [this](platform::Scene& scene) { Wall(scene, {1.0f, 0.0f}, {2.0f, 40.0f}); };
    StartRun();
    // Up in the air next to the wall on the right, holding toward it: the hero slides on it,
    // facing the wall, so its fire point is inside the wall.
    Hero().GetTransform().SetPosition({0.4f, 20.0f, 0.0f});
    Press(platform::Key::D);
    // Gives the hero up to 120 ticks to begin sliding; the assertion after the loop tells success
    // from running out of time.
    for (int i = 0; i < 120 && !Hero().wallSliding; ++i)
        Step();
    ASSERT_TRUE(Hero().wallSliding);
    // Confirms the setup: a dart released at the fire point would start inside the wall.
    ASSERT_GT(Darts().FirePoint->GetTransform().Position().x, 1.0f);
    ASSERT_TRUE(Darts().Fire(false));
    Step();
    // Checked again because the dart is released during the step, and the hero must still be on
    // the wall at that moment.
    ASSERT_TRUE(Hero().wallSliding);
    const float heroX = Hero().GetTransform().Position().x;
    const std::vector<SimpleProjectile*> darts = Flying();
    ASSERT_EQ(darts.size(), 1u);
    EXPECT_EQ(darts[0]->Direction(), (platform::Vec2{-1, 0}));
    EXPECT_NEAR(darts[0]->GetTransform().Position().x, heroX, 1e-4f) << "released at the hero's x";
    // Ten ticks are enough for a dart stuck in the wall to be lost and for a free one to get more
    // than a unit away.
    Step(10);
    ASSERT_EQ(Flying().size(), 1u) << "not lost in the wall";
    EXPECT_LT(darts[0]->GetTransform().Position().x, heroX - 1.0f);
}

TEST_F(DartTest, AThrowMakesTheHeroStandAndShowsTheThrow) {
    GlobalValue::Bullets(5);
    StartRun();
    Hero().RangeAttack(false);
    // The stance changes within the call itself, while the animation needs a step to enter its
    // throw state.
    EXPECT_TRUE(Hero().forceStannding);
    Step();
    EXPECT_EQ(Anim().Anim().CurrentStateName(), "throw");
}

TEST_F(DartTest, ADartHitsATargetAhead) {
    GlobalValue::Bullets(5);
    StartRun();
    HitProbe& target = Target({3.0f, 0.7f});
    Hero().RangeAttack(false);
    StepSeconds(1.0f);
    ASSERT_EQ(target.hits.size(), 1u);
    // No upgrade is stored in this test, so this is the plain base damage.
    EXPECT_EQ(target.hits[0].damage, 30);
    EXPECT_TRUE(Flying().empty()) << "the dart ended on its hit";
}

}  // namespace
}  // namespace attack_testing
