// The picture tutorial that stops the game and the signs that reveal a button, on the shipped
// content.
#include <gtest/gtest.h>

#include <memory>

#include "level/item_type.h"
#include "platform/core/template.h"
#include "platform/input/key.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "story_fixture.h"
#include "ui/information_sign.h"
#include "ui/tutorial.h"

namespace story_testing {
namespace {

using platform::Key;

TEST_F(StoryLevel, ATutorialFlagOpensThePanelOnceAndStopsTheGameUntilClosed) {
    Build();
    ASSERT_TRUE(Tutorial::Instance);
    Tutorial& tutorial = *Tutorial::Instance;
    EXPECT_FALSE(tutorial.IsOpen());
    Place("Story/Tutorial", {3.0f, 1.5f, 0.0f});
    Press(Key::D);
    StepUntil([&] { return tutorial.IsOpen(); }, 600);
    ASSERT_TRUE(tutorial.IsOpen());
    EXPECT_FLOAT_EQ(engine.GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(tutorial.ImageTut->sprite.Name(), "tutorial_dodge");
    // D is still held here, so an unchanged position over 60 ticks comes from the stopped clock
    // and not from a released key.
    const float x = HeroX();
    Step(60);
    EXPECT_FLOAT_EQ(HeroX(), x) << "the game stands still";
    Release(Key::D);
    Tap(Key::Return);
    Step();
    EXPECT_FALSE(tutorial.IsOpen());
    EXPECT_FLOAT_EQ(engine.GetClock().TimeScale(), 1.0f);

    // Walks back for 90 ticks and forward for 120, so that the hero crosses the flag at x = 3 a
    // second time; the final position beyond 3.5 shows that he got past it.
    Press(Key::A);
    Step(90);
    Release(Key::A);
    Press(Key::D);
    Step(120);
    Release(Key::D);
    EXPECT_FALSE(tutorial.IsOpen()) << "a tutorial flag works once";
    EXPECT_GT(HeroX(), 3.5f);
}

class Sign : public StoryLevel {
protected:
    InformationSign* sign = nullptr;
    platform::SpriteRenderer* picture = nullptr;

    // The three buttons exist and are assigned before the sign is placed, and activeButton is set
    // before the next tick, so the sign has what it needs when that tick runs.
    void BuildSign(InformationSign::SetButton button) {
        Build();
        ControllerInput& input = *ControllerInput::Instance;
        input.btnRange = &GetScene().CreateObject("Dart", &*menu->Controller);
        input.btnMelee = &GetScene().CreateObject("Melee", &*menu->Controller);
        input.btnDash = &GetScene().CreateObject("Dodge", &*menu->Controller);
        platform::SceneObject& o = Place("Story/Sign", {5.0f, 0.0f, 0.0f});
        sign = o.GetComponent<InformationSign>();
        sign->activeButton = button;
        picture = sign->spriteRenderer.Get();
        Step();
    }
    // Find passes over inactive objects, so null means hidden; a name that was never created would
    // read the same.
    [[nodiscard]] bool Shown(const char* name) { return GetScene().Find(name) != nullptr; }
};

TEST_F(Sign, AWeaponSignHidesTheDartAndSwordButtonsUntilReadThenTheyStay) {
    BuildSign(InformationSign::SetButton::Weapon);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(Shown("Dart"));
    EXPECT_FALSE(Shown("Melee"));
    EXPECT_TRUE(Shown("Dodge"));
    EXPECT_FLOAT_EQ(picture->color.a, 0.0f) << "the lesson is hidden while the hero is away";
    EXPECT_FALSE(sign->inforContainer->ActiveSelf());

    Press(Key::D);
    StepUntil([&] { return sign->playerInArea; }, 600);
    Release(Key::D);
    ASSERT_TRUE(sign->playerInArea);
    EXPECT_TRUE(Shown("Dart"));
    EXPECT_TRUE(Shown("Melee"));
    EXPECT_TRUE(sign->inforContainer->ActiveSelf());
    EXPECT_TRUE(sign->mobileTut->ActiveSelf());
    EXPECT_FALSE(sign->windowsTut->ActiveSelf());
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f) << "faded in over 0.2 s";

    // Holding D for another 120 ticks carries the hero out on the far side, which fades the lesson
    // out again but must not take the buttons back.
    Press(Key::D);
    Step(120);
    Release(Key::D);
    EXPECT_FALSE(sign->playerInArea);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(picture->color.a, 0.0f);
    EXPECT_FALSE(sign->inforContainer->ActiveSelf());
    EXPECT_TRUE(Shown("Dart")) << "once read, the buttons stay";
    EXPECT_TRUE(Shown("Melee"));
}

TEST_F(Sign, TheFirstLookIsOneSecondInAndAPracticePickupIsKeptAtHand) {
    BuildSign(InformationSign::SetButton::Dash);
    EXPECT_FALSE(Shown("Dodge"));
    int made = 0;
    sign->spawnItem = true;
    sign->spawnDelay = 0.5f;
    // A template made in code: its function runs once per copy, so made counts the pickups the
    // sign has placed.
    sign->item = std::make_shared<platform::Template>("Darts", [&made](platform::SceneObject& root) {
        ++made;
        root.AddComponent<ItemType>();
    });
    // Puts the hero on the sign at once, so that the sign's own delay is what gets measured: no
    // reaction after 0.8 s, in the area after 1.2 s.
    hero->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    StepSeconds(0.8f);
    EXPECT_FALSE(sign->playerInArea) << "the first look comes 1 s after the start";
    StepSeconds(0.4f);
    EXPECT_TRUE(sign->playerInArea);
    EXPECT_TRUE(Shown("Dodge"));
    Step(2);
    EXPECT_EQ(made, 1);
    // More than twice the 0.5 s spawn delay, so a second pickup would have appeared by now if the
    // first did not hold it back.
    StepSeconds(1.2f);
    EXPECT_EQ(made, 1) << "while it lies there, no other";
    ASSERT_TRUE(sign->currentItemAvailable);
    sign->currentItemAvailable->Object().SetActive(false);  // picked up
    StepSeconds(0.6f);
    EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace story_testing
