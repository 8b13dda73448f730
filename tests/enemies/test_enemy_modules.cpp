/*
 * Drives the enemies' probe and attack modules one at a time on a flat floor, mostly on a bare
 * body with no AI, so the tests themselves do what the AI would: ask the gate, start the action,
 * then call the strike, shot or throw. Hits are read from a DamageProbe standing in the hero's
 * place, and explosions and minions are found through marked copies of effect templates. Time
 * passes only through Step and StepSeconds, so anything delayed, such as a rate, a fuse or a
 * retry, is checked just before and just after it is due. The bomber tests at the end use a
 * complete Enemy, because there the module also has to end its owner's life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/check_target_helper.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bomber_attack.h"
#include "enemies/enemy_call_minion.h"
#include "enemies/enemy_melee_attack.h"
#include "enemies/enemy_range_attack.h"
#include "enemies/enemy_throw_attack.h"
#include "enemies/grenade.h"
#include "enemies/simple_projectile.h"
#include "enemy_fixture.h"
#include "platform/anim/animator_component.h"
#include "platform/anim/load_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/clock.h"

namespace {

using enemy_testing::DamageProbe;
using enemy_testing::EffectMarker;
using enemy_testing::EnemyScene;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

/// A floor from x = -20 to 40 with its top at y = 0; the enemy stands at (0, 0.6).
class EnemyModules : public EnemyScene {
protected:
    // The collision setting is made before any body exists. Without it a grenade, which starts
    // inside its thrower, would touch the thrower's own collider on its way out.
    void SetUp() override {
        EnemyScene::SetUp();
        // As the game's settings have it: thrown things leave through the thrower's body.
        engine.GetLayers().SetCollide(Layer("IgnoreAll"), Layer("Enemies"), false);
        Box("Floor", {10.0f, -0.5f}, {60.0f, 1.0f}, "Ground");
    }

    /// Something on the hero's layer that writes down its hits, 0.6 x 1.2, centred at `at`.
    DamageProbe& Target(Vec2 at) {
        SceneObject& o = Box("Target", at, {0.6f, 1.2f}, "Player");
        return o.AddComponent<DamageProbe>();
    }
    // A bare body of the enemy's size, feet on the floor, with no Enemy component. A module added
    // to it acts only when a test calls it or when its own timers run.
    SceneObject& Attacker(Vec2 at = {0.0f, 0.6f}) { return Box("Attacker", at, {0.8f, 1.2f}, "Enemies"); }

    [[nodiscard]] float Now() { return static_cast<float>(engine.GetClock().Time()); }

    /// A grenade on a body that blows up (marking "Boom") after landing and hurts "Player". On
    /// "IgnoreAll", so that it leaves through the thrower's own body.
    platform::TemplateRef GrenadeTemplate() {
        // The layers and the effect are looked up now and captured by value, because the
        // template's function runs later, each time a grenade is made, when these locals no longer
        // exist.
        const platform::LayerMask player = Mask({"Player"});
        const platform::TemplateRef boom = Effect("Boom");
        const int layer = Layer("IgnoreAll");
        return std::make_shared<platform::Template>("Grenade", [=](SceneObject& root) {
            root.SetLayer(layer);
            root.AddComponent<platform::Rigidbody>();
            root.AddComponent<platform::CircleCollider>().radius = 0.2f;
            auto& g = root.AddComponent<Grenade>();
            g.collisionLayer = player;
            g.DestroyFX = {boom};
        });
    }
    // Gives null when there is no such copy, so callers assert on the result before reading its
    // position. The name tells apart effects that carry the same marker.
    [[nodiscard]] const SceneObject* FirstCopy(const std::string& name) {
        for (EffectMarker* m : GetScene().FindObjectsOfType<EffectMarker>())
            if (m->Object().Name() == name) return &m->Object();
        return nullptr;
    }
};

// --- The probe ----------------------------------------------------------------------------------

TEST_F(EnemyModules, TheProbeSeesTheHeroOnlyInsideItsShapeAndNeverThroughGround) {
    struct Case {
        const char* name;
        CheckTargetHelper::CheckTargetType shape;
        int direction;
        Vec2 hero;
        bool wall;  // a wall of ground halfway to the hero
        bool seen;
    };
    using T = CheckTargetHelper::CheckTargetType;
    // The fan starts at (0, 0.6) and is 5 long, its top line ending at (5, 3.1). The hero at (4.5,
    // 3) has its left edge at 4.2, where that line is at y 2.7, inside the hero's span of 2.4 to
    // 3.6, so it is seen. At x 6 its near edge is 5.7, out of reach.
    const Case cases[] = {
        {"fan ahead", T::LookAHead, 1, {3.0f, 1.0f}, false, true},
        {"fan, high in its reach", T::LookAHead, 1, {4.5f, 3.0f}, false, true},
        {"fan, beyond its reach", T::LookAHead, 1, {6.0f, 1.0f}, false, false},
        {"fan, behind it", T::LookAHead, 1, {-3.0f, 1.0f}, false, false},
        {"fan to the left", T::LookAHead, -1, {-3.0f, 1.0f}, false, true},
        {"fan, behind a wall", T::LookAHead, 1, {3.0f, 1.0f}, true, false},
        {"circle", T::Circle, 1, {2.0f, 1.0f}, false, true},
        {"circle, outside", T::Circle, 1, {4.0f, 1.0f}, false, false},
        {"circle, behind a wall", T::Circle, 1, {2.0f, 1.0f}, true, false},
        {"box", T::Box, 1, {2.0f, 0.6f}, false, true},
        {"box, above it", T::Box, 1, {2.0f, 3.0f}, false, false},
        {"box, behind a wall", T::Box, 1, {2.0f, 0.6f}, true, false},
    };
    for (const Case& c : cases) {
        SceneObject& eye = Attacker();
        auto& probe = eye.AddComponent<CheckTargetHelper>();
        probe.checkTargetType = c.shape;
        probe.targetLayer = Mask({"Player"});
        DamageProbe& hero = Target(c.hero);
        // The wall stands on the floor and is 3 high, between the eye and the hero. Each walled
        // row repeats an open row with the same hero position, so the wall alone accounts for the
        // different answer.
        SceneObject* wall = c.wall ? &Box("Wall", {c.hero.x / 2.0f, 1.5f}, {0.4f, 3.0f}, "Ground") : nullptr;
        SceneObject* seen = probe.CheckTarget(c.direction);
        EXPECT_EQ(seen, c.seen ? &hero.Object() : nullptr) << c.name;
        // The eye, hero and wall are removed and a tick run, or the next case could find the hero
        // or wall of this one.
        GetScene().Destroy(eye);
        GetScene().Destroy(hero.Object());
        if (wall) GetScene().Destroy(*wall);
        Step();
    }
}

TEST_F(EnemyModules, TheFanCastsSixLinesToItsFarEdgeAndMirroredOffsetsStayMirrored) {
    SceneObject& eye = Attacker();
    auto& probe = eye.AddComponent<CheckTargetHelper>();
    probe.targetLayer = Mask({"Player"});
    (void)probe.CheckTarget(1);
    // The far points are worked out during a cast, so CheckTarget has to run once before limitUp
    // can be read. Its result doesn't matter here.
    EXPECT_NEAR(probe.limitUp.x, 5.0f, 1e-4f);
    EXPECT_NEAR(probe.limitUp.y, 0.6f + 2.5f, 1e-4f);
    // The lowest line runs from the origin to 2.5 below the far point: a hero lying there is seen.
    DamageProbe& low = Target({4.9f, -1.85f});
    // Shrunk to 0.12 x 0.24, the target is hit by the lowest line alone: that line falls 2.5 over
    // 5 units, so at x 4.9 it is at 0.6 - 2.45 = -1.85, the target's centre. The floor lies across
    // the line on the way, so nothing is seen.
    low.Object().GetTransform().SetLocalScale({0.2f, 0.2f, 1.0f});
    Step();
    EXPECT_EQ(probe.CheckTarget(1), nullptr) << "but not through the floor";
    probe.checkTargetType = CheckTargetHelper::CheckTargetType::Box;
    probe.boxOffset = {2.0f, 0.0f};
    (void)probe.CheckTarget(-1);
    // The probe rewrites its own offset to match the direction asked for. The circle below is
    // asked left and then right and ends at +1 again, so the change does not build up from call to
    // call.
    EXPECT_FLOAT_EQ(probe.boxOffset.x, -2.0f);
    EXPECT_EQ(probe.dir, -1);
    probe.checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
    probe.circleOffset = {1.0f, 0.0f};
    (void)probe.CheckTarget(-1);
    EXPECT_FLOAT_EQ(probe.circleOffset.x, -1.0f);
    (void)probe.CheckTarget(1);
    EXPECT_FLOAT_EQ(probe.circleOffset.x, 1.0f);
}

// --- Melee --------------------------------------------------------------------------------------

constexpr const char* kMeleeController = R"({
  "parameters": [{"name": "melee", "type": "trigger"}],
  "entry": "idle",
  "anyState": [{"to": "melee", "conditions": [{"param": "melee"}]}],
  "states": [
    {"name": "idle", "clip": {"frames": ["a"], "fps": 1, "loop": true}},
    {"name": "melee", "clip": {"frames": ["a", "b", "c"], "fps": 10, "loop": false,
      "events": [{"time": 0.25, "op": "Check4Hit"}, {"time": 0.3, "op": "EndCheck4Hit"}]},
     "transitions": [{"to": "idle", "exitTime": 1}]}
  ]
})";

TEST_F(EnemyModules, AMeleeStrikeLandsAtItsAnimationEventAndKeepsItsRate) {
    SceneObject& o = Attacker();
    auto& melee = o.AddComponent<EnemyMeleeAttack>();
    melee.targetPlayer = Mask({"Player"});
    melee.soundAttacks = {platform::MakeAudioClip("claw", 0.1f)};
    SceneObject& point = GetScene().CreateObject("MeleePoint", &o);
    // The strike is measured from this child, 0.7 ahead of the body. The target at 1.2 is 0.6
    // wide, so its near face is at 0.9, within reach but not touching the attacker's own edge at
    // 0.4.
    point.GetTransform().SetLocalPosition({0.7f, 0.0f, 0.0f});
    melee.meleePoint = &point;
    auto& animator = o.AddComponent<platform::AnimatorComponent>();
    const platform::AnimLoadResult controller =
        platform::ParseAnimatorController(kMeleeController, "melee.json", "melee");
    ASSERT_TRUE(controller.Ok()) << controller.ErrorText();
    animator.SetController(controller.controller);
    DamageProbe& hero = Target({1.2f, 0.6f});
    // The gate also counts from the start of play, so just over a second has to pass before the
    // first strike is allowed.
    StepSeconds(1.1f);

    EXPECT_TRUE(melee.CheckPlayer(true)) << "in reach ahead";
    EXPECT_FALSE(melee.CheckPlayer(false)) << "nothing behind";
    ASSERT_TRUE(melee.AllowAction());
    // Action only starts the attack and closes the gate. The blow itself comes from the animation,
    // so the trigger is set separately, as the AI would do it.
    melee.Action();
    EXPECT_FALSE(melee.AllowAction());
    animator.SetTrigger("melee");
    // The frame is noted as the trigger is set. The event sits at 0.25 s, or 15 ticks later, and
    // the check allows two ticks either way for the animator to take up the transition.
    const std::int64_t start = engine.GetClock().FrameCount();
    StepSeconds(0.2f);
    EXPECT_TRUE(hero.hits.empty()) << "no blow before the keyframe";
    // This brings the clip to 0.35 s, past both of its events, so a blow repeated between them
    // would show up as a second hit.
    StepSeconds(0.15f);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits[0].damage, 20);
    EXPECT_EQ(hero.hits[0].instigator, &o);
    EXPECT_NEAR(hero.hits[0].point.x, 0.9f, 1e-4f) << "on the target's near face";
    EXPECT_NEAR(static_cast<double>(hero.hits[0].tick - start), 0.25 * 60, 2.0);
    EXPECT_TRUE(melee.IsInvoking("EndAttack"));
    // With the 0.35 s already run this makes 1.05 s since Action, just past the rate of one
    // second.
    StepSeconds(0.7f);
    EXPECT_TRUE(melee.AllowAction()) << "a second after the strike";
    Step();
    EXPECT_EQ(Audio().OneShotCount("claw"), 1);

    // Out of reach, the blow at the keyframe finds nothing.
    hero.Object().GetTransform().SetPosition({3.0f, 0.6f, 0.0f});
    // Called directly, without the gate or the animation, so only the distance can be what
    // prevents the hit. The count staying at 1 shows that nothing was struck.
    melee.Check4Hit();
    EXPECT_EQ(hero.hits.size(), 1u);
}

// --- Range --------------------------------------------------------------------------------------

TEST_F(EnemyModules, ABurstFiresItsCountThenPausesForTheRate) {
    SceneObject& o = Attacker();
    auto& range = o.AddComponent<EnemyRangeAttack>();
    range.multiShoot = 3;
    // With aiming off, the shots fly level the way the shooter faces, so a target straight to the
    // left at the same height is in their path.
    range.allowAimPlayer = false;
    range.soundAttack = platform::MakeAudioClip("shot", 0.05f);
    const int enemies = Layer("Enemies");
    const platform::LayerMask player = Mask({"Player"});
    range.bullet = std::make_shared<platform::Template>("Bullet", [=](SceneObject& root) {
        // The template outlives this scope, so the layers are copied into it. As a trigger on the
        // enemies' own layer the bullet reports contacts without pushing bodies, and
        // LayerCollision limits its hits to the hero's layer.
        root.SetLayer(enemies);
        auto& box = root.AddComponent<platform::BoxCollider>();
        box.size = {0.3f, 0.2f};
        box.isTrigger = true;
        root.AddComponent<SimpleProjectile>().LayerCollision = player;
    });
    DamageProbe& hero = Target({-4.0f, 0.6f});
    // The enemy's AI asks the gate every frame and shoots when it opens (through the attack
    // animation in the game; at once here).
    std::vector<float> shots;
    int heard = 0;
    for (int tick = 0; tick < 60 * 7; ++tick) {
        if (range.AllowAction()) range.Shoot(false);
        Step();
        // Shots are timed by their sound: each rise in the count marks the tick a shot left. This
        // catches shots the module fires by itself as well as those asked for in the loop.
        if (const int n = Audio().OneShotCount("shot"); n != heard) {
            heard = n;
            shots.push_back(Now());
        }
    }
    // From the start: 2 s, then bursts of three 0.2 s apart (plus the frame the gate is asked in),
    // each followed by the rate's 2 s.
    ASSERT_EQ(shots.size(), 7u);
    // The expected times are about 2.0, 2.2, 2.4, then 4.4, 4.6, 4.8, then 6.8, which makes seven
    // within the 7 s. Every third gap, at i = 3 and i = 6, is therefore a pause of 2 s and the
    // others are 0.2 s.
    EXPECT_NEAR(shots[0], 2.0f, 0.04f);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], i % 3 == 0 ? 2.0f : 0.2f, 0.04f) << "shot " << i;
    // Facing left, the shots fly left into the target behind the enemy (the last still flies).
    EXPECT_GE(hero.hits.size(), 6u);
    // Nothing in this test sets a damage, so the 30 comes from the defaults.
    EXPECT_EQ(hero.hits[0].damage, 30);
}

// --- Throw --------------------------------------------------------------------------------------

TEST_F(EnemyModules, AThrownGrenadeFliesOutAndExplodesWhereItLands) {
    SceneObject& o = Attacker();
    auto& thrower = o.AddComponent<EnemyThrowAttack>();
    thrower.targetPlayer = Mask({"Player"});
    EXPECT_FALSE(thrower.CheckPlayer()) << "nobody within 5";
    // The grenade is still unset, so Action must leave lastShoot at its starting 0. Recording a
    // throw here would hold back the real one further down.
    thrower.Action();
    EXPECT_FLOAT_EQ(thrower.lastShoot, 0.0f) << "no grenade, no throw recorded";
    thrower._Grenade = GrenadeTemplate();
    thrower.radius = 1.0f;
    DamageProbe& hero = Target({3.0f, 0.6f});
    // Time for the throw's rate to open the gate. The target added just before stands 3 units
    // away, inside the probe's 5, and so CheckPlayer now finds it.
    StepSeconds(0.6f);
    EXPECT_TRUE(thrower.CheckPlayer());
    ASSERT_TRUE(thrower.AllowAction());
    thrower.Action();
    EXPECT_FALSE(thrower.AllowAction());
    // Action has only recorded the throw; Throw is what makes the grenade, at the default 60
    // degrees to the right. The grenade is read at once, before its flight can change its
    // rotation.
    thrower.Throw(true);
    const Grenade* grenade = GetScene().FindObjectOfType<Grenade>();
    ASSERT_NE(grenade, nullptr);
    EXPECT_NEAR(grenade->GetTransform().EulerAngles().z, 60.0f, 1e-3f);
    // Long enough for the flight, the landing and the fuse together. The grenade is gone by then,
    // which lets the search after the second throw find the new one and not this one.
    StepSeconds(3.0f);
    const SceneObject* boom = FirstCopy("Boom");
    ASSERT_NE(boom, nullptr) << "it landed and blew up";
    EXPECT_GT(boom->GetTransform().Position().x, 1.0f) << "ahead of the thrower";
    EXPECT_NEAR(boom->GetTransform().Position().y, 0.0f, 1e-3f) << "on the floor";
    (void)hero;

    // Facing left, the throw always leaves at 135 degrees.
    thrower.angleThrow = 30.0f;
    thrower.Throw(false);
    const Grenade* left = GetScene().FindObjectOfType<Grenade>();
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->GetTransform().EulerAngles().z, 135.0f, 1e-3f);
    StepSeconds(3.0f);
    bool boomLeft = false;
    // The explosion of the first throw may still be in the scene, on the right. Asking for a Boom
    // left of -1 picks out the second one only.
    for (EffectMarker* m : GetScene().FindObjectsOfType<EffectMarker>(true))
        boomLeft = boomLeft || (m->Object().Name() == "Boom" && m->GetTransform().Position().x < -1.0f);
    EXPECT_TRUE(boomLeft);
}

TEST_F(EnemyModules, AGrenadeThatLandsByTheHeroHurtsIt) {
    SceneObject& o = Attacker();
    auto& thrower = o.AddComponent<EnemyThrowAttack>();
    thrower._Grenade = GrenadeTemplate();
    thrower.radius = 1.5f;
    thrower.makeDamage = 7;
    // A trial throw with no hero about, to learn where this arc lands instead of working it out.
    // It holds only because a second throw with the same settings follows the same path.
    thrower.Throw(true);
    StepSeconds(3.0f);
    const SceneObject* boom = FirstCopy("Boom");
    ASSERT_NE(boom, nullptr);
    // Stand the hero where the first grenade landed; the second, thrown the same way, hurts it.
    DamageProbe& hero = Target({boom->GetTransform().Position().x, 0.6f});
    // A damage of 7, set above for this test, shows that the thrower's makeDamage is carried by
    // the grenade to what it hits.
    thrower.Throw(true);
    StepSeconds(3.0f);
    ASSERT_FALSE(hero.hits.empty());
    EXPECT_EQ(hero.hits[0].damage, 7);
}

// --- Minions ------------------------------------------------------------------------------------

TEST_F(EnemyModules, MinionsAreCalledOnTheGroundAheadUpToTheirNumber) {
    SceneObject& o = Attacker();
    auto& caller = o.AddComponent<EnemyCallMinion>();
    caller.minion = Effect("Minion");
    caller.layerAsGround = Mask({"Ground"});
    // The first pause is drawn at random between 3 and 6 s when the module starts, so one tick has
    // to run before delaySpawn can be read and waited for.
    Step();
    EXPECT_GE(caller.delaySpawn, 3.0f);
    EXPECT_LE(caller.delaySpawn, 6.0f);
    EXPECT_FALSE(caller.CanCallMinion()) << "the first pause";
    StepSeconds(caller.delaySpawn);
    ASSERT_TRUE(caller.CanCallMinion());
    for (int i = 0; i < 3; ++i) {
        // The second minion is called to the left and the other two to the right. The loop below
        // turns the sign of x for that one, so a single range of 1 to 3 ahead covers both sides.
        caller.CallMinion(i != 1);
        caller.lastCallTime = -100.0f;  // past every pause, to reach the number limit
    }
    ASSERT_EQ(caller.numberEnemyLive(), 3);
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = caller.listEnemy[static_cast<std::size_t>(i)]->GetTransform().Position();
        const float ahead = i != 1 ? at.x : -at.x;
        EXPECT_GE(ahead, 1.0f);
        EXPECT_LE(ahead, 3.0f);
        EXPECT_NEAR(at.y, 0.1f, 1e-4f) << "0.1 above the ground";
    }
    EXPECT_FALSE(caller.CanCallMinion()) << "three alive";
    // A destroyed minion is no longer counted, and since lastCallTime was pushed far back, the
    // number alive is all that was still holding the next call.
    GetScene().Destroy(*caller.listEnemy[0]);
    Step();
    EXPECT_EQ(caller.numberEnemyLive(), 2);
    EXPECT_TRUE(caller.CanCallMinion()) << "one gone, the call resumes";
}

TEST_F(EnemyModules, AMinionWithNoGroundBelowIsTriedAgainATenthLater) {
    SceneObject& o = Attacker({30.0f, 0.6f});  // the floor ends at 40
    auto& caller = o.AddComponent<EnemyCallMinion>();
    caller.minion = Effect("Minion");
    caller.layerAsGround = Mask({"Ground"});
    // Equal limits take the chance out of the distance. From x 30 a minion 12 ahead would stand at
    // 42, past the floor's end, so the search for ground below it finds none.
    caller.distanceMin = 12.0f;
    caller.distanceMax = 12.0f;
    caller.CallMinion(true);
    EXPECT_TRUE(caller.isSpawning);
    EXPECT_EQ(CopiesOf("Minion"), 0);
    // The retry uses the settings as they are when it runs, so with the distance cut to 2 it lands
    // at 32, on the floor. The checks at 0.05 s and 0.15 s bracket its delay of a tenth.
    caller.distanceMin = caller.distanceMax = 2.0f;
    StepSeconds(0.05f);
    EXPECT_EQ(CopiesOf("Minion"), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(CopiesOf("Minion"), 1);
    EXPECT_FALSE(caller.isSpawning);
}

// --- Bomber -------------------------------------------------------------------------------------

class BomberModule : public EnemyModules {
protected:
    // The damage of 5 and radius of 3 are set on the module, while the grenade template supplies
    // only the body that explodes. The final tick lets the enemy and its module start before a
    // test arms it.
    Enemy& Bomber(bool withBomb = true) {
        Enemy& e = MakeEnemy<Enemy>({0.0f, 0.6f}, [&](Enemy& x) {
            x.attackType = ATTACKTYPE::BOMBER;
            x.explosionFX = {Effect("Blast")};
            x.soundDie = {platform::MakeAudioClip("die", 0.1f)};
            auto& bomb = x.Object().AddComponent<EnemyBomberAttack>();
            bomb.targetPlayer = Mask({"Player"});
            bomb.damageMax = 5;
            bomb.damageRadius = 3.0f;
            if (withBomb) bomb.enemyBomb = GrenadeTemplate();
        });
        Step();
        return e;
    }
    static EnemyBomberAttack& Module(Enemy& e) { return *e.GetComponent<EnemyBomberAttack>(); }
};

TEST_F(BomberModule, ABomberTheHeroComesNearBlinksThenBlowsOnceAndDies) {
    Enemy& e = Bomber();
    platform::Ref<SceneObject> body(&e.Object());
    DamageProbe& hero = Target({1.5f, 0.6f});
    StepSeconds(0.5f);
    EXPECT_FALSE(Module(e).isBlowingUp) << "not armed yet";
    // Nearness alone does nothing: half a second beside the hero has passed without a blast.
    // Attack() arms the module, and on the next tick it finds the hero and starts blinking.
    Module(e).Attack();
    Step();
    EXPECT_TRUE(Module(e).isBlowingUp);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::IDLE);
    StepSeconds(0.9f);
    EXPECT_TRUE(body) << "blinking for a second";
    EXPECT_TRUE(hero.hits.empty());
    // The two waits and the tick after arming bring the total just past the one-second blink. The
    // bomber is destroyed with the blast, so from here only body may be used to ask about it, not
    // e.
    StepSeconds(0.15f);
    EXPECT_FALSE(body);
    ASSERT_EQ(hero.hits.size(), 1u) << "one blast";
    EXPECT_EQ(hero.hits[0].damage, 5);
    EXPECT_EQ(CopiesOf("Blast"), 1);
    // One more tick gives a death sound time to be counted if one had been asked for. A count of 0
    // means the bomber's own death did not run on top of the blast.
    Step();
    EXPECT_EQ(Audio().OneShotCount("die"), 0) << "no death of its own";
}

TEST_F(BomberModule, ABomberKilledByTheHeroStillLeavesItsBomb) {
    Enemy& e = Bomber();
    DamageProbe& hero = Target({1.5f, 0.6f});
    // The module was never armed, so this blast comes from the death alone and has no blink before
    // it. The target at 1.5 is inside the radius of 3 and is hit within a tick, and the module
    // goes with its owner.
    e.TakeDamage(100, {}, &hero.Object(), {});
    Step();
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(GetScene().FindObjectOfType<EnemyBomberAttack>(), nullptr);
}

TEST_F(BomberModule, ABomberWithoutABombSaysSoAndStaysPut) {
    Enemy& e = Bomber(false);
    Target({1.0f, 0.6f});
    Module(e).Attack();
    // Twice the length of the blink, so a blast that was merely delayed would have happened by
    // now. Without a bomb the module gives up for good: it clears allowCheckTarget, and the enemy
    // lives on.
    StepSeconds(2.0f);
    EXPECT_TRUE(Logged().Contains("MUST PLACE THE EXPLOSION BOMB"));
    EXPECT_FALSE(e.isDead);
    EXPECT_FALSE(Module(e).allowCheckTarget) << "disarmed";
}

}  // namespace
