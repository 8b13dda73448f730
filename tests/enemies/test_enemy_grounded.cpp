// The grounded enemy AI on real physics: patrols, turns, engages, strikes, stuns and the hero's
// death, for the configurable enemy and for the older self-contained one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "enemies/check_target_helper.h"
#include "enemies/enemy_grounded.h"
#include "enemies/enemy_melee_attack.h"
#include "enemies/smart_enemy_grounded.h"
#include "enemy_fixture.h"
#include "level/block.h"
#include "platform/core/template.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"

namespace {

using enemy_testing::EnemyScene;
using platform::SceneObject;
using platform::Vec2;

// The tick length the tests count in. RunUntil divides seconds by it to get a number of Step()
// calls, and the patrol test uses it to stop two or three ticks short of a turn, which StepSeconds
// would be too coarse to express.
constexpr float kTick = 1.0f / 60.0f;

/// A floor on "Ground" with its top at y 0 from x 0 to 20, a wall rising from it at x 20, and the
/// hero parked far off to the left on the "Player" layer, out of every probe's sight.
class GroundedAi : public EnemyScene {
protected:
    // The floor's centre at y -0.5 and height of 1 put its top at y 0 and its underside at y -1.
    // The wall covers x 20 to 21 and y 0 to 6, so a body 0.8 wide stops against it with its centre
    // at 19.6. These edges are the source of the positions the tests expect, so moving a box means
    // changing those numbers too.
    void SetUp() override {
        EnemyScene::SetUp();
        Box("Floor", {10.0f, -0.5f}, {20.0f, 1.0f}, "Ground");
        Box("Wall", {20.5f, 3.0f}, {1.0f, 6.0f}, "Ground");
        Hero().SetLayer(Layer("Player"));
        // A box 1.2 tall centred on the body means that y 0.6 puts the hero's feet on the floor.
        // The tests below place it at that height unless they want it out of reach.
        Hero().AddComponent<platform::BoxCollider>().SetSize({0.6f, 1.2f});
        PlaceHero({-30.0f, 0.6f});
        Step();
    }

    /// A SmartEnemyGrounded standing on the floor at x, facing right unless told, with a
    /// controller on the ground layer.
    SmartEnemyGrounded& Smart(float x, const std::function<void(SmartEnemyGrounded&)>& tune = {}) {
        // The spawn height of 0.62 leaves the 1.2 tall body 0.02 above the floor, and it settles
        // at about 0.6. The callback adds the controller and the defaults first and calls tune
        // last, so a test can still replace any of them, as the knock-back test does with
        // hitBehavior.
        return MakeEnemy<SmartEnemyGrounded>({x, 0.62f}, [&](SmartEnemyGrounded& e) {
            e.Object().AddComponent<Controller2D>().collisionMask = Mask({"Ground"});
            e.hitBehavior = HITBEHAVIOR::NONE;
            if (tune) tune(e);
        });
    }
    /// The same with a probe that sees the hero 5 units ahead and a melee module of reach 1.2.
    SmartEnemyGrounded& Fighter(float x, const std::function<void(SmartEnemyGrounded&)>& tune = {}) {
        // Builds on Smart by passing its own callback as the tune step, so the order is
        // controller, then probe and melee module, then the test's changes. The module has no
        // meleePoint yet; a test that wants a blow to land must supply one.
        return Smart(x, [&](SmartEnemyGrounded& e) {
            CheckTargetHelper& probe = e.Object().AddComponent<CheckTargetHelper>();
            probe.targetLayer = Mask({"Player"});
            probe.width = 2.0f;
            EnemyMeleeAttack& melee = e.Object().AddComponent<EnemyMeleeAttack>();
            melee.targetPlayer = Mask({"Player"});
            melee.detectDistance = 1.2f;
            melee.meleeRate = 1.0f;
            melee.meleeDamage = 1;
            e.attackType = ATTACKTYPE::MELEE;
            e.delayAttackWhenDetectPlayer = 0.0f;
            if (tune) tune(e);
        });
    }
    // The counterpart of Smart for the older class. It needs no probe or attack module to patrol,
    // and its limits are localLimitLeft and localLimitRight instead of the patrolLimit pair.
    EnemyGrounded& Older(float x, const std::function<void(EnemyGrounded&)>& tune = {}) {
        return MakeEnemy<EnemyGrounded>({x, 0.62f}, [&](EnemyGrounded& e) {
            e.Object().AddComponent<Controller2D>().collisionMask = Mask({"Ground"});
            if (tune) tune(e);
        });
    }
    static float X(const platform::Behaviour& b) { return b.GetTransform().Position().x; }
    static float Y(const platform::Behaviour& b) { return b.GetTransform().Position().y; }
    /// Runs ticks until `done` holds; false when `seconds` pass first.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        // The condition is tested before each tick, so one that already holds costs no time. The
        // cast drops any fraction of a tick, and the check after the loop still catches a
        // condition that became true on the last tick.
        for (int i = 0; i < static_cast<int>(seconds / kTick); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Facing is held in the body's yaw, 180 degrees being left. The tests call this inside a tune
    // callback, so that the enemy is already turned when MakeEnemy returns and its first direction
    // can be taken from it.
    static void FaceLeft(platform::Behaviour& b) { b.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f}); }
};

// --- Patrol ---------------------------------------------------------------------------------------

TEST_F(GroundedAi, APatrolWaitsHalfASecondAtItsLimitAWallOrALedgeThenTurnsAndWalksBack) {
    // One row for each thing that can stop a patrol. The wall and ledge rows use a limit of 50,
    // far outside the floor, so that the patrol limit can't be what stops the enemy there.
    struct Case {
        const char* what;
        float startX;
        bool faceLeft;
        float limit;     // patrol limit on both sides
        float stopNear;  // where it must stand while it waits
    };
    // Right limit at 10 + 3; the wall's face at x 20 (the body is 0.8 wide); the ledge at x 0.
    const Case cases[] = {{"patrol limit", 10.0f, false, 3.0f, 13.0f},
                          {"wall", 17.0f, false, 50.0f, 19.6f},
                          {"ledge", 3.0f, true, 50.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartEnemyGrounded& e = Smart(c.startX, [&](SmartEnemyGrounded& x) {
            x.patrolLimitLeft = x.patrolLimitRight = c.limit;
            if (c.faceLeft) FaceLeft(x);
        });
        // Turns both directions of travel into one check: multiplied by sign, a distance is
        // positive along the way the enemy was going and negative on the way back.
        const float sign = c.faceLeft ? -1.0f : 1.0f;
        ASSERT_TRUE(RunUntil(6.0f, [&] { return e.isWaiting; })) << "never stopped";
        // The tolerance of 0.45 is a little over half the body's width of 0.8, since a ledge or
        // limit may be noticed by the body's front edge instead of its centre.
        EXPECT_NEAR(X(e), c.stopNear, 0.45f);
        EXPECT_EQ(e.isFacingRight(), !c.faceLeft) << "it stops facing the way it went";
        // The wait, counted from the tick it began: still, still facing the same way.
        const float stopX = X(e);
        // In single precision 0.5 / kTick comes out just under 30 and is cut to 29, so this runs
        // 27 ticks. The Step(3) below completes 30, half a second, and so the turn is pinned to
        // within a few ticks on both sides.
        Step(static_cast<int>(0.5f / kTick) - 2);
        EXPECT_TRUE(e.isWaiting);
        EXPECT_NEAR(X(e), stopX, 1e-3f);
        EXPECT_EQ(e.isFacingRight(), !c.faceLeft);
        Step(3);
        EXPECT_FALSE(e.isWaiting) << "0.5 s later it turns";
        EXPECT_EQ(e.isFacingRight(), c.faceLeft);
        EXPECT_FLOAT_EQ(e._direction.x, -sign);
        StepSeconds(1.0f);
        // For the right-hand limit, a stop at 13 requires x below 12 a second later; for the
        // ledge, a stop at 0 requires x above 1, which sign turns into a value below -1 as well.
        EXPECT_LT((X(e) - stopX) * sign, -1.0f) << "and walks back";
        EXPECT_NEAR(Y(e), 0.6f, 0.02f) << "on the floor";
        // The cases share one scene, so the enemy is removed and a tick run before the next one is
        // made.
        GetScene().Destroy(e.Object());
        Step();
    }
}

// The enemy starts 2 units from the ledge with its left limit at 50, so only the ledge could turn
// it back. Both coordinates are checked: x alone would pass for a body hanging over the edge, and
// y below -0.5 shows it has dropped more than a unit from its standing height.
TEST_F(GroundedAi, AnEnemyThatMayFallWalksOffTheLedge) {
    SmartEnemyGrounded& e = Smart(2.0f, [](SmartEnemyGrounded& x) {
        x.canBeFallDown = true;
        x.patrolLimitLeft = 50.0f;
        FaceLeft(x);
    });
    StepSeconds(2.0f);
    EXPECT_LT(X(e), -0.5f);
    EXPECT_LT(Y(e), -0.5f) << "it fell";
}

// --- Engaged --------------------------------------------------------------------------------------

TEST_F(GroundedAi, EngagedItFacesAndFollowsTheHeroAndStrikesWithinReach) {
    // The hero behind it: seen only once it has turned at its limit.
    SmartEnemyGrounded& e = Fighter(10.0f, [](SmartEnemyGrounded& x) { x.patrolLimitRight = 1.0f; });
    PlaceHero({6.0f, 0.6f});
    ASSERT_TRUE(RunUntil(4.0f, [&] { return e.isPlayerDetected; })) << "never saw the hero";
    EXPECT_FALSE(e.isFacingRight());
    // The hero steps behind it: it turns to follow.
    PlaceHero({14.0f, 0.6f});
    ASSERT_TRUE(RunUntil(1.0f, [&] { return e.isFacingRight(); })) << "did not turn to the hero";
    const float from = X(e);
    // The hero at 14 is farther off than the melee reach of 1.2, so the enemy has to walk before
    // it can strike. Its starting x is kept from after the turn, so that the distance walked is
    // measured toward the hero only.
    ASSERT_TRUE(RunUntil(4.0f, [&] { return e.enemyState == ENEMYSTATE::ATTACK; })) << "never struck";
    EXPECT_GT(X(e), from + 1.0f) << "it walked up to the hero";
    EXPECT_LT(14.0f - X(e), 1.2f + 0.45f) << "and struck within reach";
    // The blow lands at the animation's keyframe.
    e.meleeAttack->meleePoint = &GetScene().CreateObject("Blade", &e.Object());
    e.meleeAttack->meleePoint->GetTransform().SetLocalPosition({0.8f, 0.0f, 0.0f});
    const int before = Manager().Player()->Health;
    e.AnimMeleeAttackStart();
    EXPECT_EQ(Manager().Player()->Health, before - 1);
}

TEST_F(GroundedAi, EngagedAtAWallItKeepsFacingTheHeroAndWaitsThere) {
    SmartEnemyGrounded& e = Fighter(18.5f);
    PlaceHero({23.0f, 6.6f});  // beyond and above the wall, out of reach
    // The hero stands about 6 units above the enemy, so the test engages it directly instead of
    // relying on the probe. With a warning of 0 it sets off at once and has 1.1 units to walk
    // before the wall stops it at 19.6.
    e.DetectPlayer(0.0f);
    StepSeconds(1.5f);
    EXPECT_TRUE(e.isFacingRight());
    EXPECT_TRUE(e.isWaiting);
    EXPECT_NEAR(X(e), 19.6f, 0.06f) << "against the wall's face";
    // A patrolling enemy would turn after half a second of waiting. A further full second at the
    // wall shows that the turn is suppressed while it is engaged, and not merely late.
    StepSeconds(1.0f);
    EXPECT_TRUE(e.isFacingRight()) << "no turn while engaged";
}

// Two separate ways out of the engaged state: distance, which acts within two ticks, and time
// spent standing. The Stand setting is seen through moveSpeed, which becomes 0 so that the enemy
// doesn't go back to its patrol.
TEST_F(GroundedAi, ItDisengagesFarFromTheHeroOrAfterStandingIdleAndWithStandStops) {
    SmartEnemyGrounded& far =
        Smart(5.0f, [](SmartEnemyGrounded& x) { x.dismissDetectPlayerAct = DISMISSDETECTPLAYER::Stand; });
    far.DetectPlayer(0.0f);  // the hero is 35 units off
    Step(2);
    EXPECT_FALSE(far.isPlayerDetected);
    EXPECT_FLOAT_EQ(far.moveSpeed, 0.0f);

    // The hero is now only 3 units away, so distance can't end this engagement. The enemy has no
    // probe either, so nothing but the DetectPlayer call engages it, and the checks at 4.9 s and
    // 5.1 s bracket the 5 s limit.
    PlaceHero({8.0f, 0.6f});
    SmartEnemyGrounded& idle = Smart(5.0f);
    idle.DetectPlayer(10.0f);  // a long warning: it stands idle meanwhile
    StepSeconds(4.9f);
    EXPECT_TRUE(idle.isPlayerDetected);
    StepSeconds(0.2f);
    EXPECT_FALSE(idle.isPlayerDetected) << "5 s standing idle";
}

// --- Hits and the hero's death ------------------------------------------------------------------

TEST_F(GroundedAi, AHitHoldsItWhereItStandsForItsStunTime) {
    SmartEnemyGrounded& e = Smart(5.0f, [](SmartEnemyGrounded& x) {
        x.sockingTime = 0.35f;
        x.patrolLimitRight = 50.0f;
    });
    StepSeconds(0.5f);
    // A precondition: if the enemy weren't walking before the hit, its standing still afterwards
    // would prove nothing. The limit of 50 likewise rules out a patrol wait as the cause.
    ASSERT_GT(std::abs(e.velocity.x), 1.0f) << "walking";
    e.TakeDamage(10, {}, &Hero(), {});
    EXPECT_TRUE(e.isSocking);
    const float at = X(e);
    // The stun of 0.35 s is bracketed by checks at 0.33 s and 0.38 s. The position is compared as
    // equal and not merely near, since even one tick of walking must fail the test.
    StepSeconds(0.33f);
    EXPECT_TRUE(e.isSocking);
    EXPECT_FLOAT_EQ(X(e), at) << "not a step while stunned";
    StepSeconds(0.05f);
    EXPECT_FALSE(e.isSocking);
    StepSeconds(0.3f);
    EXPECT_GT(X(e), at + 0.2f) << "walking again";
}

// With stuns of 0.5 s and 0.2 s, the checks fall at 0.15 s and 0.25 s. The second would fail if
// the longer stun decided, or if the two were added together.
TEST_F(GroundedAi, AKnockBackHitIsHeldForTheShorterOfItsTwoStuns) {
    SmartEnemyGrounded& e = Smart(5.0f, [](SmartEnemyGrounded& x) {
        x.hitBehavior = HITBEHAVIOR::CANKNOCKBACK;
        x.sockingTime = 0.5f;
        x.timeShocking = 0.2f;
    });
    e.TakeDamage(10, {}, &Hero(), {});
    StepSeconds(0.15f);
    EXPECT_TRUE(e.isSocking);
    StepSeconds(0.1f);
    EXPECT_FALSE(e.isSocking) << "the shorter stun decides";
}

TEST_F(GroundedAi, TheHerosDeathStopsItAndTheRespawnSendsItBackToPatrol) {
    SmartEnemyGrounded& e = Fighter(10.0f);
    PlaceHero({13.0f, 0.6f});
    ASSERT_TRUE(RunUntil(2.0f, [&] { return e.isPlayerDetected; }));
    // The enemy gets a moment to act on what it saw, so that the hero's death interrupts an
    // engagement in progress and not a patrol.
    StepSeconds(0.2f);
    Manager().GameOver(true);
    Step();
    EXPECT_FALSE(e.isPlaying);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
    const float at = X(e);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(e), at) << "it stands while the hero is dead";
    // The hero is moved out of sight before Continue(). Left at 13 it would be seen again straight
    // away, and the enemy would engage instead of going back to its patrol.
    PlaceHero({-30.0f, 0.6f});
    Manager().Continue();
    StepSeconds(2.0f);
    EXPECT_FALSE(e.isPlayerDetected);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::WALK);
    EXPECT_TRUE(e.isPlaying);
    EXPECT_GT(std::abs(X(e) - at), 0.5f) << "patrolling again";
}

TEST_F(GroundedAi, AKilledEnemyGoesAtOnceFrozenWithItsFireBurningOrTwoSecondsAfterItsDeath) {
    struct Case {
        const char* what;
        ENEMYEFFECT effect;
        float stillThere;  // seconds after the killing hit it is still in the scene (0: gone at once)
        float goneBy;
    };
    // The burn lasts timeBurn - 1 = 1 s; a normal death is removed after 2 s.
    const Case cases[] = {{"frozen", ENEMYEFFECT::FREEZE, 0.0f, 0.05f},
                          {"burning", ENEMYEFFECT::BURNING, 0.9f, 1.1f},
                          {"plain", ENEMYEFFECT::NONE, 1.9f, 2.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartEnemyGrounded& e = Smart(5.0f);
        // The effect has to be in place before the killing hit, because the way the body is
        // removed depends on the state the enemy dies in.
        if (c.effect == ENEMYEFFECT::FREEZE) e.Freeze(&Hero());
        if (c.effect == ENEMYEFFECT::BURNING) e.Burning(0.0f, &Hero());
        // The reference turns empty once the object is destroyed, so it can be asked about the
        // body after its removal, where the plain reference e can't be used.
        platform::Ref<SceneObject> body(&e.Object());
        e.TakeDamage(500, {}, &Hero(), {});
        EXPECT_TRUE(e.isDead);
        // The collider goes off with the killing hit itself, in all three cases, even where the
        // body stays in the scene for another second or two.
        EXPECT_FALSE(e.Object().GetComponent<platform::BoxCollider>()->Enabled());
        if (c.stillThere > 0.0f) {
            StepSeconds(c.stillThere);
            EXPECT_TRUE(body && body->ActiveSelf());
        } else {
            EXPECT_FALSE(body->ActiveSelf()) << "it shatters at once";
        }
        StepSeconds(c.goneBy - c.stillThere);
        // Gone means either destroyed or switched off. A body that was only switched off is then
        // destroyed here, so that it doesn't linger into the next case.
        EXPECT_TRUE(!body || !body->ActiveSelf());
        if (body) GetScene().Destroy(*body);
        Step();
    }
}

TEST_F(GroundedAi, AFalloutDeathRisesThenFallsThroughTheFloor) {
    SmartEnemyGrounded& e = Smart(5.0f, [](SmartEnemyGrounded& x) { x.dieBehavior = DIEBEHAVIOR::FALLOUT; });
    e.TakeDamage(500, {}, &Hero(), {});
    // At 8 units/s the body would rise 1.6 in 0.2 s without gravity, so the 0.8 asked for leaves
    // half of that for gravity to take. The later limit of -1 is the floor's underside, a height
    // the centre can't reach while the floor still holds it.
    EXPECT_FLOAT_EQ(e.velocity.y, 8.0f);
    const float from = Y(e);
    StepSeconds(0.2f);
    EXPECT_GT(Y(e), from + 0.8f) << "it pops up";
    StepSeconds(1.0f);
    EXPECT_LT(Y(e), -1.0f) << "and drops through the floor";
}

// --- Free movers --------------------------------------------------------------------------------

TEST_F(GroundedAi, AFlyerSteersBesideAndAboveTheHeroAndAttacksOnlyWhenLevelWithThatPoint) {
    // Built without Smart because it starts in the air. The point it steers to is 1.2 to the
    // hero's left and 1.0 above it: for a hero at (12, 0.6) that is (10.8, 1.6). Starting from (6,
    // 4) it is off in both directions, so the attack check must be closed at first.
    SmartEnemyGrounded& e = MakeEnemy<SmartEnemyGrounded>({6.0f, 4.0f}, [&](SmartEnemyGrounded& x) {
        x.Object().AddComponent<Controller2D>().collisionMask = Mask({"Ground"});
        x.enemyType = ENEMYTYPE::FLY;
        x.attackType = ATTACKTYPE::NONE;
        x.hitBehavior = HITBEHAVIOR::NONE;
    });
    PlaceHero({12.0f, 0.6f});
    e.DetectPlayer(0.0f);
    Step(2);
    EXPECT_FALSE(e.allowCheckAttack) << "far from its point";
    StepSeconds(4.0f);
    EXPECT_NEAR(X(e), 12.0f - 1.2f, 0.1f) << "facing right, it keeps to the hero's left";
    EXPECT_NEAR(Y(e), 0.6f + 1.0f, 0.1f);
    EXPECT_TRUE(e.allowCheckAttack);
}

TEST_F(GroundedAi, AParachuteSlowsTheDescentAndClosesOnLanding) {
    SmartEnemyGrounded& e = MakeEnemy<SmartEnemyGrounded>({8.0f, 2.0f}, [&](SmartEnemyGrounded& x) {
        x.Object().AddComponent<Controller2D>().collisionMask = Mask({"Ground"});
        x.startBehavior = STARTBEHAVIOR::PARACHUTE;
        x.hitBehavior = HITBEHAVIOR::NONE;
        x.parachuteObj = &GetScene().CreateObject("Chute", &x.Object());
    });
    EXPECT_TRUE(e.isParachute);
    StepSeconds(1.0f);
    // The velocity is cut to a fifth every frame: at 60 frames per second the fall settles at
    // 0.15 units/s.
    EXPECT_NEAR(Y(e), 2.0f - 0.15f, 0.02f) << "a slow descent";
    // At 0.15 units/s the remaining drop from about 1.85 to 0.6 takes over 8 s, so the limit of 30
    // s is generous. The chute object is only hidden on landing, which is why it can still be
    // asked for its state.
    ASSERT_TRUE(RunUntil(30.0f, [&] { return !e.isParachute; }));
    EXPECT_NEAR(Y(e), 0.6f, 0.02f);
    EXPECT_FALSE(e.parachuteObj->ActiveSelf());
}

// --- The older self-contained enemy ---------------------------------------------------------------

TEST_F(GroundedAi, TheOlderEnemyWalksTheWayItFacesAndTurnsAtLimitsWallsAndLedges) {
    struct Case {
        const char* what;
        float startX;
        bool faceLeft;
        float limit;
        float stopNear;
    };
    // The left limit is measured from the starting place: 10 - 3 = 7. The other two rows repeat
    // the wall and ledge of the newer enemy's patrol, with the same limit of 50 to keep them apart
    // from the first.
    const Case cases[] = {{"limit, facing left", 10.0f, true, 3.0f, 7.0f},
                          {"wall", 17.0f, false, 50.0f, 19.6f},
                          {"ledge", 3.0f, true, 50.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyGrounded& e = Older(c.startX, [&](EnemyGrounded& x) {
            x.localLimitLeft = x.localLimitRight = c.limit;
            if (c.faceLeft) FaceLeft(x);
        });
        // Checked before any tick has run, so the direction must already be set from the body's
        // yaw when MakeEnemy returns.
        EXPECT_FLOAT_EQ(e._direction.x, c.faceLeft ? -1.0f : 1.0f) << "a moving enemy takes its facing";
        ASSERT_TRUE(RunUntil(6.0f, [&] { return e.isWaiting; }));
        EXPECT_NEAR(X(e), c.stopNear, 0.45f);
        StepSeconds(0.55f);
        EXPECT_FALSE(e.isWaiting);
        EXPECT_FLOAT_EQ(e._direction.x, c.faceLeft ? 1.0f : -1.0f);
        const float turnedAt = X(e);
        StepSeconds(1.0f);
        // After the turn _direction points the way it walks, so the product is positive whichever
        // way that is, and has to exceed one unit in a second.
        EXPECT_GT((X(e) - turnedAt) * e._direction.x, 1.0f) << "walks back";
        GetScene().Destroy(e.Object());
        Step();
    }
}

TEST_F(GroundedAi, TheOlderEnemyIsStunnedByAHitAndDiesAtOnceUnderABlock) {
    EnemyGrounded& e = Older(5.0f, [](EnemyGrounded& x) { x.localLimitRight = 50.0f; });
    StepSeconds(0.5f);
    e.TakeDamage(10, {}, &Hero(), {});
    EXPECT_FLOAT_EQ(e.currentHealth, 40.0f);
    EXPECT_TRUE(e.isSocking);
    const float at = X(e);
    // The hit of 10 leaves 40, and the stun is still on after 0.45 s but over at 0.55 s.
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(X(e), at);
    StepSeconds(0.1f);
    EXPECT_FALSE(e.isSocking);

    SceneObject& block = GetScene().CreateObject("Block");
    block.AddComponent<Block>();
    platform::Ref<SceneObject> body(&e.Object());
    // One point of damage against 40 health can kill only because the instigator carries a Block
    // component. The reference to the body is taken beforehand, since the object is destroyed
    // about a second later.
    e.TakeDamage(1, {}, &block, {});
    EXPECT_TRUE(e.isDead) << "a block kills whatever its health";
    StepSeconds(1.1f);
    EXPECT_FALSE(body) << "removed a second after death";
}

TEST_F(GroundedAi, TheOlderEnemyStopsAndStrikesWhileItsProbeSeesTheHero) {
    EnemyGrounded& e = Older(10.0f, [&](EnemyGrounded& x) {
        CheckTargetHelper& probe = x.Object().AddComponent<CheckTargetHelper>();
        probe.targetLayer = Mask({"Player"});
        probe.detectDistance = 2.0f;
        probe.width = 1.0f;
        // This class has its attack built in, so the strike is set on the enemy itself and not on
        // a module. The club is a child 1.6 ahead, close to the edge of the probe's 2 units, so
        // that the blow reaches a hero the enemy has stopped in front of.
        x.attackType = EnemyGrounded::WeaponsType::Melee;
        x.meleePoint = &GetScene().CreateObject("Club", &x.Object());
        x.meleePoint->GetTransform().SetLocalPosition({1.6f, 0.0f, 0.0f});
        x.meleeDamage = 1;
        x.attackRate = 1.0f;
        x.localLimitRight = 50.0f;
    });
    Manager().playerLayer = Mask({"Player"});
    PlaceHero({13.5f, 0.6f});
    ASSERT_TRUE(RunUntil(3.0f, [&] { return e.isDetectingPlayer; }));
    const float at = X(e);
    EXPECT_LT(13.5f - at, 2.0f + 0.45f);
    // With a rate of 1 s, more than one strike falls due in 2.5 s. The hero's health of 2 is
    // therefore also a check that the blink after the first hit shields it from the following one.
    StepSeconds(2.5f);
    EXPECT_NEAR(X(e), at, 0.05f) << "it holds still while it sees the hero";
    EXPECT_EQ(Manager().Player()->Health, 2) << "one strike of 1; the hero blinks through the next";
}

TEST_F(GroundedAi, TheOlderSpawnerKeepsAtMostThreeAliveAndRefillsFreedPlaces) {
    auto imp = std::make_shared<platform::Template>("Imp", [](SceneObject& root) { root.SetName("Imp"); });
    EnemyGrounded& e = Older(10.0f, [&](EnemyGrounded& x) {
        // Standing still keeps the patrol out of the test. With attackOnStart the enemy attacks
        // without having to see the hero, so only the rate and the number alive decide when it
        // spawns.
        x.moveSpeed = 0.0f;
        x.attackType = EnemyGrounded::WeaponsType::Spawn;
        x.attackOnStart = true;
        x.attackRate = 0.5f;
        x.spawnObj = imp;
    });
    // There is no animator to fire the event, so the three places are filled by hand. From here on
    // the list is full, and the counter should run below 0 without being set again.
    for (int i = 0; i < 3; ++i)
        e.AnimSpawn();  // the spawn clip's event
    ASSERT_EQ(e.activeSpawnedObj.size(), 3u);
    StepSeconds(1.0f);
    EXPECT_LT(e.attackRateCounter, 0.0f) << "full: no spawn, so the rate timer is not restarted";
    // The place is freed in two steps: the first tick drops the destroyed entry from the list, and
    // the next one attacks and sets the counter back to 0.5. Having lost at most a tick or so, it
    // must still be above 0.4.
    GetScene().Destroy(*e.activeSpawnedObj[0]);
    Step();
    EXPECT_EQ(e.activeSpawnedObj.size(), 2u) << "the destroyed one freed its place on the next check";
    Step();
    EXPECT_GT(e.attackRateCounter, 0.4f) << "and the next check spawns again";
}

}  // namespace
