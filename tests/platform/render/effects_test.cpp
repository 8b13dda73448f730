/*
 * Checks two effects that age with game time: particles thrown out by an emitter, and the fading
 * copies a trail leaves behind a sprite. Both are driven by stepping the engine and then read in
 * two ways, through their own lists of particles or ghosts and through the render list built for a
 * camera. Time spans are chosen just short of or just past a lifetime or interval, so changing one
 * of those numbers means working out the expected counts again.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_emitter.h"
#include "platform/render/render_list.h"
#include "platform/render/trail_effect.h"
#include "render_test_support.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

class ParticleTest : public EngineFixture {
protected:
    ParticleEmitter& AddEmitter() {
        ParticleEmitter& e = GetScene().CreateObject("fx").AddComponent<ParticleEmitter>();
        // Off by default here, so particles come from explicit Emit calls until a test calls Play.
        e.emitting = false;
        e.lifetime = 0.5f;
        return e;
    }
};

TEST_F(ParticleTest, BurstsLiveTheirLifetimeAndRespectTheCap) {
    ParticleEmitter& e = AddEmitter();
    e.maxParticles = 30;
    e.Emit(20);
    // The cap leaves room for 10 of these 20, and the negative request below adds nothing. The
    // total counts particles really made, hence 30 and not 40.
    e.Emit(20);
    e.Emit(-3);
    EXPECT_EQ(e.ParticleCount(), 30);
    EXPECT_EQ(e.EmittedTotal(), 30);
    StepSeconds(0.4f);
    EXPECT_EQ(e.ParticleCount(), 30);
    // 0.6 s in all, past the lifetime of 0.5 s; the check before it was at 0.4 s.
    StepSeconds(0.2f);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_EQ(e.EmittedTotal(), 30);
}

TEST_F(ParticleTest, ContinuousEmissionFollowsTheRateAndStopsWhenSwitchedOff) {
    ParticleEmitter& e = AddEmitter();
    e.rateOverTime = 30.0f;
    // Longer than the two seconds simulated, so no particle expires and the living count can be
    // compared with the total.
    e.lifetime = 10.0f;
    e.Play();
    Step(60);
    EXPECT_NEAR(static_cast<double>(e.EmittedTotal()), 30.0, 1.0);
    e.Stop();
    const auto total = e.EmittedTotal();
    Step(60);
    EXPECT_EQ(e.EmittedTotal(), total);
    EXPECT_EQ(e.ParticleCount(), total);
    // A plain Stop lets living particles go on; passing true removes them as well.
    e.Stop(true);
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesParticles) {
    ParticleEmitter& e = AddEmitter();
    e.rateOverTime = 60.0f;
    e.Play();
    // Guarantees a first particle to look at, whatever the rate has produced after one tick.
    e.Emit(1);
    Step();
    engine.GetClock().SetTimeScale(0.0f);
    const auto total = e.EmittedTotal();
    const Vec2 where = e.Particles()[0].position;
    // Half a second of ticks, a full particle lifetime: if time leaked through, the particles
    // would move or die and about 30 new ones would appear.
    Step(30);
    EXPECT_EQ(e.EmittedTotal(), total);
    EXPECT_EQ(e.Particles()[0].position, where);
}

TEST_F(ParticleTest, AMirroredEmitterSpraysTheOtherWayAndGravityPulls) {
    ParticleEmitter& right = AddEmitter();
    ParticleEmitter& left = AddEmitter();
    for (ParticleEmitter* e : {&right, &left}) {
        // No spread makes the direction exact, so the velocities can be compared closely. They are
        // read before any step, while gravity has not yet changed them.
        e->spreadDegrees = 0.0f;
        e->directionDegrees = 0.0f;
        e->startSpeed = 3.0f;
        e->gravity = {0.0f, -10.0f};
    }
    left.GetTransform().SetEulerAngles({0, 180, 0});
    right.Emit(1);
    left.Emit(1);
    EXPECT_NEAR(right.Particles()[0].velocity.x, 3.0f, 1e-5f);
    EXPECT_NEAR(left.Particles()[0].velocity.x, -3.0f, 1e-5f);
    Step(2);
    EXPECT_LT(right.Particles()[0].velocity.y, 0.0f);
    EXPECT_GT(right.Particles()[0].position.x, 0.0f);
    EXPECT_LT(left.Particles()[0].position.x, 0.0f);
}

TEST_F(ParticleTest, ParticlesAreDrawnAsFadingPoints) {
    Camera& cam = AddCamera(GetScene());
    ParticleEmitter& e = AddEmitter();
    e.startSpeed = 0.0f;
    e.Emit(3);
    RenderList list = BuildRenderList(GetScene(), cam);
    ASSERT_EQ(list.Count(DrawKind::Point), 3);
    EXPECT_EQ(list.items[0].color.a, 1.0f);
    // Half the lifetime, so alpha has dropped from 1 to about 0.5; one tick is worth about 0.03,
    // within the tolerance.
    StepSeconds(0.25f);
    list = BuildRenderList(GetScene(), cam);
    EXPECT_NEAR(list.items[0].color.a, 0.5f, 0.05f);
}

class TrailTest : public EngineFixture {
protected:
    TrailTest() {
        hero = &AddSprite(GetScene(), "hero", {0, 0, 0}, "Default", 3);
        trail = &hero->Object().AddComponent<TrailEffect>();
        trail->interval = 0.05f;
        trail->ghostLifetime = 0.3f;
        Step();
    }
    SpriteRenderer* hero = nullptr;
    TrailEffect* trail = nullptr;
};

TEST_F(TrailTest, LeavesCopiesAtTheIntervalWhileAllowedAndTheyFadeOut) {
    Step(10);
    EXPECT_EQ(trail->GhostCount(), 0);
    trail->allowGhost = true;
    Step();
    ASSERT_EQ(trail->GhostCount(), 1);  // the first copy comes at once
    // The copy stays where the sprite was when it was left.
    hero->GetTransform().SetPosition({1, 0, 0});
    Step(5);  // 5/60 s later: one more copy (interval 0.05 s)
    EXPECT_EQ(trail->GhostCount(), 2);
    // The sprite is one unit wide and centred, so its left corner is at -0.5 for the copy left at
    // x = 0 and at 0.5 for the one left at x = 1. The oldest copy comes first and is the fainter.
    EXPECT_NEAR(trail->Ghosts()[0].corners[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(trail->Ghosts()[1].corners[0].x, 0.5f, 1e-5f);
    EXPECT_LT(trail->GhostColor(trail->Ghosts()[0]).a, trail->GhostColor(trail->Ghosts()[1]).a);
    EXPECT_LE(trail->GhostColor(trail->Ghosts()[1]).a, trail->ghostColor.a);

    // A second of ghosting keeps about lifetime / interval copies alive.
    StepSeconds(1.0f);
    // 0.3 / 0.05 = 6 copies, with one either way for where the ticks fall.
    EXPECT_GE(trail->GhostCount(), 5);
    EXPECT_LE(trail->GhostCount(), 7);

    trail->allowGhost = false;
    Step(3);
    EXPECT_GT(trail->GhostCount(), 0);  // the last copies still fade out
    // Longer than the 0.3 s a copy lives, so even the newest is gone.
    StepSeconds(0.35f);
    EXPECT_EQ(trail->GhostCount(), 0);
}

TEST_F(TrailTest, CopiesDrawJustBehindTheSpriteAndFollowItsMirroring) {
    Camera& cam = AddCamera(GetScene());
    // The sprite hangs from its corner rather than its centre, so mirroring shows clearly: corner
    // 1 goes from x = 1 to x = -1.
    hero->sprite = UnitSprite("hero", {0, 0});
    hero->GetTransform().SetEulerAngles({0, 180, 0});
    trail->allowGhost = true;
    Step();
    const RenderList list = BuildRenderList(GetScene(), cam);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].order, 2);  // the copy
    EXPECT_EQ(list.items[1].order, 3);  // the hero
    EXPECT_LT(list.items[0].color.a, 1.0f);
    EXPECT_NEAR(list.items[0].corners[1].x, -1.0f, 1e-5f);
}

TEST_F(TrailTest, NoSpriteOrAHiddenSpriteLeavesNoCopies) {
    trail->allowGhost = true;
    hero->SetEnabled(false);
    // Ten ticks span three intervals, so copies would have appeared if the hidden sprite were not
    // respected.
    Step(10);
    EXPECT_EQ(trail->GhostCount(), 0);
    hero->SetEnabled(true);
    hero->sprite = {};
    Step(10);
    EXPECT_EQ(trail->GhostCount(), 0);
}

}  // namespace
}  // namespace platform::testing
