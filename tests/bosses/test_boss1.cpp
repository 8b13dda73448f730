/*
 * Runs whole boss fights frame by frame in a small built arena and checks timing, geometry and
 * state flags of each attack. A test makes the boss with MakeBoss, whose callback tunes it before
 * its first frame, starts it with Start, and then either calls an attack action directly or lets
 * the attack order choose. No animation plays here, so the tests call the Anim methods themselves
 * at the moment a blow, throw or shot should leave. Spawned objects are found again by name
 * through a marker component. While an attack runs, its busy flag is set on the boss, and the
 * order waits for that flag to clear before taking the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bosses/boss1_attack_order.h"
#include "bosses/boss_1.h"
#include "bosses/boss_healthbar.h"
#include "bosses/boss_projectiles.h"
#include "enemies/check_target_helper.h"
#include "enemies/enemy_fixture.h"
#include "enemies/simple_projectile.h"
#include "game/listener_broadcast.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_group.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace {

using enemy_testing::EnemyScene;
using platform::SceneObject;
using platform::TemplateRef;
using platform::Vec2;
using platform::Vec3;

// One frame of the simulation in seconds, used to turn a time limit into a number of steps.
constexpr float kTick = 1.0f / 60.0f;

/// Marks the boomerang object the boss throws.
class BoomerangMarker final : public platform::Behaviour {};

/// A floor on "Ground" with its top at y 0 from x -10 to 30, the hero standing on it at x 14 on the
/// "Player" layer, a screen boss health bar, and a boss made in code at x 10 facing right, which
/// sees the hero up to 8 units around. The boss stands still (speed 0, no automatic melee) unless a
/// test says otherwise, so that an attack's geometry does not drift.
class Boss1Fight : public EnemyScene {
protected:
    // The hero's box is 1.2 high and centred at y 0.6, so its feet touch the floor at 0. Its
    // kinematic body keeps it where a test puts it. The Back and Fill children are made before
    // BossHealthbar is added, so they are there whenever it sets itself up.
    void SetUp() override {
        EnemyScene::SetUp();
        Box("Floor", {10.0f, -0.5f}, {40.0f, 1.0f}, "Ground");
        Hero().SetLayer(Layer("Player"));
        Hero().AddComponent<platform::BoxCollider>().SetSize({0.6f, 1.2f});
        Hero().AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
        PlaceHero({14.0f, 0.6f});
        Manager().playerLayer = Mask({"Player"});

        SceneObject& bar = GetScene().CreateObject("BossHealthbar");
        bar.AddComponent<platform::CanvasGroup>();
        SceneObject& back = GetScene().CreateObject("Back", &bar);
        fill = &GetScene().CreateObject("Fill", &back);
        bar.AddComponent<BossHealthbar>();
        Step();
    }

    /// The boss, tuned before its first frame; its attack order (if `order` has steps) sits on
    /// its own object, as in the level.
    BOSS_1& MakeBoss(const std::function<void(BOSS_1&)>& tune = {}, std::vector<AttackOrder> order = {}) {
        // A box 1.6 high centred at 0.81 has its underside at 0.01, just clear of the floor, so
        // the boss does not start inside the ground.
        SceneObject& o = Box("Boss", {10.0f, 0.81f}, {1.0f, 1.6f}, "Enemies");
        o.AddComponent<Controller2D>().collisionMask = Mask({"Ground"});
        CheckTargetHelper& eyes = o.AddComponent<CheckTargetHelper>();
        eyes.targetLayer = Mask({"Player"});
        // A boss looks all around: it asks its probe toward +x whatever its facing.
        eyes.checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
        eyes.radius = 8.0f;
        SceneObject& melee = GetScene().CreateObject("MeleePoint", &o);
        melee.GetTransform().SetLocalPosition({0.8f, 0.0f, 0.0f});
        SceneObject& centre = GetScene().CreateObject("Centre", &o);
        centre.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        image = &GetScene().CreateObject("Body", &o).AddComponent<platform::SpriteRenderer>();
        BOSS_1& boss = o.AddComponent<BOSS_1>();
        boss.MeleePoint = &melee;
        boss.centerPoint = &centre;
        boss.characterImage = image;
        // With the show-up off, the fight begins without the one-second entrance, which most
        // timings below rely on.
        boss.is_showup = false;
        boss.speed = 0.0f;
        boss.punchType = BOSS_1::PUNCHTYPE::None;
        boss.givePlayerDamage = 1;
        boss.flyingAttackDamage = 1;
        boss.layerGround = Mask({"Ground"});
        // The order gets its own object only when it has steps; otherwise orderOf stays null and
        // attacks come only from direct calls.
        if (!order.empty()) {
            Boss1AttackOrder& attackOrder =
                GetScene().CreateObject("AttackOrder").AddComponent<Boss1AttackOrder>();
            attackOrder.BossTarget = &boss;
            attackOrder.attackOrders = std::move(order);
            orderOf = &attackOrder;
        }
        // Runs after the defaults above, so a test can override each of them, and before the first
        // frame, so child objects it adds, such as fly points, are there when the boss collects
        // them.
        if (tune) tune(boss);
        Step();
        return boss;
    }

    /// Starts the fight and lets the show-up (when on) pass.
    void Start(BOSS_1& boss) {
        boss.Play();
        Step();
    }

    // The condition is tested before each step and once more after the last, so the scene stops on
    // the first frame where it holds. If it already holds, no frame runs at all. Callers that need
    // a minimum wait must step before calling this.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds / kTick); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    [[nodiscard]] int HeroHealth() { return Manager().Player()->Health; }
    /// The hero's hit blink over, so that the next hit counts.
    void HeroVulnerable() {
        // Health is refilled along with the blink reset, so later health checks start from the
        // maximum again, not from what earlier hits left.
        Player& hero = *Manager().Player();
        hero.isBlinking = false;
        hero.Health = hero.maxHealth;
    }

    /// A template whose copies carry behaviour T (tuned) and a kinematic trigger box of `size` on a layer.
    template <class T>
    TemplateRef Carrying(std::string name, const std::function<void(T&)>& tune = {}, Vec2 size = {0.4f, 0.4f},
                         const char* layerName = "Enemies") {
        // The layer is looked up here and captured by value, with the name, size and tuning,
        // because the builder runs later, each time a copy is made.
        const int layer = Layer(layerName);
        return std::make_shared<platform::Template>(name, [name, tune, size, layer](SceneObject& root) {
            root.SetName(name);
            root.SetLayer(layer);
            auto& box = root.AddComponent<platform::BoxCollider>();
            box.SetSize(size);
            box.isTrigger = true;
            // Moved by code, as the shipped templates are: a kinematic body.
            root.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
            root.AddComponent<enemy_testing::EffectMarker>();
            // T is added after the collider, and tuned last, so the tuning can fetch the box from
            // the same object, as the flame does for its box2D.
            T& t = root.AddComponent<T>();
            if (tune) tune(t);
        });
    }

    /// The enemy bullet: a straight pooled projectile that sweeps the hero's layer.
    TemplateRef Bullet() {
        const platform::LayerMask player = Mask({"Player"});
        return Carrying<SimpleProjectile>("Bullet", [player](SimpleProjectile& p) {
            // A shot hits only what is on this layer, so it passes through the boss that fires it.
            // The ten seconds of life outlast the checks made on it.
            p.LayerCollision = player;
            p.timeToLive = 10.0f;
        });
    }

    SceneObject* fill = nullptr;
    platform::SpriteRenderer* image = nullptr;
    Boss1AttackOrder* orderOf = nullptr;
};

// Filters by the marker as well as the name, so it finds copies of the test templates only. Tests
// that index the result rely on it being in spawn order.
std::vector<SceneObject*> Named(platform::Scene& scene, const std::string& name) {
    std::vector<SceneObject*> out;
    for (enemy_testing::EffectMarker* m : scene.FindObjectsOfType<enemy_testing::EffectMarker>())
        if (m->Object().Name() == name) out.push_back(&m->Object());
    return out;
}

// --- Core ---------------------------------------------------------------------------------------

TEST_F(Boss1Fight, WaitsImmuneUntilPlayStartsTheFightOnceAndTheBarFollowsItsHealth) {
    BOSS_1& boss = MakeBoss([](BOSS_1& b) {
        b.health = 100;
        b.is_showup = true;
    });
    const auto* group = BossHealthbar::Instance->canvasG.Get();
    EXPECT_EQ(group->alpha, 0.0f) << "hidden before the fight";
    boss.TakeDamage(40, {}, nullptr, {});
    EXPECT_EQ(boss.currentHealth, 100) << "no damage before the fight";

    boss.Play();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(boss.moving) << "the show-up lasts 1 s";
    StepSeconds(0.5f);
    // The two waits add up to 1.05 s, just past the one-second show-up. Had this call restarted
    // it, the boss would still be standing still until 1.5 s.
    boss.Play();  // a second start is ignored: the show-up is not restarted
    StepSeconds(0.55f);
    EXPECT_TRUE(boss.moving);

    boss.TakeDamage(50, {}, nullptr, {});
    // The fill's x scale is the remaining share of health: 50 of 100 gives 0.5.
    EXPECT_FLOAT_EQ(fill->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(group->alpha, 1.0f);
    StepSeconds(2.0f);
    boss.TakeDamage(50, {}, nullptr, {});
    EXPECT_TRUE(boss.isDead) << "exactly 0 kills";
    EXPECT_EQ(group->alpha, 0.0f);
    boss.TakeDamage(50, {}, nullptr, {});
    EXPECT_EQ(boss.currentHealth, 0) << "a dead boss takes no more damage";
}

TEST_F(Boss1Fight, AnArenaBossWithPlayOnStartWakesWhenTheLevelStartsPlaying) {
    BOSS_1& sleeper = MakeBoss();
    BOSS_1& arena = MakeBoss([](BOSS_1& b) { b.playOnStart = true; });
    // Both bosses receive the broadcast; playOnStart is the only setting in which they differ.
    BroadcastListeners(GetScene(), &IListener::IPlay);
    EXPECT_FALSE(sleeper.isPlaying) << "a boss waits for its conversation";
    EXPECT_TRUE(arena.isPlaying);
}

TEST_F(Boss1Fight, AHitBlinksThreeTimesAndPlaysOneHurtSoundPerSecond) {
    BOSS_1& boss = MakeBoss([](BOSS_1& b) { b.hurtSound = platform::MakeAudioClip("boss_hurt", 0.2f); });
    Start(boss);
    const auto hurts = [&] { return Audio().OneShotCount("boss_hurt"); };
    boss.TakeDamage(1, {}, nullptr, {});
    Step();
    EXPECT_TRUE(boss.isBlinking);
    EXPECT_EQ(image->material.name, "WhiteFlash");
    // One blink is 0.2 s of flash and 0.2 s of the normal material, so this read falls in the
    // second half of the first blink.
    StepSeconds(0.21f);
    EXPECT_NE(image->material.name, "WhiteFlash");
    StepSeconds(0.3f);
    boss.TakeDamage(1, {}, nullptr, {});  // 0.5 s after the first: no second hurt sound
    // About 1.07 s have now passed since the first hit, so the gap between hurt sounds is over.
    // Three hits in all therefore give two sounds.
    StepSeconds(0.55f);
    EXPECT_FALSE(boss.hurtsoundgap);
    boss.TakeDamage(1, {}, nullptr, {});  // past 1 s: another
    Step();
    EXPECT_EQ(hurts(), 2);
    StepSeconds(1.3f);
    EXPECT_FALSE(boss.isBlinking) << "three blinks of 0.4 s";
    EXPECT_NE(image->material.name, "WhiteFlash");
}

TEST_F(Boss1Fight, WalksAtTheHeroTurnsToItAndStrikesInMeleeAtMostEveryRate) {
    BOSS_1& boss = MakeBoss([](BOSS_1& b) {
        b.speed = 2.0f;
        b.punchType = BOSS_1::PUNCHTYPE::Auto;
        // With one strike at most every 2 s, five seconds have room for three at the most, for
        // example at 0, 2 and 4 s after the boss first gets in reach.
        b.MA_rate = 2.0f;
    });
    Start(boss);
    int strikes = 0;
    bool wasAttacking = false;
    const float startX = boss.GetTransform().Position().x;
    for (int i = 0; i < static_cast<int>(5.0f / kTick); ++i) {
        Step();
        // Counts the frame on which the flag turns on, so a strike that lasts many frames is one
        // strike. The blow has to be triggered by hand because the flag alone hurts nobody.
        if (boss.isMeleeAttacking && !wasAttacking) {
            ++strikes;
            boss.AnimMeleeAttack();  // the blow lands where the animation would call it
        }
        wasAttacking = boss.isMeleeAttacking;
    }
    EXPECT_GT(boss.GetTransform().Position().x, startX + 1.5f) << "walked toward the hero";
    EXPECT_GE(strikes, 2);
    EXPECT_LE(strikes, 3) << "at most one strike every 2 s in 5 s";
    EXPECT_LT(HeroHealth(), 3) << "the blow hurt the hero";

    // The hero jumps over to the other side: the boss turns around.
    PlaceHero({boss.GetTransform().Position().x - 3.0f, 0.6f});
    HeroVulnerable();
    ASSERT_TRUE(RunUntil(3.0f, [&] { return !boss.isFacingRight(); }));
    EXPECT_EQ(boss._direction.x, -1.0f);
}

// --- Attack order -------------------------------------------------------------------------------

TEST_F(Boss1Fight, TheOrderCyclesItsStepsOnlyWithTheHeroInRangeAndWaitsForEachBusyFlag) {
    BOSS_1& boss = MakeBoss(
        [](BOSS_1& b) {
            // Two waves with 1 s each keep the super attack busy for about 2 s. That is why the
            // flag is still set after 1.5 s and is expected to clear within one more second.
            b.attackTimes = 2;
            b.delayPerAttack = 1.0f;
        },
        {{0.5f, 0.5f, {Attacks::SuperAttack}}, {0.5f, 0.5f, {Attacks::None}}, {0.5f, 0.5f, {Attacks::None}}});
    // At x 25 the hero is 15 units from the boss, beyond its 8-unit sight.
    PlaceHero({25.0f, 0.6f});  // out of sight
    Start(boss);
    StepSeconds(1.5f);
    EXPECT_EQ(orderOf->current, 0);
    EXPECT_FALSE(boss.isSuperAttacking) << "no attack while the hero is out of range";

    PlaceHero({14.0f, 0.6f});
    ASSERT_TRUE(RunUntil(0.5f, [&] { return boss.isSuperAttacking; }));
    StepSeconds(1.5f);
    EXPECT_TRUE(boss.isSuperAttacking);
    EXPECT_EQ(orderOf->current, 0) << "the order waits for the super attack's flag";
    ASSERT_TRUE(RunUntil(1.0f, [&] { return !boss.isSuperAttacking; }));
    // Leaves the order a frame or two to see that the flag has cleared and move to the next step.
    Step(2);
    EXPECT_EQ(orderOf->current, 1);
    // A None step sets no flag, so only its pause holds the order: still on the step at 0.45 s,
    // and past it soon after 0.5 s.
    StepSeconds(0.45f);
    EXPECT_EQ(orderOf->current, 1) << "a None step waits its pause";
    ASSERT_TRUE(RunUntil(0.1f, [&] { return orderOf->current == 2; })) << "and moves on after it";
    StepSeconds(0.45f);
    EXPECT_EQ(orderOf->current, 2);
    ASSERT_TRUE(RunUntil(0.1f, [&] { return orderOf->current == 0; })) << "the order wraps";

    orderOf->Play();  // a restart keeps the step
    EXPECT_EQ(orderOf->current, 0);
}

TEST_F(Boss1Fight, StepsReadFromTheirTextAndBadOnesAreNamed) {
    std::string error;
    // The text is the shortest pause, the longest pause, then one or more attack names. A repeated
    // name stays in the list twice and is not merged.
    const auto step = Boss1AttackOrder::ParseStep("1 2.5 ThrowStone ThrowStone Boomerang", error);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->delayMin, 1.0f);
    EXPECT_EQ(step->delayMax, 2.5f);
    EXPECT_EQ(step->attackRandomList,
              (std::vector<Attacks>{Attacks::ThrowStone, Attacks::ThrowStone, Attacks::Boomerang}));
    // In turn: nothing at all, no longest pause, no attack, a shortest pause above the longest,
    // and an unknown name. The unknown name has to stay last, because the check after the loop
    // reads the error it left behind.
    for (const char* bad : {"", "1", "1 2", "2 1 None", "1 2 Fireball"}) {
        error.clear();
        EXPECT_FALSE(Boss1AttackOrder::ParseStep(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_NE(error.find("Fireball"), std::string::npos);
}

// --- Attacks ------------------------------------------------------------------------------------

TEST_F(Boss1Fight, ThrownStonesLeaveAtTheEventStackedAndHomeInThenFlyOn) {
    std::vector<SceneObject*> points;
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        for (int i = 0; i < 5; ++i) {
            SceneObject& p = GetScene().CreateObject("AttackPoint", &b.Object());
            p.GetTransform().SetLocalPosition({0.5f, 1.0f, 0.0f});
            b.attackPoint.emplace_back(&p);
        }
        b.useTrack = true;
        b.ts_timeToLive = 6.0f;
        b.Stone = Carrying<ChasingStone>("Stone", [](ChasingStone& s) {
            // Equal limits take the randomness out of the stone's speed, so the distances below
            // can be worked out.
            s.speedMin = 3.0f;
            s.speedMax = 3.0f;
        });
    });
    Start(boss);
    boss.ThrowStoneCoAction();
    Step();
    EXPECT_TRUE(Named(GetScene(), "Stone").empty()) << "nothing leaves before the animation's event";
    boss.AnimThrowAttack();
    std::vector<SceneObject*> stones = Named(GetScene(), "Stone");
    ASSERT_EQ(stones.size(), 5u);
    // All five points share one position, so the spacing must come from the throw itself: stone i
    // starts 0.5 x i higher, from 0 for the first to 2 for the last.
    const float pointY = boss.attackPoint[0]->GetTransform().Position().y;
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(stones[static_cast<std::size_t>(i)]->GetTransform().Position().y, pointY + 0.5f * i,
                    1e-4f);
    ChasingStone& first = *stones[0]->GetComponent<ChasingStone>();
    EXPECT_TRUE(first.isUseRadar);
    ASSERT_TRUE(RunUntil(3.0f, [&] { return !first.isChasingPlayer; })) << "homes in to within 0.1";
    const Vec3 reached = first.GetTransform().Position();
    // At 3 units per second the stone covers 1.5 units in this time, so the sum of its x and y
    // moves exceeds 1 in whichever direction it was heading. A stone that stopped at the hero
    // would show about 0.
    StepSeconds(0.5f);
    EXPECT_GT(std::fabs(first.GetTransform().Position().x - reached.x) +
                  std::fabs(first.GetTransform().Position().y - reached.y),
              1.0f)
        << "then keeps straight on";
    StepSeconds(6.0f);
    EXPECT_TRUE(Named(GetScene(), "Stone").empty()) << "stones live ts_timeToLive";
}

TEST_F(Boss1Fight, StraightStonesAimAtTheHeroOffsetByTwoOneZeroMinusOneMinusTwo) {
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        for (int i = 0; i < 5; ++i) {
            SceneObject& p = GetScene().CreateObject("AttackPoint", &b.Object());
            // The points sit on the boss's own centre, so the boss's position can stand for the
            // start of each stone below.
            p.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            b.attackPoint.emplace_back(&p);
        }
        b.Stone = Carrying<ChasingStone>("Stone");
    });
    Start(boss);
    boss.AnimThrowAttack();
    const std::vector<SceneObject*> stones = Named(GetScene(), "Stone");
    ASSERT_EQ(stones.size(), 5u);
    const Vec3 from = boss.GetTransform().Position();
    const Vec3 hero = Hero().GetTransform().Position();
    for (int i = 0; i < 5; ++i) {
        const Vec2 d = stones[static_cast<std::size_t>(i)]->GetComponent<ChasingStone>()->direction;
        // Stone 0 aims 2 above the hero and stone 4 aims 2 below. Comparing slopes avoids any need
        // to know the length of the stored direction; the hero is about 4 units away in x, so the
        // division is sound.
        const float dy = hero.y + static_cast<float>(2 - i) - from.y;
        const float dx = hero.x - from.x;
        EXPECT_NEAR(d.y / d.x, dy / dx, 1e-4f) << i;
    }
}

TEST_F(Boss1Fight, SuperAttackWavesLightFlamesUnderTheHeroThatHurtOnceAndNeverWithoutGround) {
    const platform::LayerMask ground = Mask({"Ground"});
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        b.attackTimes = 3;
        b.delayPerAttack = 1.5f;
        b.SuperAttackBullet =
            Carrying<Boss_SuperAttackFlame>("Flame",
                                            [ground](Boss_SuperAttackFlame& f) {
                                                f.layerGround = ground;
                                                f.damage = 1;
                                                // The collider is fetched from the copy being built,
                                                // so each flame switches its own box on and off.
                                                f.box2D = f.Object().GetComponent<platform::BoxCollider>();
                                            },
                                            {1.0f, 1.0f});
    });
    Start(boss);
    boss.SuperAttackCoAction();
    EXPECT_TRUE(boss.isSuperAttacking);
    Step();
    std::vector<SceneObject*> flames = Named(GetScene(), "Flame");
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_NEAR(flames[0]->GetTransform().Position().x, 14.0f, 1e-4f);
    EXPECT_NEAR(flames[0]->GetTransform().Position().y, 0.0f, 1e-4f) << "on the ground under the hero";
    // The box is off until the flame lights, so standing on a fresh flame does not hurt yet.
    EXPECT_FALSE(flames[0]->GetComponent<platform::BoxCollider>()->Enabled());
    ASSERT_TRUE(RunUntil(1.1f, [&] { return HeroHealth() == 2; })) << "lights after timeOn and hurts";
    Boss_SuperAttackFlame& flame = *flames[0]->GetComponent<Boss_SuperAttackFlame>();
    EXPECT_TRUE(flame.hitPlayer);

    HeroVulnerable();
    // The hero is moved up before the second wave at 1.5 s, so that wave looks for ground from y
    // 30 and finds none in reach.
    PlaceHero({14.0f, 30.0f});  // high in the air: no ground within 10 units below
    const float heldY = 30.0f;
    // The first flame lit within about 1.1 s, so the fight is now between 1.5 and 3 s old: the
    // second wave has come and the third has not. Hence two flames.
    StepSeconds(1.5f);
    Hero().GetTransform().SetPosition({14.0f, heldY, 0.0f});
    flames = Named(GetScene(), "Flame");
    ASSERT_EQ(flames.size(), 2u);
    Boss_SuperAttackFlame* dormant = flames[1]->GetComponent<Boss_SuperAttackFlame>();
    // The flame still exists but has no lighting scheduled, so it cannot burn in mid-air.
    EXPECT_FALSE(dormant->IsInvoking("TurnOn")) << "a flame without ground stays dormant";
    ASSERT_TRUE(RunUntil(3.0f, [&] { return !boss.isSuperAttacking; }));
    // The wave without ground counts like the others, so the attack still ends after attackTimes
    // waves.
    EXPECT_EQ(boss.superAttackCurrentBulletNumber, 3);
}

TEST_F(Boss1Fight, FallingRowUnderALowCeilingHangsLowerCentredAndFallsAfterItsDelay) {
    // The ceiling is 0.2 thick around y 3.7, which puts its underside at 3.6.
    Box("Ceiling", {14.0f, 3.7f}, {6.0f, 0.2f}, "Ground");  // its underside 3 above the hero (y 0.6)
    const platform::LayerMask player = Mask({"Player"});
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        b.fallingAttackBullet = std::make_shared<platform::Template>("Row", [](SceneObject& root) {
            root.SetName("Row");
            root.AddComponent<FallingProjectileBullet>();
        });
        b.numberBulletFA = 4;
        b.spaceFA = 2.0f;
        b.delayFA = 1.0f;
        b.speedFA = 30.0f;
        // The row's projectile template is given to the row below once it exists.
    });
    const TemplateRef drop = Carrying<FallingProjectileBulletBullet>(
        "Drop",
        [player](FallingProjectileBulletBullet& d) {
            d.targetLayer = player;
            d.damageToGive = 1;
        },
        {0.4f, 1.6f});  // turned to fall: 1.6 wide, so the hero between two of them is hit
    // This row takes the place of the one set during tuning and carries the drop template. It has
    // to be assigned before the attack starts, since the attack spawns its row from this field.
    boss.fallingAttackBullet = std::make_shared<platform::Template>("Row", [drop](SceneObject& root) {
        root.SetName("Row");
        root.AddComponent<FallingProjectileBullet>().bullet = drop;
    });
    Start(boss);
    boss.FallingObjectAttackCoAction();
    EXPECT_TRUE(boss.isFallingObjectAttack);
    Step();
    const std::vector<SceneObject*> drops = Named(GetScene(), "Drop");
    ASSERT_EQ(drops.size(), 4u);
    // The row hangs 0.6 below the ceiling it finds: 3.0 - 0.6 = 2.4 above the hero, so at y 3.0.
    const float expectY = 0.6f + (3.0f - 0.6f);
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = drops[static_cast<std::size_t>(i)]->GetTransform().Position();
        // Four drops 2 apart span 6 units, so the row starts 3 left of the hero: x 11, 13, 15 and
        // 17.
        EXPECT_NEAR(p.x, 14.0f - 3.0f + 2.0f * i, 1e-4f);
        EXPECT_NEAR(p.y, expectY, 1e-3f) << "2.4 above the hero under a ceiling 3 above";
    }
    StepSeconds(0.9f);
    EXPECT_NEAR(drops[0]->GetTransform().Position().y, expectY, 1e-3f) << "hanging until delayFA";
    ASSERT_TRUE(RunUntil(0.5f, [&] { return HeroHealth() < 3; })) << "falls and hurts the hero";
    Step();
    // Turned to fall, a drop reaches 0.8 to either side, so those at 13 and 15 cover up to 13.8
    // and from 14.2. The hero spans 13.7 to 14.3 and touches both by 0.1; the outer two miss.
    EXPECT_EQ(Named(GetScene(), "Drop").size(), 2u) << "the two that met the hero are gone";
    ASSERT_TRUE(RunUntil(1.5f, [&] { return !boss.isFallingObjectAttack; }));
}

TEST_F(Boss1Fight, TornadoWaitsForItsEventThenFiresBothWaysWithTheBossValues) {
    const TemplateRef bullet = Bullet();
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        b.TA_twoDirection = true;
        b.TA_damagePerBullet = 1;
        b.TA_bulletSpeed = 8.0f;
        b.TA_Tornado = std::make_shared<platform::Template>("Tornado", [bullet](SceneObject& root) {
            root.SetName("Tornado");
            TornadoBullet& t = root.AddComponent<TornadoBullet>();
            t.projectile = bullet;
            // Deliberately different from the boss's settings, so two shots with damage 1 can come
            // only from the boss's values having been copied over the template's.
            t.TA_twoDirection = false;  // the boss's values win
            t.damagePerBullet = 50;
        });
    });
    Start(boss);
    boss.TORNADOAttackCoAction();
    StepSeconds(0.5f);
    EXPECT_TRUE(Named(GetScene(), "Bullet").empty()) << "waits for the animation";
    boss.AnimTornatoAttack();
    Step(3);
    const std::vector<SceneObject*> shots = Named(GetScene(), "Bullet");
    ASSERT_EQ(shots.size(), 2u);
    std::vector<float> dirs;
    for (SceneObject* s : shots)
        dirs.push_back(s->GetComponent<SimpleProjectile>()->Direction().x);
    // Which side fires first is left open; only that the two directions differ is required.
    EXPECT_NE(dirs[0], dirs[1]);
    EXPECT_EQ(shots[0]->GetComponent<SimpleProjectile>()->Damage, 1);
    // The hero is 4 units away and the shot flies 8 units per second, so it arrives after roughly
    // half a second.
    ASSERT_TRUE(RunUntil(1.0f, [&] { return HeroHealth() == 2; })) << "the +x shot hurts the hero";
    ASSERT_TRUE(RunUntil(2.5f, [&] { return !boss.isTornadoAttacking; }));
    // The permission given by the animation event is taken back at the end, so the next tornado
    // waits for its own event again.
    EXPECT_FALSE(boss.TA_allowSpawn);
}

TEST_F(Boss1Fight, TheDiveFliesToItsPointHoversImmuneAndEndsAtTheGroundTowardTheHero) {
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        SceneObject& group = GetScene().CreateObject("FlyPoints", &b.Object());
        SceneObject& p = GetScene().CreateObject("P", &group);
        // The point is a child of the boss but is given in world space. The flight has to aim at
        // this fixed place: a target carried along by the moving boss would never be reached.
        p.GetTransform().SetPosition({12.0f, 4.0f, 0.0f});
        b.flyPointGroup = &group;
        b.fly_speed = 6.0f;
        b.flyAttackSpeed = 10.0f;
        b.waitingBeforeAttack = 1.0f;
    });
    EXPECT_EQ(boss.flyPoints.size(), 1u);
    Start(boss);
    boss.FlyingAttackCoAction(false, false);
    ASSERT_TRUE(RunUntil(2.0f, [&] { return boss.isFlyingAttackPrepare; }));
    EXPECT_NEAR(boss.GetTransform().Position().x, 12.0f, 0.11f);
    EXPECT_NEAR(boss.GetTransform().Position().y, 4.0f, 0.11f);
    // The boss hovers for waitingBeforeAttack, 1 s, before it dives; this hit falls in that wait.
    boss.TakeDamage(10, {}, nullptr, {});
    EXPECT_EQ(boss.currentHealth, boss.health) << "immune while preparing the dive";
    ASSERT_TRUE(RunUntil(3.0f, [&] { return !boss.isFlyingAttack; }));
    EXPECT_LT(HeroHealth(), 3) << "the impact hurt the hero";
    // The ray toward the hero's centre passes through the hero (not ground) and meets the floor
    // just beyond it: the dive ends there, on the line from the hover point through the hero.
    EXPECT_NEAR(boss.targetFlyingAttack.y, 0.0f, 1e-3f);
    const Vec2 hover{12.0f, 4.0f};
    const Vec2 heroAt{14.0f, 0.6f};
    // Compares the sideways travel per unit of descent. From the hover point to the hero it is 2 /
    // 3.4, about 0.59, so a dive of 4 units down to the floor ends near x 14.35.
    EXPECT_NEAR((boss.targetFlyingAttack.x - hover.x) / (hover.y - boss.targetFlyingAttack.y),
                (heroAt.x - hover.x) / (hover.y - heroAt.y), 0.03f);
}

/// Holds its object left of a line, as the view keeper holds a boss inside the view.
class HoldLeftOf final : public platform::Behaviour {
public:
    float limit = 11.0f;

protected:
    // Pushes the object back on every frame it is past the limit, whatever moved it there, and
    // leaves the other two coordinates alone.
    void OnUpdate() override {
        Vec3 p = GetTransform().Position();
        if (p.x > limit) GetTransform().SetPosition({limit, p.y, p.z});
    }
};

TEST_F(Boss1Fight, AFlightToAPointTheBossIsHeldFromEndsWhereItStopsAndTheOrderGoesOn) {
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        SceneObject& group = GetScene().CreateObject("FlyPoints", &b.Object());
        SceneObject& p = GetScene().CreateObject("P", &group);
        // The point lies 14 units beyond the line at x 11, so the boss can never arrive. The
        // flight must end because the boss no longer gets closer; if it waited for arrival, the
        // busy flag would stay set and the attack order would hang.
        p.GetTransform().SetPosition({25.0f, 4.0f, 0.0f});
        b.flyPointGroup = &group;
        b.fly_speed = 6.0f;
        b.Object().AddComponent<HoldLeftOf>();
    });
    Start(boss);
    boss.FlyingAttackCoAction(true, false);
    ASSERT_TRUE(RunUntil(10.0f, [&] { return !boss.isFlyingAttack; })) << "the flight never ended";
    EXPECT_NEAR(boss.GetTransform().Position().x, 11.0f, 0.2f);
}

TEST_F(Boss1Fight, FlyingSpreadFiresARingFromThePoolAtTheEvent) {
    const TemplateRef bullet = Bullet();
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        b.spreadBullet = std::make_shared<platform::Template>("Spread", [bullet](SceneObject& root) {
            root.SetName("Spread");
            SpreadBullet& s = root.AddComponent<SpreadBullet>();
            s.projectile = bullet;
            s.numberBullet = 8;
            s.damagePerBullet = 1;
        });
    });
    Start(boss);
    // The ring leaves during this call, without a flight or a frame step first, so the shots can
    // be read at once.
    boss.AnimSpreadAttack();
    const std::vector<SceneObject*> shots = Named(GetScene(), "Bullet");
    ASSERT_EQ(shots.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Eight bullets divide the circle into steps of 45 degrees, starting along +x: bullet 2
        // flies straight up, with direction (0, 1).
        const float a = 45.0f * static_cast<float>(i) * platform::kDeg2Rad;
        const Vec2 d = shots[static_cast<std::size_t>(i)]->GetComponent<SimpleProjectile>()->Direction();
        EXPECT_NEAR(d.x, std::cos(a), 1e-5f);
        EXPECT_NEAR(d.y, std::sin(a), 1e-5f);
    }
}

TEST_F(Boss1Fight, BoomerangLeavesAtItsEventFreesTheOrderAfterOneSecondAndFliesItsArc) {
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        b.bossname = "Boss1";
        // The flight lasts 180 / BA_bulletSpeed seconds, here 180 / 90 = 2.
        b.BA_bulletSpeed = 90.0f;  // a 2 s flight
        b.speed_of_stars = 4.0f;
        b.BA_bullet = std::make_shared<platform::Template>("Boomerang", [](SceneObject& root) {
            root.SetName("Boomerang");
            root.AddComponent<BoomerangMarker>();
        });
    });
    Start(boss);
    boss.BoomerangAttackCoAction();
    StepSeconds(0.5f);
    EXPECT_TRUE(boss.isBoomerangeAttacking);
    EXPECT_FALSE(GetScene().FindObjectOfType<BoomerangMarker>()) << "waits for the throw in the animation";
    boss.AnimBoomerang();
    Step();
    BoomerangMarker* thrown = GetScene().FindObjectOfType<BoomerangMarker>();
    ASSERT_TRUE(thrown);
    // Just over 1 s after the throw, about halfway through the flight: the boss is free again
    // while the boomerang is still out. The position check that follows needs the object alive, so
    // it has to come before the second wait, which takes the total past 2 s.
    StepSeconds(1.05f);
    EXPECT_FALSE(boss.isBoomerangeAttacking) << "a Boss1 frees the order 1 s after the throw";
    EXPECT_TRUE(GetScene().FindObjectOfType<BoomerangMarker>()) << "while the object still flies";
    EXPECT_GT(thrown->GetTransform().Position().x, 10.0f + 3.0f);
    StepSeconds(1.1f);
    EXPECT_FALSE(GetScene().FindObjectOfType<BoomerangMarker>()) << "gone after 180 / BA_bulletSpeed s";
}

TEST_F(Boss1Fight, DisappearMovesTheBossToAPointAndItTakesNoDamageMeanwhile) {
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        SceneObject& group = GetScene().CreateObject("DisappearPoints", &b.Object());
        SceneObject& p = GetScene().CreateObject("P", &group);
        p.GetTransform().SetPosition({4.0f, 0.81f, 0.0f});
        b.disappearPointGroup = &group;
    });
    Start(boss);
    boss.DisappearShowAction();
    boss.TakeDamage(10, {}, nullptr, {});
    EXPECT_EQ(boss.currentHealth, boss.health);
    // The boss vanishes for about a second, is moved, and takes about another second to show
    // again. The flag spans both halves.
    StepSeconds(1.05f);
    EXPECT_NEAR(boss.GetTransform().Position().x, 4.0f, 1e-3f);
    StepSeconds(1.0f);
    EXPECT_FALSE(boss.disapearing);
}

TEST_F(Boss1Fight, SpeedAttackRaisesTheWalkAndMarksTheNextMeleeSpecial) {
    BOSS_1& boss = MakeBoss([](BOSS_1& b) {
        // Speed and speed are two fields. The walking speed stays at the fixture's 0, while this
        // one becomes the multiplier mulSpeed during the attack and gives way to 1 afterwards.
        b.Speed = 4.0f;
        b.speedAttackTime = 2.0f;
    });
    Start(boss);
    boss.SpeedAttackCoAction();
    EXPECT_TRUE(boss.isAttackSpeed);
    EXPECT_TRUE(boss.isspecialmeleeattack);
    EXPECT_EQ(boss.mulSpeed, 4.0f);
    StepSeconds(2.05f);
    EXPECT_FALSE(boss.isAttackSpeed);
    EXPECT_EQ(boss.mulSpeed, 1.0f);
}

// --- Death --------------------------------------------------------------------------------------

TEST_F(Boss1Fight, DeathStopsEveryAttackClearsTheFlagsDestroysTheBoomerangAndFinishesTheLevel) {
    BOSS_1& boss = MakeBoss(
        [&](BOSS_1& b) {
            b.health = 10;
            // A speed of 30 means a flight of 6 s, so the boomerang cannot have ended by itself by
            // the time the boss dies.
            b.BA_bulletSpeed = 30.0f;
            b.BA_bullet = std::make_shared<platform::Template>("Boomerang", [](SceneObject& root) {
                root.SetName("Boomerang");
                root.AddComponent<BoomerangMarker>();
            });
        },
        {{0.2f, 0.2f, {Attacks::Boomerang}}});
    Start(boss);
    ASSERT_TRUE(RunUntil(1.0f, [&] { return boss.isBoomerangeAttacking; }));
    boss.AnimBoomerang();
    Step();
    // A second attack is started next to the boomerang so that the death has several flags to
    // clear, not only the one the order set.
    boss.SpeedAttackCoAction();
    ASSERT_TRUE(GetScene().FindObjectOfType<BoomerangMarker>());
    boss.TakeDamage(10, {}, nullptr, {});
    Step();
    EXPECT_TRUE(boss.isDead);
    EXPECT_FALSE(boss.isBoomerangeAttacking);
    EXPECT_FALSE(boss.isAttackSpeed);
    EXPECT_FALSE(boss.isspecialmeleeattack);
    EXPECT_FALSE(GetScene().FindObjectOfType<BoomerangMarker>()) << "the boomerang in flight is gone";
    // With its collider off, the dead boss no longer takes part in contacts.
    EXPECT_FALSE(boss.GetComponent<platform::BoxCollider>()->Enabled());

    // The shakes take 3 x 0.5 = 1.5 s, so this reads just after they end. The next waits bring the
    // total to about 2.9 s, still playing, and then 3.1 s, past the 3 s at which the level
    // finishes.
    StepSeconds(1.5f + 0.1f);
    EXPECT_FALSE(Shown(Menu().GUI)) << "the heads-up display goes when the death shakes end";
    StepSeconds(1.3f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    StepSeconds(0.2f);
    EXPECT_EQ(Manager().State, GameState::Finish) << "3 x 0.5 s of shakes, then 1.5 s";
    EXPECT_FALSE(boss.Object().ActiveSelf());
    EXPECT_FALSE(orderOf->IsActiveAndEnabled() && boss.isBoomerangeAttacking);
}

TEST_F(Boss1Fight, ABossThatDiesWithoutFinishingStaysAndTheLevelGoesOn) {
    BOSS_1& boss = MakeBoss([&](BOSS_1& b) {
        b.health = 10;
        // With no death behaviour chosen, the level is not finished and the boss object stays
        // active.
        b.deadBehavior = BOSS_1::DEAD_BEHAIVIOR::None;
        b.deadFX = enemy_testing::EnemyScene::Effect("DeadFX");
    });
    Start(boss);
    boss.TakeDamage(10, {}, nullptr, {});
    // The two waits bracket the 4 s delay of the effect: none at 3.9 s, one at 4.1 s.
    StepSeconds(3.9f);
    EXPECT_EQ(CopiesOf("DeadFX"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(CopiesOf("DeadFX"), 1) << "4 s after the death";
    // More than 7 s after the death, well past the 3 s after which a finishing boss would have
    // ended the level.
    StepSeconds(3.0f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_TRUE(boss.Object().ActiveSelf());
}

}  // namespace
