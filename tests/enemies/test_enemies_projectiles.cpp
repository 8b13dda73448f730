/*
 * Fires darts, arrows, grenades and pathed hazards in a running level and checks whom they hurt,
 * how they end, what they score and which sounds and effects they leave. Targets carry a
 * DamageProbe that logs hits, and effect templates carry an EffectMarker so that their copies can
 * be found by name. Darts are taken from the effect pool inactive, initialised and then activated,
 * while arrows, grenades and hazards are instantiated directly. A tick is 1/60 second, which is
 * what the distances and waiting times in the tests are worked out from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemies/arrow_projectile.h"
#include "enemies/grenade.h"
#include "enemies/pathed_projectile.h"
#include "enemies/simple_projectile.h"
#include "game/level_fixture.h"
#include "platform/anim/animator_component.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"

namespace {

using platform::SceneObject;
using platform::TemplateRef;
using platform::Vec2;
using platform::Vec3;

/// Something that can be hurt and writes down every hit it takes.
class DamageProbe final : public platform::Behaviour, public ICanTakeDamage {
public:
    struct Hit {
        int damage;
        // Kept only to compare identities; the object may already be gone when a test looks at the
        // log.
        SceneObject* instigator;
        Vec3 point;
    };
    std::vector<Hit> hits;
    // Hits are appended in order of arrival, so hits[0] is the first one; the arrow tests use this
    // to tell the direct hit from the blast. The force is not recorded.
    void TakeDamage(int damage, Vec2 /*force*/, SceneObject* instigator, Vec3 hitPoint) override {
        hits.push_back({damage, instigator, hitPoint});
    }
};

/// Marks the copies of an effect template.
class EffectMarker final : public platform::Behaviour {};

/// The game-flow level scene (game manager, sound service, hero) with projectiles, targets and
/// walls made in code on the real physics. Darts sweep the "Enemies" and "Ground" layers.
class Projectiles : public game_testing::LevelRun {
protected:
    // The level is loaded and stepped before the manager is used. StartGame is not called here, so
    // a test that needs a running game sets the state itself.
    void SetUp() override {
        LevelRun::SetUp();
        LoadLevel();
        Step();
        Manager().groundLayer = Mask({"Ground"});
    }

    [[nodiscard]] int Layer(const char* name) { return engine.GetLayers().NameToLayer(name); }
    [[nodiscard]] platform::LayerMask Mask(std::initializer_list<std::string> names) {
        return engine.GetLayers().GetMask(std::vector<std::string>(names));
    }

    // The name is captured by value because the builder runs later, whenever a copy is made. It
    // names the root and marks it, which is what CopiesOf and FirstCopyOf search for.
    static TemplateRef Effect(std::string name) {
        return std::make_shared<platform::Template>(name, [name](SceneObject& root) {
            root.SetName(name);
            root.AddComponent<EffectMarker>();
        });
    }
    [[nodiscard]] int CopiesOf(const std::string& name) {
        int n = 0;
        for (EffectMarker* m : GetScene().FindObjectsOfType<EffectMarker>())
            n += m->Object().Name() == name ? 1 : 0;
        return n;
    }
    // Gives null when no copy is found, so a caller has to check for one before using the result.
    [[nodiscard]] SceneObject* FirstCopyOf(const std::string& name) {
        for (EffectMarker* m : GetScene().FindObjectsOfType<EffectMarker>())
            if (m->Object().Name() == name) return &m->Object();
        return nullptr;
    }

    /// A box of `size` centred at `at` on `layer`, damageable when asked.
    SceneObject& Box(const char* name, Vec2 at, Vec2 size, const char* layer, bool damageable) {
        SceneObject& o = GetScene().CreateObject(name);
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        o.AddComponent<platform::BoxCollider>().SetSize(size);
        if (damageable) o.AddComponent<DamageProbe>();
        return o;
    }
    // Works only on objects made with a DamageProbe; there is no check for a missing one.
    static DamageProbe& Probe(SceneObject& o) { return *o.GetComponent<DamageProbe>(); }

    /// A dart template: a small trigger on `layer` sweeping `sweeps`.
    TemplateRef Dart(const char* layer, platform::LayerMask sweeps,
                     std::function<void(SimpleProjectile&)> tune = {}) {
        // The layer name is resolved here, and the lambda carries the index and the mask along by
        // value for every later copy.
        const int layerIndex = Layer(layer);
        return std::make_shared<platform::Template>("Dart", [=](SceneObject& root) {
            root.SetLayer(layerIndex);
            auto& box = root.AddComponent<platform::BoxCollider>();
            box.size = {0.5f, 0.1f};
            box.isTrigger = true;
            auto& dart = root.AddComponent<SimpleProjectile>();
            dart.LayerCollision = sweeps;
            dart.soundHitEnemy = platform::MakeAudioClip("hit", 0.1f);
            dart.soundHitNothing = platform::MakeAudioClip("miss", 0.1f);
            // Tuning runs last, so a test can override any of the values set above.
            if (tune) tune(dart);
        });
    }
    /// Takes a dart from the pool inactive, places and initialises it, then lets it fly.
    SimpleProjectile& Fire(const TemplateRef& dart, Vec2 at, Vec2 direction, SceneObject* owner,
                           float speed = 0.0f, int damage = -1, bool power = false, bool radar = false) {
        // The final false keeps the copy inactive, so it does not fly with the owner, direction or
        // speed of an earlier shot before Initialize has replaced them.
        SceneObject* copy = platform::EffectPool::Of(GetScene()).Take(dart, {at.x, at.y, 0.0f}, {}, false);
        auto& shot = *copy->GetComponent<SimpleProjectile>();
        // Initialize takes damage before speed, the reverse of Fire. Speed 0 means the template's
        // speed and damage -1 means the damage the copy already has, so Fire's defaults keep a new
        // copy's tuning.
        shot.Initialize(owner, direction, {}, power, radar, damage, speed);
        copy->SetActive(true);
        return shot;
    }
    /// A blast template whose grenade damages the "Enemies" layer.
    TemplateRef Blast(int damage = 100, float radius = 1.0f) {
        // The mask is worked out now, since the lambda is static in what it captures and may run
        // long after this call.
        const platform::LayerMask enemies = Mask({"Enemies"});
        return std::make_shared<platform::Template>("Blast", [=](SceneObject& root) {
            auto& g = root.AddComponent<Grenade>();
            g.collisionLayer = enemies;
            g.makeDamage = damage;
            g.radius = radius;
        });
    }
    SceneObject& Hero() { return Manager().Player()->Object(); }
};

// --- Sweeps -----------------------------------------------------------------------------------

TEST_F(Projectiles, FastDartFindsAThinTargetBetweenTwoFrames) {
    SceneObject& target = Box("Target", {1.0f, 0.0f}, {0.05f, 1.0f}, "Enemies", true);
    // 3 units per frame: the target lies wholly between two frame positions.
    SimpleProjectile& dart =
        Fire(Dart("Player", Mask({"Enemies"})), {0.0f, 0.0f}, {1, 0}, &Hero(), 180.0f, 30);
    // The target spans x = 0.975 to 1.025 while the dart's frame positions are 0, 3 and 6, so only
    // a sweep along the path can find it.
    Step(3);
    ASSERT_EQ(Probe(target).hits.size(), 1u);
    EXPECT_EQ(Probe(target).hits[0].damage, 30);
    EXPECT_EQ(Probe(target).hits[0].instigator, &Hero());
    EXPECT_NEAR(Probe(target).hits[0].point.x, 0.975f, 1e-3f) << "on the target's near face";
    // An ended dart is switched off rather than destroyed, which leaves the copy available to the
    // pool and this reference usable.
    EXPECT_FALSE(dart.Object().ActiveSelf());
    EXPECT_EQ(Audio().OneShotCount("hit"), 1);
}

TEST_F(Projectiles, OneSweepThroughAnEnemyAndAWallHurtsOnceEndsOnceAndStillSoundsTheWall) {
    // The enemy covers 0.9 to 1.1 and the wall 1.5 to 1.7. At 150 units per second a tick sweeps
    // 2.5 units, so both fall into the same sweep.
    SceneObject& enemy = Box("Enemy", {1.0f, 0.0f}, {0.2f, 1.0f}, "Enemies", true);
    Box("Wall", {1.6f, 0.0f}, {0.2f, 3.0f}, "Ground", false);
    const TemplateRef destroyFX = Effect("Puff");
    SimpleProjectile& dart = Fire(Dart("Player", Mask({"Enemies", "Ground"}),
                                       [&](SimpleProjectile& d) { d.DestroyEffect = destroyFX; }),
                                  {0.0f, 0.0f}, {1, 0}, &Hero(), 150.0f);
    Step(2);
    EXPECT_EQ(Probe(enemy).hits.size(), 1u);
    EXPECT_EQ(Audio().OneShotCount("hit"), 1);
    // The wall is still handled after the enemy has ended the dart: it adds its own sound but no
    // second ending.
    EXPECT_EQ(Audio().OneShotCount("miss"), 1);
    EXPECT_EQ(CopiesOf("Puff"), 1) << "ended once";
    EXPECT_FALSE(dart.Object().ActiveSelf());
}

TEST_F(Projectiles, ProjectilesOfOneShooterPassEachOtherAndOthersAreObstacles) {
    SceneObject& enemyShooter = GetScene().CreateObject("Archer");
    // The mask includes the darts' own layer, so two hero darts do find each other; only their
    // common owner lets them pass.
    const TemplateRef heroDart = Dart("Player", Mask({"Enemies", "Player"}));
    const TemplateRef bullet = Dart("Enemies", Mask({"Player"}));

    SimpleProjectile& a = Fire(heroDart, {0.0f, 0.0f}, {1, 0}, &Hero(), 10.0f);
    SimpleProjectile& b = Fire(heroDart, {1.0f, 0.0f}, {-1, 0}, &Hero(), 10.0f);
    // Ten ticks at 10 units per second are about 1.67 units each way, more than the gap of 1, so
    // the two darts have crossed.
    Step(10);
    EXPECT_TRUE(a.Object().ActiveSelf());
    EXPECT_TRUE(b.Object().ActiveSelf());

    // Fired 3 units higher, so the first pair, still in flight, cannot interfere.
    SimpleProjectile& mine = Fire(heroDart, {0.0f, 3.0f}, {1, 0}, &Hero(), 10.0f);
    SimpleProjectile& theirs = Fire(bullet, {1.0f, 3.0f}, {-1, 0}, &enemyShooter, 10.0f);
    Step(10);
    // The dart sweeps first and meets the bullet as an obstacle; by the bullet's own sweep the
    // dart has left the world.
    EXPECT_FALSE(mine.Object().ActiveSelf());
    EXPECT_TRUE(theirs.Object().ActiveSelf());
    EXPECT_FALSE(theirs.isDestroy);
    EXPECT_EQ(Audio().OneShotCount("hit"), 0) << "neither was damaged";
    EXPECT_EQ(Audio().OneShotCount("miss"), 1);
}

TEST_F(Projectiles, InitializeKeepsOrRestoresTheTemplateSpeedAndDamage) {
    const TemplateRef dart = Dart("Player", Mask({"Enemies"}), [](SimpleProjectile& d) {
        d.Speed = 8.0f;
        d.Damage = 40;
    });
    SimpleProjectile& first = Fire(dart, {0, 0}, {1, 0}, &Hero(), 20.0f, 5);
    EXPECT_EQ(first.Speed, 20.0f);
    EXPECT_EQ(first.Damage, 5);
    first.DestroyProjectile();
    // The ended copy gets a tick before the next shot asks the pool for one.
    Step();
    SimpleProjectile& again = Fire(dart, {0, 0}, {1, 0}, &Hero(), 0.0f, -1);
    ASSERT_EQ(&again, &first) << "the pool hands the same copy back";
    // Back to the template's 8, not the 20 of the previous shot. Damage behaves differently: it
    // stays at the previous 5 and does not return to 40.
    EXPECT_EQ(again.Speed, 8.0f);
    EXPECT_EQ(again.Damage, 5) << "-1 keeps the damage the copy has";
}

TEST_F(Projectiles, LeftwardDartsFlyLeftAndAReusedDartSweepsFromItsNewMuzzle) {
    SceneObject& between = Box("Between", {-5.0f, 0.0f}, {0.2f, 1.0f}, "Enemies", true);
    const TemplateRef dart = Dart("Player", Mask({"Enemies"}));
    SimpleProjectile& shot = Fire(dart, {0.0f, 0.0f}, {-1, 0}, &Hero(), 6.0f);
    Step(10);
    // Ten ticks at 6 units per second are 1 unit; the bound leaves one tick's travel of slack.
    EXPECT_LT(shot.GetTransform().Position().x, -0.9f);
    shot.DestroyProjectile();
    Step();
    // From -1 to -10: a sweep from the old end would cross the target at -5.
    Fire(dart, {-10.0f, 0.0f}, {-1, 0}, &Hero(), 6.0f);
    Step(2);
    EXPECT_TRUE(Probe(between).hits.empty());
}

// --- Endings ----------------------------------------------------------------------------------

TEST_F(Projectiles, DartThatHitsNothingEndsAfterItsLifeAndPowerDartsExplodeHowEverTheyEnd) {
    // Stands 10 units above the flight line, out of reach of the dart itself but well inside the
    // blast radius of 20, so a hit here can only come from the blast.
    SceneObject& bystander = Box("Bystander", {0.0f, 5.0f}, {0.5f, 0.5f}, "Enemies", true);
    const TemplateRef puff = Effect("Puff");
    const TemplateRef blast = Blast(77, 20.0f);
    const TemplateRef dart = Dart("Player", Mask({"Enemies"}), [&](SimpleProjectile& d) {
        d.DestroyEffect = puff;
        d.newBulletEffect = blast;
    });
    SimpleProjectile& plain = Fire(dart, {0.0f, -5.0f}, {1, 0}, &Hero(), 1.0f);
    // 1.9 and then 2.05 seconds bracket the untuned life of two seconds.
    StepSeconds(1.9f);
    EXPECT_TRUE(plain.Object().ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_FALSE(plain.Object().ActiveSelf());
    EXPECT_EQ(CopiesOf("Puff"), 1);
    // The template has a blast set, yet an ordinary shot leaves it unused; only the power flag
    // brings it out.
    EXPECT_TRUE(Probe(bystander).hits.empty());

    // Same template, path and life as before; the power argument is the only difference.
    SimpleProjectile& power = Fire(dart, {0.0f, -5.0f}, {1, 0}, &Hero(), 1.0f, -1, true);
    StepSeconds(2.05f);
    EXPECT_FALSE(power.Object().ActiveSelf());
    ASSERT_EQ(Probe(bystander).hits.size(), 1u) << "the life ran out and the blast went off at once";
    EXPECT_EQ(Probe(bystander).hits[0].damage, 77);
}

TEST_F(Projectiles, HomingTakesTheFirstColliderInItsCircleAndSkipsTheCheckWhenThatIsNoTarget) {
    // The search circle (radius 3) is centred 3 units ahead of the seeker; "near" sits on that
    // centre and "far" 2 units off it, so the near one is what the search finds first.
    SceneObject& archer = GetScene().CreateObject("Archer");
    const struct {
        const char* label;
        const char* nearLayer;
        SceneObject* nearShooter;  // the near thing is a dart of this shooter; null: a box
        // Both flags false means the seeker must end up with no target, even though "far" is a
        // valid one.
        bool homesOnNear;
        bool homesOnFar;
    } cases[] = {
        {"an enemy in front is the target", "Enemies", nullptr, true, false},
        {"a plank in front means no target this check", "Platform", nullptr, false, false},
        {"an own dart in front means no target this check", "Player", &Hero(), false, false},
        {"another shooter's dart is a target like any other", "Enemies", &archer, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The mask covers every layer used for the near object, so each of them is found by the
        // search and then accepted or refused.
        const TemplateRef dart = Dart("Player", Mask({"Enemies", "Platform", "Player"}),
                                      [](SimpleProjectile& d) { d.timeToLive = 10.0f; });
        SceneObject* nearObject = nullptr;
        if (c.nearShooter) {
            // At 0.001 units per second this dart stays where it is put, and with an empty mask it
            // hits nothing. Its life outlasts the 0.35 seconds of the case.
            SimpleProjectile& still =
                Fire(Dart(c.nearLayer, Mask({})), {3.0f, 20.0f}, {1, 0}, c.nearShooter, 0.001f);
            nearObject = &still.Object();
        } else {
            // The test on the first letter gives a probe to boxes on "Enemies" only, so the plank
            // cannot be damaged.
            nearObject = &Box("Near", {3.0f, 20.0f}, {0.5f, 0.5f}, c.nearLayer, c.nearLayer[0] == 'E');
        }
        SceneObject& far = Box("Far", {3.0f, 22.0f}, {0.5f, 0.5f}, "Enemies", true);
        // The seeker barely moves either, which keeps the centre of its search circle on the near
        // object at x = 3.
        SimpleProjectile& seeker = Fire(dart, {0.0f, 20.0f}, {1, 0}, &Hero(), 0.001f, -1, false, true);
        StepSeconds(0.35f);
        // Without this check a radar that had not yet switched on would pass the cases that expect
        // no target.
        ASSERT_TRUE(seeker.isUseRadar);
        EXPECT_EQ(seeker.isDetect, c.homesOnNear || c.homesOnFar);
        EXPECT_EQ(seeker.target.Get() == nearObject, c.homesOnNear);
        EXPECT_EQ(seeker.target.Get() == &far, c.homesOnFar) << "nothing looks past the first collider";
        // Seeker, near and far objects are cleared and a tick is run, so that the next case's
        // search does not meet leftovers at the same spot.
        seeker.Object().SetActive(false);
        GetScene().Destroy(*nearObject);
        GetScene().Destroy(far);
        Step();
    }
}

TEST_F(Projectiles, HomingStartsOnceNothingHidesTheTargetAndEndsWhenItsTargetIsGone) {
    SceneObject& plank = Box("Plank", {2.0f, 0.0f}, {1.0f, 0.2f}, "Platform", false);
    const TemplateRef puff = Effect("Puff");
    const TemplateRef dart = Dart("Player", Mask({"Enemies", "Platform"}), [&](SimpleProjectile& d) {
        d.DestroyEffect = puff;
        d.timeToLive = 10.0f;
    });
    SimpleProjectile& seeker = Fire(dart, {0.0f, 0.0f}, {1, 0}, &Hero(), 2.0f, -1, false, true);
    // Half a second at 2 units per second brings the seeker to about x = 1, short of the plank's
    // face at 1.5. The mask includes "Platform", so a much longer wait would let it run into the
    // plank.
    StepSeconds(0.5f);
    EXPECT_TRUE(seeker.isUseRadar);
    EXPECT_FALSE(seeker.isDetect) << "the plank is on the \"Platform\" layer";

    // With the search centred near x = 4, the plank's edge is about 1.5 away and the enemy's about
    // 2.75, both inside the radius of 3.
    SceneObject& enemy = Box("Enemy", {4.0f, 3.0f}, {0.5f, 0.5f}, "Enemies", true);
    Step(2);
    EXPECT_FALSE(seeker.isDetect) << "the plank is nearer the middle of the search and hides the enemy";
    GetScene().Destroy(plank);
    Step(2);
    ASSERT_TRUE(seeker.isDetect);
    EXPECT_EQ(seeker.target.Get(), &enemy);
    // Taken once homing has begun; flying straight on would also shorten the distance at first, so
    // the target check above is what proves the homing.
    const float before =
        (enemy.GetTransform().Position().xy() - seeker.GetTransform().Position().xy()).Length();
    Step(10);
    EXPECT_LT((enemy.GetTransform().Position().xy() - seeker.GetTransform().Position().xy()).Length(),
              before);

    // A seeker whose target disappears does not fly on: it ends within the next tick and leaves
    // its effect, long before its 10 seconds are up.
    GetScene().Destroy(enemy);
    Step();
    EXPECT_FALSE(seeker.Object().ActiveSelf());
    EXPECT_EQ(CopiesOf("Puff"), 1);
}

TEST_F(Projectiles, ShotDownDartsScoreOnlyForTheHerosProjectiles) {
    const TemplateRef bullet =
        Dart("Enemies", Mask({"Player"}), [](SimpleProjectile& d) { d.pointToGivePlayer = 5; });
    // These two darts serve only as instigators. Their empty masks keep them from hitting
    // anything.
    SimpleProjectile& heroDart = Fire(Dart("Player", Mask({})), {0, 5}, {1, 0}, &Hero(), 1.0f);
    SceneObject& archer = GetScene().CreateObject("Archer");
    SimpleProjectile& enemyDart = Fire(Dart("Player", Mask({})), {0, 6}, {1, 0}, &archer, 1.0f);

    const struct {
        const char* what;
        // Points depend on the instigator being a projectile owned by the hero. The hero object
        // itself scores nothing, and null has to be accepted.
        SceneObject* instigator;
        int points;
    } cases[] = {{"hero's dart", &heroDart.Object(), 5},
                 {"archer's dart", &enemyDart.Object(), 0},
                 {"the hero's sword", &Hero(), 0},
                 {"nobody", nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Manager().Point = 0;
        SimpleProjectile& target = Fire(bullet, {3, 0}, {-1, 0}, &archer, 1.0f);
        // No tick follows, so both the score and the switching off must happen inside the call.
        // One point of damage is enough to end a dart.
        target.TakeDamage(1, {}, c.instigator, {});
        EXPECT_EQ(Manager().Point, c.points);
        EXPECT_FALSE(target.Object().ActiveSelf());
    }
}

// --- Arrows -----------------------------------------------------------------------------------

class Arrows : public Projectiles {
protected:
    // Builds an arrow template and launches one copy at the given velocity. The template adds a
    // body but no collider, so the arrow finds what it hits by sweeping the two layers.
    ArrowProjectile& Shoot(Vec2 at, Vec2 velocity, TemplateRef blast) {
        const platform::LayerMask sweeps = Mask({"Enemies", "Ground"});
        auto arrow = std::make_shared<platform::Template>("Arrow", [=](SceneObject& root) {
            root.AddComponent<platform::Rigidbody>();
            auto& a = root.AddComponent<ArrowProjectile>();
            a.LayerCollision = sweeps;
            a._grenade = blast;
            a.soundHitNothing = platform::MakeAudioClip("thud", 0.1f);
            // The same damage and radius that the tests pass to Blast, so a blast of 60 is
            // expected whichever of the two is applied.
            a.explosionDamage = 60;
            a.explosionRadius = 1.5f;
        });
        SceneObject* copy = GetScene().Instantiate(*arrow, {at.x, at.y, 0.0f});
        auto& shot = *copy->GetComponent<ArrowProjectile>();
        // Initialize sets owner and direction as for a dart, with speed 0; the launch velocity is
        // then handed over through Init.
        shot.Initialize(&Hero(), velocity.Normalized(), {}, false, false, -1, 0.0f);
        shot.Init(velocity, 0.0f);
        return shot;
    }
};

TEST_F(Arrows, ArrowThatHitsAWallFreezesThereSticksAndExplodesThreeSecondsLater) {
    SceneObject& wall = Box("Wall", {3.0f, 0.0f}, {1.0f, 6.0f}, "Ground", false);
    // Sits above the flight line at y = 0 and about 1.1 units from the point of impact, so the
    // arrow passes it while the blast of radius 1.5 reaches it.
    SceneObject& nearby = Box("Nearby", {2.0f, 1.0f}, {0.4f, 0.4f}, "Enemies", true);
    ArrowProjectile& arrow = Shoot({0.0f, 0.0f}, {12.0f, 0.0f}, Blast(60, 1.5f));
    platform::Rigidbody& body = *arrow.GetComponent<platform::Rigidbody>();

    int ticks = 0;
    // Becoming kinematic is the sign that the arrow has stuck. The face at 2.5 is about 13 ticks
    // away at 0.2 units per tick, and the cap of 60 stops the loop if it is missed.
    while (!body.IsKinematic() && ticks++ < 60)
        Step();
    ASSERT_TRUE(body.IsKinematic()) << "the sweep found the wall";
    const Vec3 stuck = arrow.GetTransform().Position();
    EXPECT_GE(stuck.x, 2.5f - 1e-3f) << "at or past the wall's face";
    // The arrow becomes a child of what it hit, so it stays attached to the wall.
    EXPECT_EQ(arrow.Object().Parent(), &wall);
    EXPECT_EQ(body.Velocity(), Vec2{});

    // Waits of 2.5 and then 0.6 seconds bracket the delay of three seconds: nothing has gone off
    // at the first check, everything at the second.
    StepSeconds(2.5f);
    EXPECT_EQ(arrow.GetTransform().Position(), stuck);
    EXPECT_EQ(Audio().OneShotCount("thud"), 1) << "sitting in the wall is not a new hit";
    EXPECT_TRUE(Probe(nearby).hits.empty());
    EXPECT_TRUE(arrow.Object().ActiveSelf());

    StepSeconds(0.6f);
    ASSERT_EQ(Probe(nearby).hits.size(), 1u) << "blast of explosionDamage in explosionRadius";
    EXPECT_EQ(Probe(nearby).hits[0].damage, 60);
    EXPECT_FALSE(arrow.Object().ActiveSelf());
}

TEST_F(Arrows, ArrowThatHitsSomethingDamageableKillsItAndExplodesAtOnce) {
    SceneObject& target = Box("Target", {2.0f, 0.0f}, {0.5f, 1.0f}, "Enemies", true);
    ArrowProjectile& arrow = Shoot({0.0f, 0.0f}, {12.0f, 0.0f}, Blast(60, 1.5f));
    // 0.3 seconds is 3.6 units of flight, enough to reach the face at 1.75 but far too short for
    // the three-second delay of a wall hit.
    StepSeconds(0.3f);
    ASSERT_GE(Probe(target).hits.size(), 1u);
    // The largest int is used as damage so that the hit kills whatever health the target has; it
    // also sets this hit apart from the blast's 60.
    EXPECT_EQ(Probe(target).hits[0].damage, std::numeric_limits<int>::max());
    EXPECT_EQ(Probe(target).hits[0].instigator, &Hero());
    ASSERT_EQ(Probe(target).hits.size(), 2u) << "the arrow's hit, then its blast";
    EXPECT_EQ(Probe(target).hits[1].damage, 60);
    EXPECT_FALSE(arrow.Object().ActiveSelf());
}

TEST_F(Arrows, OneSweepHurtsEverythingItCrossesButTheArrowEndsOnce) {
    // 12 units/s against targets 0.3 apart: the second tick's sweep crosses several at once.
    const struct {
        const char* label;
        std::vector<std::pair<float, bool>> boxes;  // x, damageable
        // A kill counts wherever it comes in the sweep: an enemy behind a wall still dies, and the
        // arrow then explodes at once instead of sticking.
        int killed;
        float endsAfter;  // seconds until the blast: 0 for a kill, 3 for a wall
    } cases[] = {
        {"two enemies in one sweep both die", {{0.30f, true}, {0.35f, true}}, 2, 0.0f},
        {"an enemy before a wall", {{0.30f, true}, {0.35f, false}}, 1, 0.0f},
        {"a wall before an enemy", {{0.30f, false}, {0.35f, true}}, 1, 0.0f},
        {"a lone wall", {{0.30f, false}}, 0, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<SceneObject*> boxes;
        // Boxes 0.02 wide cover 0.29 to 0.31 and 0.34 to 0.36, both inside the second tick's sweep
        // from 0.2 to 0.4.
        for (const auto& [x, damageable] : c.boxes)
            boxes.push_back(
                &Box("Box", {x, 40.0f}, {0.02f, 2.0f}, damageable ? "Enemies" : "Ground", damageable));
        // Its lower edge at 41.1 is clear of the path at y = 40 but within the blast radius, so
        // the number of its hits is the number of blasts.
        SceneObject& bystander = Box("Bystander", {0.3f, 41.2f}, {0.2f, 0.2f}, "Enemies", true);
        ArrowProjectile& arrow = Shoot({0.0f, 40.0f}, {12.0f, 0.0f}, Blast(60, 1.5f));
        Step(3);
        int killed = 0;
        for (SceneObject* b : boxes) {
            // Walls have no probe and are skipped. Only a first hit with the largest int counts as
            // a kill, which excludes a target hurt by the blast alone.
            if (const DamageProbe* probe = b->GetComponent<DamageProbe>()) {
                killed += !probe->hits.empty() && probe->hits[0].damage == std::numeric_limits<int>::max();
            }
        }
        EXPECT_EQ(killed, c.killed);
        StepSeconds(c.endsAfter + 0.2f);
        EXPECT_FALSE(arrow.Object().ActiveSelf());
        EXPECT_EQ(Probe(bystander).hits.size(), 1u) << "one blast, however many contacts";
        // Longer than the three-second delay, so a wall timer left running beside an immediate
        // explosion would show up as a second hit.
        StepSeconds(3.5f);
        EXPECT_EQ(Probe(bystander).hits.size(), 1u) << "and no second blast later";
        for (SceneObject* b : boxes)
            GetScene().Destroy(*b);
        GetScene().Destroy(bystander);
        Step();
    }
}

// --- Grenades ---------------------------------------------------------------------------------

TEST_F(Projectiles, BlastDamagesEachColliderInItsRadiusOnce) {
    SceneObject& a = Box("A", {1.0f, 0.0f}, {0.5f, 0.5f}, "Enemies", true);
    SceneObject& b = Box("B", {-1.5f, 1.0f}, {0.5f, 0.5f}, "Enemies", true);
    SceneObject& far = Box("Far", {5.0f, 0.0f}, {0.5f, 0.5f}, "Enemies", true);
    // Well inside the radius but on a layer the grenade's mask leaves out.
    SceneObject& otherLayer = Box("Friend", {0.5f, 0.0f}, {0.5f, 0.5f}, "Player", true);
    SceneObject& twoColliders = Box("Big", {0.0f, -1.5f}, {0.5f, 0.5f}, "Enemies", true);
    // A second collider on the same object, also within the radius; damage is dealt per collider,
    // so this object is hit twice.
    twoColliders.AddComponent<platform::CircleCollider>().SetOffset({0.4f, 0.0f});

    SceneObject* copy = GetScene().Instantiate(*Blast(100, 2.0f), {0.0f, 0.0f, 0.0f});
    // Turns false once the object is destroyed. The plain pointer is used after that only as an
    // address to compare with the instigator.
    const platform::Ref<SceneObject> alive(copy);
    Grenade& grenade = *copy->GetComponent<Grenade>();
    grenade.DoExplosion();
    grenade.DoExplosion();  // an arrow's blast and a fuse in one tick
    Step(30);
    EXPECT_EQ(Probe(a).hits.size(), 1u);
    EXPECT_EQ(Probe(b).hits.size(), 1u);
    EXPECT_EQ(Probe(a).hits[0].damage, 100);
    EXPECT_EQ(Probe(a).hits[0].instigator, copy);
    // The hit reports the origin, where the grenade stands, and not a spot on A's box, which
    // begins at x = 0.75.
    EXPECT_EQ(Probe(a).hits[0].point, Vec3{});
    EXPECT_TRUE(Probe(far).hits.empty());
    EXPECT_TRUE(Probe(otherLayer).hits.empty());
    EXPECT_EQ(Probe(twoColliders).hits.size(), 2u) << "once per collider";
    EXPECT_FALSE(alive);
}

TEST_F(Projectiles, LandingGrenadeSpeedsUpAndExplodesHalfASecondAfterItsFirstCollision) {
    // The floor's top is at y = 0, so a bomb of radius 0.2 dropped from y = 1 touches down with
    // its centre near 0.2.
    Box("Floor", {0.0f, -0.5f}, {20.0f, 1.0f}, "Ground", false);
    SceneObject& nearby = Box("Nearby", {1.0f, 0.5f}, {0.5f, 0.5f}, "Enemies", true);
    SceneObject& bomb = GetScene().CreateObject("Bomb");
    bomb.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    bomb.AddComponent<platform::CircleCollider>().SetRadius(0.2f);
    bomb.AddComponent<platform::Rigidbody>();
    auto& anim = bomb.AddComponent<platform::AnimatorComponent>();
    Grenade& grenade = bomb.AddComponent<Grenade>();
    grenade.collisionLayer = Mask({"Enemies"});
    grenade.radius = 2.0f;
    platform::Ref<SceneObject> alive(&bomb);

    int ticks = 0;
    // The flag turns true on the first collision; the cap of 120 ticks ends the wait if the bomb
    // does not land.
    while (!grenade.isBlowingUp && ticks++ < 120)
        Step();
    ASSERT_TRUE(grenade.isBlowingUp);
    const double lit = engine.GetClock().Time();
    float speed = anim.Speed();
    // The tick count runs on from the first loop, so fall and fuse together are limited to 240
    // ticks.
    while (alive && ticks++ < 240) {
        Step();
        // The tick may have destroyed the bomb and its animator with it, so the reference is read
        // only after asking again.
        if (alive) {
            EXPECT_GE(anim.Speed(), speed);
            speed = anim.Speed();
        }
    }
    ASSERT_FALSE(alive);
    // Half a second, give or take one and a half ticks, because landing and explosion are only
    // seen at tick ends.
    EXPECT_NEAR(engine.GetClock().Time() - lit, 0.5, 1.5 / 60.0);
    EXPECT_GT(speed, 1.5f);
    EXPECT_LT(speed, 3.0f);
    EXPECT_EQ(Probe(nearby).hits.size(), 1u);
}

TEST_F(Projectiles, BlastEffectsSitOnTheFloorWithin100Units) {
    Box("Floor", {0.0f, -0.5f}, {20.0f, 1.0f}, "Ground", false);
    const struct {
        float height;
        float effectY;
    } cases[] = {{5.0f, 0.0f}, {150.0f, 150.0f}};
    // From height 5 the effect drops to the floor's top at y = 0. From 150 the floor is out of
    // range and the effect stays at the blast's own height.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const TemplateRef smoke = Effect("Smoke");
        auto blast = std::make_shared<platform::Template>("Blast", [=](SceneObject& root) {
            // The null entry makes the explosion deal with an empty slot in the list as well.
            root.AddComponent<Grenade>().DestroyFX = {smoke, nullptr};
        });
        SceneObject* copy = GetScene().Instantiate(*blast, {2.0f, c.height, 0.0f});
        // With a delay of 0 the blast happens inside this call, as the effect is looked up without
        // a tick in between.
        copy->GetComponent<Grenade>()->Init(0.0f, 10, 1.0f, true);
        SceneObject* effect = FirstCopyOf("Smoke");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetTransform().Position(), (Vec3{2.0f, c.effectY, 0.0f}));
        // Removed so that FirstCopyOf finds the next case's own effect and not this one.
        GetScene().Destroy(*effect);
        Step();
    }
}

// --- Pathed hazards ---------------------------------------------------------------------------

class Pathed : public Projectiles {
protected:
    TemplateRef puff = Effect("Puff");
    // The builder reads puff through the fixture when a saw is made, so a change to puff would
    // affect later saws.
    TemplateRef saw = std::make_shared<platform::Template>("Saw", [this](SceneObject& root) {
        root.SetName("Saw");
        root.AddComponent<PathedProjectile>().DestroyEffect = puff;
    });

    // Returns before any tick has run, so a test can still change the spawner ahead of its first
    // frame. It is set to send one saw per second at 2 units per second.
    PathedProjectileSpawner& Spawner(Vec2 from, Vec2 to) {
        SceneObject& destination = GetScene().CreateObject("Destination");
        destination.GetTransform().SetPosition({to.x, to.y, 0.0f});
        SceneObject& o = GetScene().CreateObject("Spawner");
        o.GetTransform().SetPosition({from.x, from.y, 0.0f});
        auto& spawner = o.AddComponent<PathedProjectileSpawner>();
        spawner.Destination = &destination;
        spawner.Projectile = saw;
        spawner.speed = 2.0f;
        spawner.fireRate = 1.0f;
        return spawner;
    }
    [[nodiscard]] std::vector<PathedProjectile*> Saws() {
        return GetScene().FindObjectsOfType<PathedProjectile>();
    }
};

TEST_F(Pathed, PathedProjectileReachesItsDestinationAndIsRemoved) {
    SceneObject& destination = GetScene().CreateObject("Destination");
    destination.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    SceneObject* copy = GetScene().Instantiate(*saw, {0.0f, 1.0f, 0.0f});
    copy->GetComponent<PathedProjectile>()->Initalize(&destination, 2.0f);
    platform::Ref<SceneObject> alive(copy);

    // 1.4 seconds at 2 units per second is 2.8 units. The end comes within 0.1 of the destination,
    // at about 2.9 after 1.45 seconds, which is why the effect is expected there and not at 3.
    StepSeconds(1.4f);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(copy->GetTransform().Position().x, 2.8f, 0.05f);
    EXPECT_EQ(CopiesOf("Puff"), 0);
    StepSeconds(0.1f);  // within 0.1 of the destination
    EXPECT_FALSE(alive);
    ASSERT_EQ(CopiesOf("Puff"), 1);
    EXPECT_NEAR(FirstCopyOf("Puff")->GetTransform().Position().x, 2.9f, 0.05f);
}

TEST_F(Pathed, TheEndEffectComesFromTheEffectPool) {
    SceneObject& destination = GetScene().CreateObject("Destination");
    destination.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    SceneObject* effect = nullptr;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SceneObject* copy = GetScene().Instantiate(*saw, {0.0f, 0.0f, 0.0f});
        copy->GetComponent<PathedProjectile>()->Initalize(&destination, 4.0f);
        // The unit of distance takes a quarter of a second at speed 4, so each saw has arrived and
        // ended by now.
        StepSeconds(0.5f);
        ASSERT_EQ(CopiesOf("Puff"), 1);
        // The first round has no earlier effect to compare with.
        if (i > 0) {
            EXPECT_EQ(FirstCopyOf("Puff"), effect) << "the parked copy is used again";
        }
        effect = FirstCopyOf("Puff");
        EXPECT_NEAR(effect->GetTransform().Position().x, 1.0f, 0.1f);
        effect->SetActive(false);  // what its self-removal does when it is over
    }
    // Three endings used one copy, so the pool made no new one while a parked copy was free.
    EXPECT_EQ(platform::EffectPool::Of(GetScene()).CopyCount(puff), 1);
}

TEST_F(Pathed, SpawnerFiresEveryRateOnlyWhilePlayingAndNotWhilePaused) {
    // The destination is 100 units off, so no saw arrives and drops out of the count during the
    // test.
    Spawner({0.0f, 0.0f}, {100.0f, 0.0f});
    StepSeconds(1.5f);
    EXPECT_TRUE(Saws().empty()) << "the run has not started";

    Manager().State = GameState::Playing;
    StepSeconds(0.05f);
    EXPECT_EQ(Saws().size(), 1u) << "a second has passed since its first frame";
    // 0.95 seconds into play the next shot is not yet due; the following 0.15 seconds carry the
    // time past the one-second rate.
    StepSeconds(0.9f);
    EXPECT_EQ(Saws().size(), 1u);
    StepSeconds(0.15f);
    EXPECT_EQ(Saws().size(), 2u);

    // Ticks go on at time scale 0 but game time stands still, so the rate makes no progress.
    engine.GetClock().SetTimeScale(0.0f);
    StepSeconds(3.0f);
    EXPECT_EQ(Saws().size(), 2u);
    engine.GetClock().SetTimeScale(1.0f);
    // One more second gives one more saw: the three paused seconds do not build up shots to be
    // made good.
    StepSeconds(1.0f);
    EXPECT_EQ(Saws().size(), 3u);
}

TEST_F(Pathed, AttacksRemoveOnlyKillableHazardsAndScoreForTheHerosProjectiles) {
    const TemplateRef heroDart = Dart("Player", Mask({}));
    // Needed only as an instigator owned by the hero; it flies 5 units above the hazards and
    // sweeps nothing.
    SimpleProjectile& dart = Fire(heroDart, {0, 5}, {1, 0}, &Hero(), 1.0f);
    SceneObject& destination = GetScene().CreateObject("Destination");
    destination.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    const struct {
        bool canBeKill;
        SceneObject* instigator;
        bool removed;
        int points;
    } cases[] = {
        {false, &dart.Object(), false, 0}, {true, &dart.Object(), true, 7}, {true, &Hero(), true, 0}};
    for (const auto& c : cases) {
        Manager().Point = 0;
        SceneObject* copy = GetScene().Instantiate(*saw, {0.0f, 0.0f, 0.0f});
        auto& hazard = *copy->GetComponent<PathedProjectile>();
        hazard.Initalize(&destination, 1.0f);
        hazard.canBeKill = c.canBeKill;
        hazard.pointToGivePlayer = 7;
        hazard.TakeDamage(1, {}, c.instigator, {});
        // The killable hazard must score 7 and not 14, so a hit on an already removed hazard has
        // to be ignored.
        hazard.TakeDamage(1, {}, c.instigator, {});  // a second hit in the same tick
        // Read before the next tick, as the test relies on a destroyed object still being there to
        // ask until then.
        EXPECT_EQ(copy->IsDestroyed(), c.removed);
        EXPECT_EQ(Manager().Point, c.points);
        // A hazard that cannot be killed outlives its case and is removed by hand.
        if (!c.removed) GetScene().Destroy(*copy);
        Step();
    }
}

TEST_F(Pathed, SpawnerWithoutADestinationSaysSoAndSendsNothing) {
    PathedProjectileSpawner& spawner = Spawner({0.0f, 0.0f}, {1.0f, 0.0f});
    // Cleared before the spawner's first tick, so it starts up without a destination.
    spawner.Destination = nullptr;
    Manager().State = GameState::Playing;
    // At one shot per second this is time for several saws, so an empty result shows that none was
    // sent.
    StepSeconds(3.0f);
    EXPECT_TRUE(Saws().empty());
    EXPECT_TRUE(Logged().Contains("PathedProjectileSpawner \"Spawner\": no Destination set"));
}

}  // namespace
