/*
 * Checks hazards and props that react to a hero's touch or to a hit: spears, springs, collapsing
 * bridges and platforms, death zones, contact damage, fire, lasers, breakables and turning
 * objects. Each test builds the few objects it needs through the fixture, sets their public
 * fields, then steps the scene and often moves the hero by setting its position. Durations are
 * measured by counting ticks and multiplying by kDt, with a tolerance of a few ticks. Other tests
 * call Push() or TakeDamage() directly, so that the reaction can be checked apart from the contact
 * that normally causes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_manager.h"
#include "level/bridge.h"
#include "level/destroy_platform.h"
#include "level/flame_fire.h"
#include "level/hazard_contacts.h"
#include "level/hit_objects.h"
#include "level/laser_obstacle.h"
#include "level/shaking_helper.h"
#include "level/simple_gravity_object.h"
#include "level/spear_trap.h"
#include "level/spring.h"
#include "level_objects_fixture.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "player/controller_2d.h"

namespace level_testing {
namespace {

using platform::Vec2;
using platform::Vec3;

class TrapTest : public LevelObjects {
protected:
    /// A referee for death zones: the game manager, playing.
    GameManager& Referee(Vec2 start) {
        // The start point exists before the manager component is added, so the manager can find it
        // from its first moment. Both objects stay in the scene until the caller destroys them.
        platform::SceneObject& point = GetScene().CreateObject("StartPoint");
        point.SetTag("StartPoint");
        point.GetTransform().SetPosition({start.x, start.y, 0.0f});
        GameManager& manager = GetScene().CreateObject("GameManager").AddComponent<GameManager>();
        manager.State = GameState::Playing;
        return manager;
    }
};

TEST_F(TrapTest, SpearsRiseOneByOneWhenTheHeroComesNearAndHurtIt) {
    Floor();
    auto& trap = GetScene().CreateObject("SpearTrap").AddComponent<SpearTrap>();
    // Each spear is a narrow trigger that takes 10 health on contact, so the hero's loss of health
    // shows that a spear reached it.
    trap.spearObj = CodeTemplate("Spear", [](platform::SceneObject& spear) {
        auto& box = spear.AddComponent<platform::BoxCollider>();
        box.size = {0.2f, 1.0f};
        box.isTrigger = true;
        spear.AddComponent<GiveDamageToPlayer>().DamageToPlayer = 10;
    });
    trap.localWaypoints = {{0, 0, 0}, {0, 1.5f, 0}};
    trap.checkOffset = {0, 1, 0};
    // At x -6 the hero is out of the trap's reach, so the first second shows the resting row and
    // that nothing rises unprompted.
    Player& hero = TrapHero({-6.0f, 0.02f});
    Step(60);
    ASSERT_EQ(trap.spearList.size(), 5u);
    EXPECT_FLOAT_EQ(At(*trap.spearList[0]->GetComponent<platform::BoxCollider>()).y, 0.5f)
        << "the first stands out";
    EXPECT_FLOAT_EQ(At(*trap.spearList[1]->GetComponent<platform::BoxCollider>()).x, -0.3f)
        << "the row grows left";
    EXPECT_EQ(hero.Health, 100);

    hero.GetTransform().SetPosition({0.0f, 0.02f, 0.0f});
    // -1 marks a spear that has not risen yet; tick 0 gives a valid time of 0, so zero could not
    // serve as the mark.
    std::vector<float> starts(5, -1.0f);
    std::vector<float> startY;
    for (const auto& spear : trap.spearList)
        startY.push_back(spear->GetTransform().Position().y);
    for (int tick = 0; tick < 90; ++tick) {
        Step();
        for (std::size_t i = 0; i < 5; ++i) {
            // Only the first tick above the resting height is stored, since a start time that is
            // already set fails the first condition.
            if (starts[i] < 0.0f && trap.spearList[i]->GetTransform().Position().y > startY[i])
                starts[i] = static_cast<float>(tick) * kDt;
        }
    }
    // The second spear follows the first by 0.5 s and the others by 0.1 s each, so if the first
    // rises at t, the rest rise at t + 0.5, 0.6, 0.7 and 0.8.
    const float gaps[] = {0.5f, 0.1f, 0.1f, 0.1f};
    for (std::size_t i = 1; i < 5; ++i) {
        ASSERT_GE(starts[i], 0.0f) << "spear " << i;
        EXPECT_NEAR(starts[i] - starts[i - 1], gaps[i - 1], 1.5f * kDt) << "spear " << i;
    }
    EXPECT_LT(hero.Health, 100) << "the first spear came up under the hero";
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(trap.spearList[i]->GetTransform().Position().y, startY[i] + 1.5f, 1e-4f) << "stays up";

    // Spent: leaving and coming back does nothing more.
    hero.GetTransform().SetPosition({-6.0f, 0.02f, 0.0f});
    Step(30);
    hero.GetTransform().SetPosition({0.0f, 0.02f, 0.0f});
    Step(60);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(trap.spearList[i]->GetTransform().Position().y, startY[i] + 1.5f, 1e-4f);
}

TEST_F(TrapTest, ASpringLaunchesTheHeroKeepingItsRunAndRestoringItsAirJumps) {
    Floor();
    Spring& spring = Thing<Spring>({0.0f, 0.25f}, {1.0f, 0.5f}, false);
    spring.pushUp = 20.0f;
    Player& hero = TrapHero({-20.0f, 0.02f});
    hero.numberOfJumpMax = 2;
    Step(5);
    hero.velocity = {2.5f, -4.0f, 0.0f};
    hero.numberOfJumpLeft = 0;
    // Called directly with no tick in between, so that gravity cannot alter the velocity before it
    // is compared.
    spring.Push();
    // The vertical speed is replaced, not added to: -4 becomes 20 and not 16, so the speed of the
    // fall does not weaken the launch. The sideways 2.5 is kept.
    EXPECT_EQ(hero.velocity, Vec3(2.5f, 20.0f, 0.0f));
    EXPECT_EQ(hero.numberOfJumpLeft, 2);

    // Landing on it is what sets it off.
    hero.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    hero.velocity = {};
    float highest = 0.0f;
    // At 20 units/s against 37.5 units/s^2 the rise lasts about 0.53 s, so 90 ticks cover the
    // short drop onto the spring and the peak.
    for (int tick = 0; tick < 90; ++tick) {
        Step();
        highest = std::max(highest, Feet(hero));
    }
    // 20 units/s against the hero's 37.5 units/s^2 reaches about 5.3 units.
    EXPECT_GT(highest, 4.5f);
}

TEST_F(TrapTest, ABridgeDropsOnceAfterBeingSteppedOnAndAnAfterTimeBridgeComesBack) {
    Floor();
    for (auto type : {Bridge::RespawnType::PlayerDead, Bridge::RespawnType::AfterTime}) {
        Bridge& bridge = Thing<Bridge>({0.0f, 3.0f}, {2.0f, 0.3f}, false);
        bridge.respawnType = type;
        auto& body = bridge.Object().AddComponent<platform::Rigidbody>();
        // Kinematic keeps the bridge hanging until it is stepped on; the change to Dynamic is what
        // lets it fall.
        body.bodyType = platform::BodyType::Kinematic;
        Player& hero = TrapHero({0.0f, 3.2f});
        const int stepped = StepUntil([&] { return bridge.isWorking; }, 30);
        ASSERT_TRUE(bridge.isWorking);
        EXPECT_LT(stepped, 20);
        bridge.Work();  // a second step changes nothing
        // The 0.5 s delay is turned into ticks, with two more so that rounding cannot end the wait
        // a tick early.
        Step(static_cast<int>(0.5f / kDt) + 2);
        EXPECT_EQ(body.bodyType, platform::BodyType::Dynamic) << "falls after delayFalling";
        EXPECT_FALSE(bridge.GetComponent<platform::BoxCollider>()->Enabled());
        StepUntil([&] { return hero.isGrounded() && Feet(hero) < 0.05f; }, 120);
        EXPECT_NEAR(Feet(hero), 0.0f, 0.02f) << "the hero dropped with it";
        // The hero is moved far away so that the returning bridge does not meet it and set itself
        // off again.
        hero.GetTransform().SetPosition({30.0f, 0.02f, 0.0f});
        // 1.5 s after the first step, an AfterTime bridge is back.
        const int since = stepped;
        // An AfterTime bridge ends this wait early by clearing isWorking. A PlayerDead bridge uses
        // up all 90 ticks, which shows that time alone does not bring it back.
        StepUntil([&] { return !bridge.isWorking; }, 90);
        if (type == Bridge::RespawnType::AfterTime) {
            EXPECT_FALSE(bridge.isWorking);
            EXPECT_EQ(At(bridge), Vec3(0, 3, 0));
            EXPECT_EQ(body.bodyType, platform::BodyType::Kinematic);
            EXPECT_TRUE(bridge.GetComponent<platform::BoxCollider>()->Enabled());
        } else {
            EXPECT_TRUE(bridge.isWorking) << "a PlayerDead bridge stays down";
            EXPECT_LT(At(bridge).y, 3.0f);
        }
        (void)since;
        GetScene().Destroy(bridge.Object());
        GetScene().Destroy(hero.Object());
        Step();
    }
}

TEST_F(TrapTest, ACrumblingPlatformBreaksTwoSecondsAfterTheFirstContactAndComesBackThreeLater) {
    Floor();
    DestroyPlatform& crumbling = Thing<DestroyPlatform>({0.0f, 3.0f}, {2.0f, 0.5f}, false);
    crumbling.Object().AddComponent<platform::SpriteRenderer>();
    // The debris needs no parts of its own, as the test looks only at the platform's collider and
    // sprite.
    crumbling.destroyFX = CodeTemplate("Debris", [](platform::SceneObject&) {});
    Player& hero = TrapHero({0.0f, 3.3f});
    StepUntil([&] { return crumbling.isWorking; }, 30);
    ASSERT_TRUE(crumbling.isWorking);
    const platform::Collider& col = *crumbling.col;
    // The hero stands on it the whole time: every frame's landing is ignored while it is cracked.
    const int broke = StepUntil([&] { return !col.Enabled(); }, 300);
    EXPECT_NEAR(broke * kDt, 2.0f, 2.0f * kDt);
    EXPECT_FALSE(crumbling.GetComponent<platform::SpriteRenderer>()->Enabled());
    const int fell = StepUntil([&] { return hero.isGrounded() && Feet(hero) < 0.05f; }, 120);
    // Moved away so that the platform, once back, is not stepped on and cracked again before the
    // checks below.
    hero.GetTransform().SetPosition({30.0f, 0.02f, 0.0f});
    // The ticks the hero spent falling are added because the three seconds were already running.
    // The break at about 120 ticks plus 180 until the return make the expected 5 s.
    const int back = StepUntil([&] { return col.Enabled(); }, 400) + fell;
    EXPECT_TRUE(col.Enabled());
    EXPECT_FALSE(crumbling.isWorking);
    EXPECT_TRUE(crumbling.GetComponent<platform::SpriteRenderer>()->Enabled());
    EXPECT_NEAR((broke + back) * kDt, 5.0f, 3.0f * kDt) << "2 + 3 s after the first contact";
}

TEST_F(TrapTest, DeathZonesSpareAGodModeHeroOnlyWithThroughObstacles) {
    struct Case {
        bool god;
        GodObstacles obstacles;
        bool dies;
    };
    // God mode alone does not decide the outcome: with GetKill the zone still kills, and only the
    // pair of god mode and Through survives.
    const Case cases[] = {
        {false, GodObstacles::Through, true},
        {true, GodObstacles::Through, false},
        {true, GodObstacles::GetKill, true},
    };
    Floor();
    for (const Case& c : cases) {
        Player& hero = TrapHero({-3.0f, 0.02f});
        hero.isPlaying = true;
        Referee({-3.0f, 0.02f});
        auto& zone = Thing<KillPlayerOnTouch>({0.0f, 0.5f}, {1.0f, 1.0f}, true);
        // The hero waits at x -3, outside the zone that spans x -0.5 to 0.5, so both god settings
        // are in place before the first contact.
        Step(3);
        hero.GodMode = c.god;
        hero.godObstacles = c.obstacles;
        hero.GetTransform().SetPosition({0.0f, 0.02f, 0.0f});
        Step(5);
        EXPECT_EQ(hero.isDead, c.dies) << c.god << static_cast<int>(c.obstacles);
        // The manager goes too, reached through its static Instance, because the next case creates
        // its own through Referee.
        for (platform::SceneObject* o : {&hero.Object(), &zone.Object(), &GameManager::Instance->Object()})
            GetScene().Destroy(*o);
        if (platform::SceneObject* start = GetScene().Find("StartPoint")) GetScene().Destroy(*start);
        Step();
    }
}

TEST_F(TrapTest, ContactDamageComesAtMostEveryRateDamageAndAStompBouncesWithoutHarm) {
    Floor();
    GiveDamageToPlayer& spikes = Thing<GiveDamageToPlayer>({0.0f, 0.5f}, {10.0f, 1.0f}, true);
    spikes.DamageToPlayer = 1;
    // With no push the hero stays inside the spikes, so the number of hits depends on rateDamage
    // alone.
    spikes.pushPlayerBack = {};
    Player& hero = TrapHero({0.0f, 0.02f});
    hero.isPlaying = true;
    Step(30);  // past the first rateDamage
    const int before = hero.Health;
    Step(60);
    // Each hit costs exactly 1 health, so the difference is the number of hits.
    const int hits = before - hero.Health;
    // Contacts come per 0.02 s physics step: one hit each 0.2 s, give or take the step.
    EXPECT_GE(hits, 4);
    EXPECT_LE(hits, 5);

    GetScene().Destroy(hero.Object());
    GiveDamageToPlayer& head = Thing<GiveDamageToPlayer>({10.0f, 0.5f}, {2.0f, 1.0f}, true);
    head.canBeKillOnHead = true;
    head.nextDamage = -1.0f;                    // ready at once
    Player& stomper = TrapHero({10.0f, 0.7f});  // feet above the object's centre
    stomper.isPlaying = true;
    float highest = 0.0f;
    for (int tick = 0; tick < 12; ++tick) {
        Step();
        highest = std::max(highest, Feet(stomper));
    }
    EXPECT_EQ(stomper.Health, 100);
    // The stomper starts with its feet at 0.7 and would only sink without a bounce, so a height
    // above 0.9 proves the upward push. Unchanged health shows that the stomp was not also counted
    // as a hit.
    EXPECT_GT(highest, 0.9f) << "bounced off with (0, 6)";
}

TEST_F(TrapTest, AFireJetBurnsTheHeroOncePerBurst) {
    Floor();
    FlameFire& flame = Thing<FlameFire>({0.0f, 0.5f}, {8.0f, 1.0f}, true);  // wide: hits knock the hero back
    flame.fireRate = 1.0f;
    flame.damageToPlayer = 1;
    Player& hero = TrapHero({0.0f, 0.02f});
    hero.isPlaying = true;
    Step(static_cast<int>(3.5f / kDt));
    // With a damage of 1, health counts the hits: 100 - 3 = 97. Damage on each contact during a
    // burst would leave less.
    EXPECT_EQ(hero.Health, 97) << "three bursts, one hit each, though the hero never left";
}

TEST_F(TrapTest, AFallToDamagerSparesEverythingWhileTheHeroRises) {
    Floor();
    GiveDamageToTarget& damager = Thing<GiveDamageToTarget>({0.0f, 0.5f}, {2.0f, 1.0f}, true);
    damager.deadDamageToPlayer = GiveDamageToTarget::DEALDAMAGETOPLAYER::FallTo;
    damager.targetLayer = engine.GetLayers().GetMask({"Player"});
    damager.Damage = 1;
    Player& hero = TrapHero({0.0f, 0.02f});
    hero.isPlaying = true;
    for (int tick = 0; tick < 30; ++tick) {
        // Written again before each tick, since gravity would otherwise soon turn the speed
        // negative. At 0.1 units/s the hero climbs only about 0.05 units in 30 ticks and so stays
        // inside the zone.
        hero.velocity.y = 0.1f;  // held rising in place
        Step();
    }
    EXPECT_EQ(hero.Health, 100);
    // The speed is no longer overwritten, so the hero stops rising and the same contact now does
    // harm.
    Step(10);
    EXPECT_LT(hero.Health, 100) << "standing still again, it hurts";
}

TEST_F(TrapTest, APushablePropSlidesAwayFromAHitAndSetsOffWhatItLandsOn) {
    Floor();
    Bridge& bridge = Thing<Bridge>({6.0f, 2.0f}, {2.0f, 0.3f}, false);
    bridge.Object().AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
    platform::Scene& scene = GetScene();
    scene.BeginBatch();
    platform::SceneObject& crate = scene.CreateObject("Crate");
    crate.SetLayer(Layer("Ground"));
    crate.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    crate.AddComponent<platform::BoxCollider>().size = {1.0f, 1.0f};
    crate.AddComponent<Controller2D>().collisionMask = engine.GetLayers().GetMask({"Ground"});
    auto& prop = crate.AddComponent<SimpleGravityObject>();
    scene.EndBatch();
    platform::SceneObject& hitter = scene.CreateObject("Hitter");
    hitter.GetTransform().SetPosition({2.0f, 0.5f, 0.0f});
    Step(10);
    // The hitter stands at x 2, to the right of the crate at x 0, so the crate is sent left. The
    // large damage and force values would show up in the velocity if they were used.
    prop.TakeDamage(999, {50, 50}, &hitter, {});
    EXPECT_EQ(prop.velocity, Vec3(-2, 0, 0)) << "away from the hitter; damage and force unused";
    Step(120);
    EXPECT_LT(At(prop).x, -0.1f);
    EXPECT_NEAR(prop.velocity.x, 0.0f, 1e-3f) << "slid to a stop";

    // The crate's bottom is at y 2.5 and the bridge's top at 2.15, so it falls a short way; a
    // prop, and not only a hero, can set the bridge off.
    crate.GetTransform().SetPosition({6.0f, 3.0f, 0.0f});
    StepUntil([&] { return bridge.isWorking; }, 60);
    EXPECT_TRUE(bridge.isWorking) << "landing on the bridge set it off";
}

TEST_F(TrapTest, ALaserEndsAtWhatItMeetsAndABouncingOneFoldsOffGround) {
    Floor();
    const auto fx = CodeTemplate("Glow", [](platform::SceneObject&) {});
    auto laser = [&](Vec2 at, float degrees) -> LaserObstacle& {
        platform::SceneObject& o = GetScene().CreateObject("Laser");
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        // Start and end are children of the laser, so their places and the angle are relative to
        // it. The default type runs from the start towards the end, 8 units along x; the
        // reflecting type follows the start's upward direction, turned by the given degrees.
        platform::SceneObject& start = GetScene().CreateObject("Start", &o);
        start.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        platform::SceneObject& end = GetScene().CreateObject("End", &o);
        end.GetTransform().SetLocalPosition({8.0f, 0.0f, 0.0f});
        auto& l = o.AddComponent<LaserObstacle>();
        l.startPoint = &start;
        l.endPoint = &end;
        l.laserContactFX = fx;
        l.reflectLayer = engine.GetLayers().GetMask({"Ground", "Player"});
        l.damage = 1;
        return l;
    };
    // Straight, across the hero, through a zone in the way (a pickup, the hero's own magnet area):
    // triggers neither stop the beam nor take the hit.
    LaserObstacle& straight = laser({-4.0f, 0.5f}, 0.0f);
    Player& hero = TrapHero({0.0f, 0.02f});
    hero.isPlaying = true;
    platform::SceneObject& zone = GetScene().CreateObject("Zone");
    zone.GetTransform().SetPosition({-2.0f, 0.5f, 0.0f});
    // The circle covers x -3 to -1, between the laser at x -4 and the hero at x 0, so a beam
    // stopped by triggers would end well short of the hero.
    auto& area = zone.AddComponent<platform::CircleCollider>();
    area.radius = 1.0f;
    area.isTrigger = true;
    Step(3);
    const platform::LineRenderer& line = *straight.lineRen;
    // Asserted because the next check reads point 1, which exists only if the line has two points.
    ASSERT_EQ(line.PositionCount(), 2);
    // The hit knocks the hero back; the beam follows its side.
    EXPECT_NEAR(line.GetPosition(1).x, Body(hero).min.x, 0.2f) << "the beam stops at the hero";
    EXPECT_LT(hero.Health, 100);
    GetScene().Destroy(hero.Object());

    // Bouncing, pointing up into the open: one segment of the full length, no glow.
    LaserObstacle& open = laser({30.0f, 1.0f}, 0.0f);
    open.type = LaserObstacle::Type::Reflect;
    Step(2);
    ASSERT_EQ(open.lineRen->PositionCount(), 2);
    // With nothing in the way the segment keeps its full length of 30, from y 1 up to y 31.
    EXPECT_NEAR(open.lineRen->GetPosition(1).y, 1.0f + 30.0f, 1e-3f);
    EXPECT_FALSE(open.contactFXList[0]->ActiveSelf());

    // Between a floor and a ceiling, aimed down at 45 degrees: a hit per bounce, each glowing.
    Solid({50.0f, -1.0f}, {150.0f, 0.0f});
    Solid({50.0f, 4.0f}, {150.0f, 5.0f});
    // Turning the upward direction by 135 degrees aims the beam down and to the left: from (60, 2)
    // it meets the floor at x 58 and then the ceiling at x 54.
    LaserObstacle& folded = laser({60.0f, 2.0f}, 135.0f);
    folded.type = LaserObstacle::Type::Reflect;
    folded.numberReflect = 3;
    Step(2);
    ASSERT_EQ(folded.lineRen->PositionCount(), 4) << "three bounces, one point each after the start";
    EXPECT_NEAR(folded.lineRen->GetPosition(1).y, 0.0f, 1e-3f) << "first on the floor";
    EXPECT_NEAR(folded.lineRen->GetPosition(2).y, 4.0f, 1e-3f) << "then the ceiling";
    for (const auto& glow : folded.contactFXList)
        EXPECT_TRUE(glow->ActiveSelf());
}

TEST_F(TrapTest, ABreakableDiesFromItsHealthInOneHitAndOnlyHurtsBelowIt) {
    // The two values lie on either side of the default health of 50: 49 leaves 1 and the object
    // lives, 50 leaves 0 and it dies.
    for (int damage : {49, 50}) {
        auto& barrel = GetScene().CreateObject("Barrel").AddComponent<SmartDamageObject>();
        Step();
        barrel.TakeDamage(damage, {}, nullptr, {});
        EXPECT_EQ(barrel.isDead, damage == 50) << damage;
        EXPECT_NEAR(barrel.currentHealth, 50.0f - static_cast<float>(damage), 1e-4f);
        barrel.SetEnabled(false);
        // For the barrel left with 1 health this hit would be fatal if it counted, so isDead
        // staying false proves that it was refused.
        barrel.TakeDamage(100, {}, nullptr, {});
        EXPECT_EQ(barrel.isDead, damage == 50) << "a disabled breakable takes no hits";
    }
}

TEST_F(TrapTest, APendulumHitFromItsLeftSwingsTowardPlusAngle) {
    platform::SceneObject& hitter = GetScene().CreateObject("Hitter");
    hitter.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto& pendulum = GetScene().CreateObject("Pendulum").AddComponent<SmartRotationObject>();
    pendulum.startAction = SmartRotationObject::StartRotate::HitToRotate;
    pendulum.speed = 90.0f;
    // Before any hit the pendulum has to hang still, as HitToRotate makes it wait.
    Step(10);
    EXPECT_FALSE(pendulum.isWorking);
    EXPECT_NEAR(pendulum.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    pendulum.TakeDamage(1, {}, &hitter, {});
    Step(5);
    const float z = pendulum.GetTransform().EulerAngles().z;
    // Angles are read from 0 to 360, so a swing to the wrong side would give a value of 315 or
    // more and fail the upper limit.
    EXPECT_GT(z, 1.0f);
    EXPECT_LT(z, 45.0f);
    // It swings between -45 and +45 for ever.
    float lowest = 0.0f, highest = 0.0f;
    for (int tick = 0; tick < 240; ++tick) {
        Step();
        float a = pendulum.GetTransform().EulerAngles().z;
        // Angles past 180 are folded to negative ones, for example 330 to -30; without this the
        // left half of the swing would count as the highest value.
        if (a > 180.0f) a -= 360.0f;
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    EXPECT_NEAR(highest, 45.0f, 0.5f);
    EXPECT_NEAR(lowest, -45.0f, 0.5f);
}

TEST_F(TrapTest, ATurningObjectTurnsOneStepPerHitAndIgnoresHitsWhileTurning) {
    auto& lever = GetScene().CreateObject("Lever").AddComponent<RotateObjController>();
    lever.speedRotate = 4.0f;  // a quarter second per turn
    Step();
    lever.TakeDamage(1, {}, nullptr, {});
    // Five ticks are a third of the 15-tick turn, so the second hit arrives while the lever is
    // still moving.
    Step(5);
    lever.TakeDamage(1, {}, nullptr, {});  // ignored
    Step(30);
    EXPECT_FALSE(lever.isRotating);
    // A second hit that was queued or added would have brought the angle to 90; 45 shows that it
    // was dropped.
    EXPECT_NEAR(lever.GetTransform().EulerAngles().z, 45.0f, 1e-3f);
    // Now that the turn has ended a hit counts again, and it starts from the angle reached: 45 +
    // 45 = 90.
    lever.TakeDamage(1, {}, nullptr, {});
    Step(30);
    EXPECT_NEAR(lever.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TrapTest, AShakeIgnoresANewShakeAndALoopingOneRunsUntilStopped) {
    platform::SceneObject& o = GetScene().CreateObject("Shaken");
    o.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    auto& shake = o.AddComponent<ShakingHelper>();
    Step();
    shake.DoShake(false);
    Step(3);
    const float left = shake.ShakeIntensity;
    shake.DoShake(false);  // ignored: the running shake goes on decaying
    // The strength has already decayed for three ticks, so a restart would raise it and break the
    // equality.
    EXPECT_EQ(shake.ShakeIntensity, left);
    // From 0.2 at 0.02 a tick the shake lasts about ten ticks; three have passed, so twenty more
    // are ample.
    Step(20);
    EXPECT_FALSE(shake.Shaking) << "0.2 decays by 0.02 a frame";
    shake.DoShake(true);
    Step(60);
    EXPECT_TRUE(shake.Shaking) << "a looping shake restarts by itself";
    shake.StopShake();
    // The wait leaves a shake in progress time to fade, so the checks do not require StopShake to
    // halt it at once.
    Step(20);
    EXPECT_FALSE(shake.Shaking);
    // After all the shaking the object has to be close to where it was placed, so the offsets must
    // not add up over repeated shakes.
    EXPECT_LT(platform::Distance(At(shake), Vec3(1, 2, 0)), 0.2f);
}

}  // namespace
}  // namespace level_testing
