/*
 * Drives single enemies through damage, status effects, detection, start-up, game events and the
 * health bar, and checks the state they end in. A test builds its enemy through a tune callback
 * that sets fields before start-up, calls the enemy directly, moves simulated time on with Step or
 * StepSeconds, and then reads fields, sound counts and effect copies. Timed behaviour is checked
 * just before and just after its expected end. Sound and effect counts add up over a whole test,
 * so looped cases compare either a final total or the difference since the case began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_bomber_attack.h"
#include "enemies/health_bar_enemy_new.h"
#include "enemies/simple_projectile.h"
#include "enemies/standing_enemy.h"
#include "enemy_fixture.h"
#include "level/shaking_helper.h"
#include "platform/anim/animator_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"

namespace {

using enemy_testing::EnemyScene;
using platform::SceneObject;
using platform::Vec2;

class EnemyBase : public EnemyScene {
protected:
    /// Clips and effects named after what they mark, so counts read plainly.
    static void Dress(Enemy& e) {
        // The clip names are the keys that Sounds() looks up, and the effect names the ones passed
        // to CopiesOf(). Renaming one here without its lookups would make those counts read zero.
        e.soundHit = {platform::MakeAudioClip("hit", 0.1f)};
        e.soundDie = {platform::MakeAudioClip("die", 0.1f)};
        e.soundDieBlow = {platform::MakeAudioClip("blow", 0.1f)};
        e.soundDetectPlayer = {platform::MakeAudioClip("detect", 0.1f)};
        e.hitFX = Effect("HitFX");
        e.bloodPuddleFX = Effect("Blood");
        e.dieFX = Effect("DieFX");
        e.explosionFX = {Effect("Blast")};
        e.scoreRewarded = 10;
    }
    // Builds a dressed enemy at (6, 2). The tune callback runs after Dress, so a test can override
    // what Dress set, and before start-up, so fields such as startBehavior decide the state the
    // enemy has when this returns. An empty callback is skipped, since calling an empty
    // std::function throws.
    Enemy& Dressed(const std::function<void(Enemy&)>& tune = {}) {
        return MakeEnemy<Enemy>({6.0f, 2.0f}, [&](Enemy& e) {
            Dress(e);
            if (tune) tune(e);
        });
    }
    // Counts from the start of the test, not from the creation of the current enemy.
    [[nodiscard]] int Sounds(const char* name) { return Audio().OneShotCount(name); }
};

// --- Damage intake and deaths -----------------------------------------------------------------

TEST_F(EnemyBase, DamageIsTruncatedAndKillsExactlyOnce) {
    struct Case {
        std::vector<float> hits;
        int healthLeft;
        bool dead;
    };
    // Health starts at 100 and each hit is cut to a whole number by itself. In the second row 0.9
    // and 0.9 give 0 and 0, not the 1 that their sum of 1.8 would give. In the last row 99 leaves
    // 1, then 1.5 counts as 1 and kills, so the 30 finds a dead enemy.
    const Case cases[] = {
        {{49.9f}, 51, false},             // 49.9 removes 49
        {{0.9f, 0.9f}, 100, false},       // below one does nothing
        {{60.0f, 40.0f}, 0, true},        // exactly to zero kills
        {{99.0f, 1.5f, 30.0f}, 0, true},  // the hit after death is ignored
    };
    for (const Case& c : cases) {
        Enemy& e = Dressed();
        for (float d : c.hits)
            e.TakeDamage(d, {}, &Hero(), {6.0f, 2.5f}, BulletFeature::Normal);
        EXPECT_EQ(e.currentHealth, c.healthLeft) << c.hits.size() << " hits";
        EXPECT_EQ(e.isDead, c.dead);
        // The enemy goes before the next case puts another at the same point.
        GetScene().Destroy(e.Object());
        Step();
    }
    // Each death played its sound once, made one death effect and scored once; hits that landed
    // on a dead enemy made no hit effect.
    EXPECT_EQ(Sounds("die"), 2);
    // Two of the four rows kill, at 10 points each.
    EXPECT_EQ(Manager().Point, 20);
    // One term per row. A hit too weak to remove health still sounds, so the second row adds 2. A
    // killing blow makes no hit sound, so the third row adds 1 for the 60 and the last row adds 1
    // for the 99.
    EXPECT_EQ(Sounds("hit"), 1 + 2 + 1 + 1);
}

TEST_F(EnemyBase, AHitPlacesItsEffectsNearTheHitAndTheBodyAndShowsTheShare) {
    Enemy& e = Dressed();
    // The whole-number 25 picks the int overload of TakeDamage; the tests that pass a float and a
    // BulletFeature go through the other one.
    e.TakeDamage(25, {3.0f, 0.0f}, &Hero(), {5.7f, 2.4f, 0.0f});
    EXPECT_EQ(CopiesOf("HitFX"), 1);
    EXPECT_EQ(CopiesOf("Blood"), 1);
    // The int intake reports the enemy's own position, not the point given.
    EXPECT_FLOAT_EQ(e.hitPos.x, 6.0f);
    EXPECT_FLOAT_EQ(e.knockBackForce.x, 3.0f);
    ASSERT_TRUE(e.healthBar);
    // 25 off 100 leaves 75, and the bar is scaled in x by that share, 0.75.
    EXPECT_FLOAT_EQ(e.healthBar->healthBar->GetTransform().LocalScale().x, 0.75f);
    // A plain hit makes a ChasePlayer enemy go after the hero.
    EXPECT_TRUE(e.isPlayerDetected);
    Step();
    EXPECT_EQ(Sounds("detect"), 1);
}

TEST_F(EnemyBase, BlowUpDeathsDestroyAtOnceWithOneBlastAndNoDeath) {
    struct Case {
        const char* name;
        DIEBEHAVIOR die;
        ATTACKTYPE attack;
        BulletFeature bullet;
        bool blows;
    };
    const Case cases[] = {
        {"plain", DIEBEHAVIOR::NORMAL, ATTACKTYPE::MELEE, BulletFeature::Normal, false},
        {"blow-up enemy", DIEBEHAVIOR::BLOWUP, ATTACKTYPE::MELEE, BulletFeature::Normal, true},
        {"bomber", DIEBEHAVIOR::NORMAL, ATTACKTYPE::BOMBER, BulletFeature::Normal, true},
        {"explosive hit", DIEBEHAVIOR::NORMAL, ATTACKTYPE::RANGE, BulletFeature::Explosion, true},
    };
    for (const Case& c : cases) {
        // Earlier cases have already added to these counts, so they are noted first and only the
        // growth is checked.
        const int dieBefore = Sounds("die");
        const int blastsBefore = CopiesOf("Blast");
        Enemy& e = Dressed([&](Enemy& x) {
            x.dieBehavior = c.die;
            x.attackType = c.attack;
        });
        // The enemy may be destroyed during the step below, after which the plain reference e must
        // not be used. This handle turns false when its object is gone, so it can be tested
        // safely.
        platform::Ref<SceneObject> body(&e.Object());
        // 500 is far above the 100 health, so the hit kills in each row and only the manner of
        // death differs.
        e.TakeDamage(500.0f, {}, &Hero(), {}, c.bullet);
        Step();
        EXPECT_EQ(!body, c.blows) << c.name;
        EXPECT_EQ(CopiesOf("Blast") - blastsBefore, c.blows ? 1 : 0) << c.name;
        EXPECT_EQ(Sounds("die") - dieBefore, c.blows ? 0 : 1)
            << c.name << ": Die() runs only without a blast";
        // Only a death without a blast leaves a body behind to clear away here.
        if (body) GetScene().Destroy(*body);
        Step();
    }
}

TEST_F(EnemyBase, AFalloutDeathPopsTheBodyUpAndLetsItThroughTheFloor) {
    Enemy& e = MakeEnemy<Enemy>({6.0f, 2.0f}, [](Enemy& x) {
        // The controller is added in the callback so that it is already there when the enemy
        // starts up and e.controller can be set.
        x.Object().AddComponent<Controller2D>();
        x.dieBehavior = DIEBEHAVIOR::FALLOUT;
    });
    e.TakeDamage(100, {}, &Hero(), {});
    EXPECT_TRUE(e.isDead);
    // Read with no step since the hit, so this is the launch speed itself, before a frame of
    // movement can change it.
    EXPECT_FLOAT_EQ(e.velocity.y, 8.0f);
    EXPECT_FALSE(e.controller->HandlePhysic);
}

// --- Status effects ---------------------------------------------------------------------------

TEST_F(EnemyBase, EachEffectEndsOnItsTimer) {
    struct Case {
        const char* name;
        ENEMYEFFECT effect;
        float lasts;  // seconds, with the defaults
    };
    const Case cases[] = {{"freeze", ENEMYEFFECT::FREEZE, 4.0f},
                          {"burn", ENEMYEFFECT::BURNING, 1.0f},
                          {"shock", ENEMYEFFECT::SHOKING, 2.0f}};
    for (const Case& c : cases) {
        // The animator is needed because the checks below read e.anim without testing it for null.
        Enemy& e = Dressed([](Enemy& x) { x.Object().AddComponent<platform::AnimatorComponent>(); });
        if (c.effect == ENEMYEFFECT::FREEZE) e.Freeze(&Hero());
        if (c.effect == ENEMYEFFECT::BURNING) e.Burning(0.5f, &Hero());
        if (c.effect == ENEMYEFFECT::SHOKING) e.Shoking(0.5f, &Hero());
        EXPECT_EQ(e.enemyEffect, c.effect) << c.name;
        EXPECT_EQ(e.anim->Enabled(), c.effect != ENEMYEFFECT::FREEZE)
            << c.name << ": a freeze stops the pose";
        // The two waits straddle the end of the effect. For the freeze they check at 3.9 s, still
        // on, and at 4.05 s, over.
        StepSeconds(c.lasts - 0.1f);
        EXPECT_EQ(e.enemyEffect, c.effect) << c.name << " still on just before its end";
        StepSeconds(0.15f);
        EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE) << c.name << " over";
        EXPECT_TRUE(e.anim->Enabled()) << c.name;
        EXPECT_EQ(e.currentHealth, 100) << c.name << ": half a point per frame truncates to nothing";
        GetScene().Destroy(e.Object());
        Step();
    }
}

TEST_F(EnemyBase, BurnAndShockDamageEveryFrameWhileTheyLast) {
    Enemy& burnt = Dressed();
    burnt.Burning(1.5f, &Hero());  // truncated to 1 a frame
    // Time runs at 60 frames a second, so half a second is 30 frames at 1 point each. The burn
    // lasts 1 s, so it is still in force at the check.
    StepSeconds(0.5f);
    EXPECT_EQ(burnt.currentHealth, 100 - 30);
    // Placed apart from the burnt enemy, which is still in the scene.
    Enemy& shocked = Dressed([](Enemy& x) { x.Object().GetTransform().SetPosition({9.0f, 2.0f, 0.0f}); });
    shocked.Shoking(2.0f, &Hero());
    // 15 frames at 2 points each take 30, well inside the 2 s of the shock.
    StepSeconds(0.25f);
    EXPECT_EQ(shocked.currentHealth, 100 - 2 * 15);
}

TEST_F(EnemyBase, AShockShakesTheEnemyForItsTimeOnly) {
    Enemy& e = Dressed([](Enemy& x) { x.Object().AddComponent<ShakingHelper>(); });
    auto* shaker = e.GetComponent<ShakingHelper>();
    EXPECT_FALSE(shaker->Enabled()) << "off until a shock";
    // Zero damage leaves the shaking as the thing under test.
    e.Shoking(0.0f, &Hero());
    EXPECT_TRUE(shaker->Enabled());
    EXPECT_TRUE(shaker->Shaking);
    EXPECT_TRUE(shaker->isLoop);
    StepSeconds(2.05f);
    EXPECT_FALSE(shaker->Enabled());
    EXPECT_FALSE(shaker->Shaking);
}

TEST_F(EnemyBase, AShockingHitShocksWithItsDamageSpreadOverOneFrame) {
    Enemy& e = Dressed();
    // The hit itself takes 50 at once. The shock that follows adds nothing, as 50 / 60 is about
    // 0.83 a frame and is cut to 0, so health is still 50 a second later.
    e.TakeDamage(50.0f, {}, &Hero(), {}, BulletFeature::Shocking);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::SHOKING);
    EXPECT_NEAR(e.damageShockingPerFrame, 50.0f / 60.0f, 1e-4f);
    StepSeconds(1.0f);
    EXPECT_EQ(e.currentHealth, 50) << "0.83 a frame truncates to 0";
}

TEST_F(EnemyBase, ANewEffectEndsTheOneInForceAndItsTimer) {
    Enemy& e = Dressed([](Enemy& x) { x.Object().AddComponent<platform::AnimatorComponent>(); });
    e.Burning(0.5f, &Hero());
    e.Freeze(&Hero());
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE) << "freezing a burning enemy";
    e.Burning(0.5f, &Hero());
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING) << "burning a frozen enemy";
    EXPECT_TRUE(e.anim->Enabled()) << "the thaw restarts the pose";
    // From here the clock matters. The last freeze starts at 0.5 s and should end at 4.5 s; the
    // checks fall at 4.4 s and 4.6 s. A surviving timer from the first freeze would end it at 4 s,
    // one from the burn at 1 s, and a restart by the repeated freeze at 2.5 s would hold it until
    // 6.5 s.
    StepSeconds(0.5f);
    e.Freeze(&Hero());
    StepSeconds(2.0f);
    e.Freeze(&Hero());  // a second freeze during a freeze does nothing
    // The first freeze's timer was stopped by the burn, so this freeze runs its full 4 s.
    StepSeconds(1.9f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE);
    StepSeconds(0.2f);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyBase, EffectsAnEnemyRefusesLeaveItAsItIs) {
    Enemy& e = Dressed([](Enemy& x) {
        x.canBeFreeze = false;
        x.canBeShock = false;
    });
    e.Freeze(&Hero());
    e.Shoking(5.0f, &Hero());
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyBase, ADartHurtsAFrozenEnemyWhichStaysFrozen) {
    Enemy& e = Dressed();
    e.Freeze(&Hero());
    const int layer = Layer("Player");
    const platform::LayerMask enemies = Mask({"Enemies"});
    // The layer and mask are captured by value, so the builder does not depend on this function's
    // local variables when the template is later turned into an object.
    const platform::TemplateRef dart = std::make_shared<platform::Template>("Dart", [=](SceneObject& root) {
        root.SetLayer(layer);
        auto& box = root.AddComponent<platform::BoxCollider>();
        box.size = {0.5f, 0.1f};
        box.isTrigger = true;
        root.AddComponent<SimpleProjectile>().LayerCollision = enemies;
    });
    // The copy is initialized before it is activated, so its owner, direction and damage are set
    // by the time it takes part in the scene. It starts 3 units to the left of the enemy at the
    // same height and heads right.
    SceneObject* copy = platform::EffectPool::Of(GetScene()).Take(dart, {3.0f, 2.0f, 0.0f}, {}, false);
    copy->GetComponent<SimpleProjectile>()->Initialize(&Hero(), {1, 0}, {}, false, false, 30, 20.0f);
    copy->SetActive(true);
    // Half a second is well short of the 4 s freeze, so a thaw seen here would come from the hit
    // and not from the timer.
    StepSeconds(0.5f);
    EXPECT_EQ(e.currentHealth, 70);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE);
}

TEST_F(EnemyBase, ABurningEnemyThatDiesGoesWhenItsFireDoes) {
    // The short removeDelay tells the two ways of removal apart: the usual one would take the body
    // at about 0.1 s, while the burn timer keeps it until 1 s. The checks fall at 0.9 s and 1.1 s.
    StandingEnemy& e = MakeEnemy<StandingEnemy>({6.0f, 2.0f}, [](StandingEnemy& x) { x.removeDelay = 0.1f; });
    platform::Ref<SceneObject> body(&e.Object());
    e.Burning(0.5f, &Hero());
    e.TakeDamage(100, {}, &Hero(), {});
    StepSeconds(0.9f);
    EXPECT_TRUE(body) << "left to its burn timer, not the usual removal";
    StepSeconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(EnemyBase, AFrozenEnemyThatDiesShattersAtOnce) {
    StandingEnemy& e = MakeEnemy<StandingEnemy>();
    e.dieFrozenFX = Effect("Shards");
    // The freeze has to come before the killing hit, because the effect in force at death decides
    // how the enemy goes. No step follows, so the object must be inactive as soon as TakeDamage
    // returns.
    e.Freeze(&Hero());
    e.TakeDamage(100, {}, &Hero(), {});
    EXPECT_FALSE(e.Object().ActiveSelf());
    EXPECT_EQ(CopiesOf("Shards"), 1);
}

// --- Detection ----------------------------------------------------------------------------------

TEST_F(EnemyBase, DetectionShowsTheWarningForTheDelayThenWalksAndDismissalForgets) {
    Enemy& e = Dressed([&](Enemy& x) { x.warningIconDetectPlayer = &GetScene().CreateObject("Warning"); });
    EXPECT_FALSE(e.warningIconDetectPlayer->ActiveSelf()) << "hidden from the start";
    e.DetectPlayer(0.5f);
    EXPECT_TRUE(e.isPlayerDetected);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
    EXPECT_TRUE(e.warningIconDetectPlayer->ActiveSelf());
    e.DetectPlayer(0.5f);  // already engaged: nothing new
    Step();
    EXPECT_EQ(Sounds("detect"), 1);
    // With the single step above, about 0.45 s of the 0.5 s delay has passed. The next wait brings
    // it to about 0.55 s, past the end.
    StepSeconds(0.43f);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
    StepSeconds(0.1f);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(e.warningIconDetectPlayer->ActiveSelf());
    e.DismissDetectPlayer();
    EXPECT_FALSE(e.isPlayerDetected);
    e.DetectPlayer(0.0f);
    Step();
    EXPECT_EQ(Sounds("detect"), 2) << "a dismissed hero can be detected again";
}

TEST_F(EnemyBase, AnAttackDuringTheDelayKeepsTheEnemyAttacking) {
    Enemy& e = Dressed();
    e.DetectPlayer(0.5f);
    e.SetEnemyState(ENEMYSTATE::ATTACK);
    // Runs past the 0.5 s delay, whose end would otherwise set the state to WALK.
    StepSeconds(0.6f);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::ATTACK);
}

TEST_F(EnemyBase, ARusherTurnsToTheHeroRushesAndIsSpentTwoSecondsLater) {
    PlaceHero({3.0f, 2.0f});
    Enemy& e = Dressed([](Enemy& x) { x.detectPlayerAct = DETECTPLAYER::RushIntoPlayer; });
    platform::Ref<SceneObject> body(&e.Object());
    // The hero stands to the left, so the enemy has to start facing right for the later check to
    // prove that it turned.
    ASSERT_TRUE(e.isFacingRight());
    e.DetectPlayer(0.0f);
    Step();
    const platform::Vec3 hero = Hero().GetTransform().Position();
    EXPECT_EQ(e.enemyState, ENEMYSTATE::RUSHINTOPLAYER);
    EXPECT_FALSE(e.isFacingRight());
    // The rush aims from the enemy at (6, 2) to a point 0.5 above the hero's position. With the
    // hero at exactly (3, 2) that is (-3, 0.5), or about (-0.986, 0.164) at unit length.
    const Vec2 want = Vec2{hero.x - 6.0f, hero.y + 0.5f - 2.0f}.Normalized();
    EXPECT_NEAR(e.rushIntoPlayerDirection.x, want.x, 1e-4f);
    EXPECT_NEAR(e.rushIntoPlayerDirection.y, want.y, 1e-4f);
    StepSeconds(1.9f);
    EXPECT_TRUE(body);
    StepSeconds(0.2f);
    EXPECT_FALSE(body);
}

// --- Start-up and game events -------------------------------------------------------------------

TEST_F(EnemyBase, StartBehaviourAndActionSetTheFirstState) {
    struct Case {
        const char* name;
        STARTBEHAVIOR behavior;
        STARTACTION action;
        ENEMYSTATE state;
    };
    // The chasing row expects IDLE because detection holds the enemy idle during its warning
    // delay. The burrow row is the one that uses spawnDelay, and it is followed further below
    // until it walks.
    const Case cases[] = {
        {"none", STARTBEHAVIOR::NONE, STARTACTION::PATROL, ENEMYSTATE::WALK},
        {"eating", STARTBEHAVIOR::EATING, STARTACTION::PATROL, ENEMYSTATE::EATING},
        {"burrow", STARTBEHAVIOR::BURROWUP, STARTACTION::PATROL, ENEMYSTATE::SPAWNING},
        {"jump", STARTBEHAVIOR::JUMPUP, STARTACTION::STAND, ENEMYSTATE::WALK},
        {"chasing", STARTBEHAVIOR::NONE, STARTACTION::CHASING, ENEMYSTATE::IDLE},
    };
    for (const Case& c : cases) {
        Enemy& e = Dressed([&](Enemy& x) {
            x.startBehavior = c.behavior;
            x.startAction = c.action;
            x.spawnDelay = 0.5f;
        });
        EXPECT_EQ(e.enemyState, c.state) << c.name;
        // The default patrol range runs from 2 units left to 3 units right of the starting x of 6.
        EXPECT_FLOAT_EQ(e._patrolLimitLeft, 4.0f);
        EXPECT_FLOAT_EQ(e._patrolLimitRight, 9.0f);
        if (c.behavior == STARTBEHAVIOR::JUMPUP) {
            EXPECT_FLOAT_EQ(e.velocity.y, 10.0f);
        }
        if (c.action == STARTACTION::CHASING) {
            EXPECT_TRUE(e.isPlayerDetected);
        }
        if (c.behavior == STARTBEHAVIOR::BURROWUP) {
            StepSeconds(0.55f);
            EXPECT_EQ(e.enemyState, ENEMYSTATE::WALK) << "spawned";
        }
        GetScene().Destroy(e.Object());
        Step();
    }
    // Kept out of the table because this action shows in the speed and the look flag rather than
    // in the state.
    Enemy& aim = Dressed([](Enemy& x) { x.startAction = STARTACTION::AIMPLAYER; });
    EXPECT_FLOAT_EQ(aim.moveSpeed, 0.0f);
    EXPECT_TRUE(aim.allowLookAtPlayer);
}

TEST_F(EnemyBase, TheHerosDeathAndRespawnReachEveryEnemy) {
    Enemy& idler = Dressed();
    Enemy& walker = Dressed([](Enemy& x) { x.playerDieBehavior = PLAYERDIEBEHAVIOR::EATING; });
    Enemy& eater = Dressed([](Enemy& x) { x.startBehavior = STARTBEHAVIOR::EATING; });
    // The idler is made to notice the hero first, so that the check after the respawn shows the
    // detection being cleared.
    idler.DetectPlayer(0.0f);
    Step();
    Manager().GameOver(true);
    Step();
    EXPECT_FALSE(idler.isPlaying);
    EXPECT_EQ(idler.enemyState, ENEMYSTATE::IDLE);
    EXPECT_EQ(walker.enemyState, ENEMYSTATE::WALK);
    EXPECT_EQ(eater.enemyState, ENEMYSTATE::EATING) << "the hero's death leaves an eater eating";
    idler.IOnRespawn();
    EXPECT_TRUE(idler.isPlaying);
    EXPECT_EQ(idler.enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(idler.isPlayerDetected);
}

TEST_F(EnemyBase, AWaterEnemyOutsideWaterSaysSo) {
    Enemy& e = Dressed([&](Enemy& x) {
        x.enemyType = ENEMYTYPE::INWATER;
        x.waterLayer = Mask({"Default"});
        // The warning contains the object's name, so it is set to something the log check can look
        // for.
        x.Object().SetName("Fish");
    });
    EXPECT_TRUE(Logged().Contains("YOU NEED PLACE THIS: Fish TO A WATER ZONE"));
    EXPECT_FLOAT_EQ(e.waterLimitUp, 0.0f);
    // The box is centred on y = 1 and is 4 high, so its top is at 3. It must exist before the
    // swimmer is made, since the limit is worked out at start-up, and its layer must be in the
    // swimmer's waterLayer mask.
    Box("Water", {12.0f, 1.0f}, {4.0f, 4.0f}, "Default");
    Enemy& swimmer = MakeEnemy<Enemy>({12.0f, 1.0f}, [&](Enemy& x) {
        x.enemyType = ENEMYTYPE::INWATER;
        x.waterLayer = Mask({"Default"});
    });
    EXPECT_FLOAT_EQ(swimmer.waterLimitUp, 2.0f) << "one below the water's top at 3";
}

// --- Health bar ---------------------------------------------------------------------------------

TEST_F(EnemyBase, TheBarShowsAfterAHitHidesAgainAndGoesWithTheLastPoint) {
    Enemy& e = Dressed([](Enemy& x) { x.hitBehavior = HITBEHAVIOR::NONE; });
    ASSERT_TRUE(e.healthBar);
    // A separate handle to the bar, which can still be tested after the bar has removed itself.
    platform::Ref<HealthBarEnemyNew> bar = e.healthBar;
    Step();
    // Reads the colour afresh on each call, and is valid only while the bar exists.
    const auto alpha = [&] { return bar->barImage->color.a; };
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "hidden until the health changes";
    EXPECT_FLOAT_EQ(bar->offset.y, 1.5f);
    // The enemy's y of 2 plus the offset of 1.5.
    EXPECT_NEAR(bar->GetTransform().Position().y, 3.5f, 1e-4f) << "floats above the enemy";
    e.TakeDamage(40, {}, &Hero(), {});
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bar->backgroundImage->color.a, 0.8f) << "each sprite keeps its own colour";
    // At the 1 s mark the fade may have just begun, so the check allows a little under full alpha.
    // The next wait reaches 1.55 s, past the end of the fade at 1.5 s.
    StepSeconds(1.0f);
    EXPECT_GT(alpha(), 0.9f);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "1 s shown, then a 0.5 s fade";
    // The first hit left 60, so this one takes health to exactly zero.
    e.TakeDamage(60, {}, &Hero(), {});
    Step();
    EXPECT_FALSE(bar) << "an empty bar removes itself";
}

}  // namespace
