/*
 * Runs the shipped hero template, instead of the hero assembled in code, through idling, running,
 * jumping, wall sliding, dodging and a hard landing, and compares the animation state with the
 * movement. SetUp loads and instantiates the template, takes the animator from the hero's own
 * reference and lets the hero settle on the floor. The tests then drive keys or position, step the
 * engine and read the state name through State().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/engine_setup.h"
#include "platform/anim/animator_component.h"
#include "platform/data/resources.h"
#include "platform/input/key.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_effect.h"
#include "test_player_movement_fixture.h"

namespace hero_testing {
namespace {

using platform::Key;

/// The hero as the designers ship it: content/templates/Player.json with its animation controller.
class HeroTemplate : public HeroLevel {
protected:
    Player* hero = nullptr;
    platform::AnimatorComponent* anim = nullptr;

    void SetUp() override {
        HeroLevel::SetUp();
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        // An empty variable counts as unset, and the path compiled into the test is used instead.
        const std::string content = dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
        // Types and content libraries are installed before the template is loaded and
        // instantiated; keep this order.
        RegisterEngineTypes(engine.Types());
        InstallContentLibraries(engine, content);
        auto& resources = engine.SetService(std::make_unique<platform::Resources>(engine, content));

        Floor();
        Solid({2.0f, 0.0f}, {3.0f, 30.0f});  // a wall to slide on
        const platform::TemplateRef player = resources.LoadTemplate("Player");
        ASSERT_TRUE(player);
        platform::SceneObject* copy = GetScene().Instantiate(*player, {0.0f, 0.02f, 0.0f});
        ASSERT_NE(copy, nullptr);
        hero = copy->GetComponent<Player>();
        ASSERT_NE(hero, nullptr);
        anim = hero->anim.Get();
        ASSERT_NE(anim, nullptr) << "the hero finds its animation controller";
        hero->isPlaying = true;
        Step(10);
    }

    [[nodiscard]] std::string State() const { return anim->Anim().CurrentStateName(); }
};

TEST_F(HeroTemplate, CarriesEveryPartTheHeroNeeds) {
    EXPECT_TRUE(hero->controller);
    EXPECT_TRUE(hero->ghostSprite);
    EXPECT_FALSE(hero->ghostSprite->allowGhost);
    EXPECT_TRUE(hero->checkWallUp && hero->checkWallDown && hero->centerPoint);
    EXPECT_TRUE(hero->imageCharacterSprite);
    EXPECT_TRUE(hero->meleeAttack && hero->rangeAttack);
    EXPECT_EQ(hero->Object().Layer(), Layer("Player"));
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_EQ(State(), "idle");
    // Counts warnings from any source in the captured log, so an unrelated one fails this line as
    // well.
    EXPECT_EQ(Logged().CountLevel(platform::LogLevel::Warning), 0) << "unknown animation parameters";
}

// One continuous run in which each phase starts where the last one ended. D stays held through the
// jump and the fall so that the hero reaches the wall at x 2, and is released only to let it drop.
// Running left with A afterwards turns the dodge away from that wall.
TEST_F(HeroTemplate, TheAnimationFollowsWhatTheHeroDoes) {
    Press(Key::D);
    Step(10);
    EXPECT_EQ(State(), "run");
    Press(Key::Space);
    Step(5);
    EXPECT_EQ(State(), "jump_up");
    Release(Key::Space);
    StepUntil([&] { return hero->velocity.y < -1.0f; }, 60);
    // Extra ticks after the movement changes give the animator time to follow before its state is
    // read.
    Step(2);
    EXPECT_EQ(State(), "fall");
    StepUntil([&] { return hero->wallSliding; }, 120);
    Step(2);
    EXPECT_EQ(State(), "wall_slide");
    Release(Key::D);
    StepUntil([&] { return hero->isGrounded(); }, 300);
    Press(Key::A);
    Step(10);
    Tap(Key::L);
    Step(3);
    EXPECT_TRUE(hero->ghostSprite->allowGhost) << "the after-image shows during a dodge";
    EXPECT_EQ(State(), "dodge");
    Release(Key::A);
    StepUntil([&] { return !hero->isDogging; }, 60);
    Step(3);
    EXPECT_FALSE(hero->ghostSprite->allowGhost);
    EXPECT_NE(State(), "dodge");
}

TEST_F(HeroTemplate, AHardLandingShowsTheStagger) {
    // At x -10 the fall stays clear of the wall at x 2 to 3. With a gravity of 37.5, dropping 30
    // units takes about 1.26 s, long enough to stagger.
    hero->GetTransform().SetPosition({-10.0f, 30.0f, 0.0f});
    Step();
    StepUntil([&] { return hero->isGrounded(); }, 300);
    // Checking the logged landing first separates a missing stagger from a stagger that is not
    // animated.
    ASSERT_TRUE(Logged().Contains("sitdonwcall"));
    Step(2);
    EXPECT_EQ(State(), "stagger");
}

}  // namespace
}  // namespace hero_testing
