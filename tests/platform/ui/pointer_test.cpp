#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace platform::testing {
namespace {

using Journal = std::vector<std::string>;

class PointerTest : public UiFixture {
protected:
    // The on-screen controls of a level: two direction buttons on the left, jump on the right.
    void Controls() {
        left = &Control("left", {{40, 560}, {160, 680}});
        right = &Control("right", {{200, 560}, {320, 680}});
        jump = &Control("jump", {{1120, 560}, {1240, 680}});
    }
    static constexpr Vec2 kLeft{100, 620};
    static constexpr Vec2 kRight{260, 620};
    static constexpr Vec2 kJump{1180, 620};
    static constexpr Vec2 kNowhere{640, 100};

    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* jump = nullptr;
};

TEST_F(PointerTest, TwoThumbsHoldTwoControlsAtOnce) {
    Controls();
    Down(0, kRight);  // the left thumb holds "right"
    Step(5);
    Down(1, kJump);  // the right thumb taps "jump" while "right" stays held
    Step(3);
    EXPECT_EQ(journal, (Journal{"press right", "press jump"}));
    EXPECT_EQ(UiSystem::Of(GetScene())->PressedBy(0), right);
    EXPECT_EQ(UiSystem::Of(GetScene())->PressedBy(1), jump);
    Up(1, kJump);
    Step(10);
    EXPECT_EQ(journal, (Journal{"press right", "press jump", "release jump", "press click jump"}));
    EXPECT_TRUE(right->GetComponent<Button>()->IsPressed());
    journal.clear();
    Up(0, kRight);
    Step();
    EXPECT_EQ(journal, (Journal{"release right", "press click right"}));
    EXPECT_EQ(UiSystem::Of(GetScene())->PressedBy(0), nullptr);
}

TEST_F(PointerTest, ThePressStaysWithItsWidgetUntilThePointerLifts) {
    Controls();
    // Slide from "left" onto "right": still "left" is held, and no click on either.
    Down(0, kLeft);
    Step();
    Move(0, kRight);
    Step();
    Up(0, kRight);
    Step();
    EXPECT_EQ(journal, (Journal{"press left", "release left"}));
    journal.clear();
    // A tap within one tick presses, releases and clicks, in that order.
    Down(2, kJump);
    Up(2, kJump);
    Step();
    EXPECT_EQ(journal, (Journal{"press jump", "release jump", "press click jump"}));
    journal.clear();
    // A second finger on a widget another finger holds neither presses nor lets it go.
    Down(0, kRight);
    Step();
    Down(1, kRight);
    Step();
    Up(1, kRight);
    Step();
    EXPECT_EQ(journal, (Journal{"press right"}));
    EXPECT_TRUE(right->GetComponent<Button>()->IsPressed());
}

TEST_F(PointerTest, TheMouseIsOnePointerMore) {
    Controls();
    input.Queue(engine.TickCount(), InputEvent::PointerDown(kMousePointerId, kJump));
    Step();
    Down(0, kLeft);
    Step();
    input.Queue(engine.TickCount(), InputEvent::PointerUp(kMousePointerId, kJump));
    Step();
    EXPECT_EQ(journal, (Journal{"press jump", "press left", "release jump", "press click jump"}));
}

TEST_F(PointerTest, TopmostTargetWinsPanelsBlockAndGroupsLetThrough) {
    Controls();
    // A pause panel over everything: its image takes the pointer and nothing under it acts.
    SceneObject& panel = Widget("pause panel", {{0, 0}, {1280, 720}});
    Down(0, kJump);
    Up(0, kJump);
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(UiSystem::Of(GetScene())->IsOverUi(kJump));
    EXPECT_EQ(UiSystem::Of(GetScene())->HandlerAt(kJump), nullptr);
    // Told not to block, the panel lets the touch through to the button below.
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Down(0, kJump);
    Up(0, kJump);
    Step();
    EXPECT_EQ(journal, (Journal{"press jump", "release jump", "press click jump"}));
    // A label on the button passes its presses to the button.
    journal.clear();
    SceneObject& label = Widget("label", {{0, 0}, {120, 120}}, jump);
    label.GetComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(UiSystem::Of(GetScene())->HandlerAt(kJump), jump);
    EXPECT_FALSE(UiSystem::Of(GetScene())->IsOverUi(kNowhere));
}

TEST_F(PointerTest, UnusableButtonsIgnorePressesAndClicksButAlwaysLetGo) {
    Controls();
    auto* button = jump->GetComponent<Button>();
    // Pressed while usable, made unusable while held (a cooldown starting): the release passes.
    Down(0, kJump);
    Step();
    button->interactable = false;
    Up(0, kJump);
    Step();
    EXPECT_EQ(journal, (Journal{"press jump", "release jump"}));
    journal.clear();
    // A group that is not interactable makes its buttons unusable too; the button itself is fine.
    button->interactable = true;
    auto& group = jump->AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Down(0, kJump);
    Up(0, kJump);
    Step();
    EXPECT_EQ(journal, (Journal{"release jump"}));
    // Button tints show the state: disabled now, pressed while held once usable again.
    EXPECT_EQ(jump->GetComponent<Image>()->Tint(), button->disabledColor);
    group.interactable = true;
    Down(0, kJump);
    Step();
    EXPECT_EQ(jump->GetComponent<Image>()->Tint(), button->pressedColor);
}

TEST_F(PointerTest, AControlSwitchedOffWhileHeldIsLetGo) {
    Controls();
    Down(0, kRight);
    Step();
    right->SetActive(false);  // the controls hidden by a conversation
    Step();
    EXPECT_EQ(journal, (Journal{"press right", "release right"}));
    Up(0, kRight);
    Step();
    EXPECT_EQ(journal.size(), 2u) << "the lift later finds nothing to release";
}

TEST_F(PointerTest, AFingerThatVanishesWithoutItsLiftLetsGo) {
    Controls();
    Down(0, kRight);
    Step();
    input.FocusLost(engine.TickCount());  // the app goes to the background
    Step();
    EXPECT_EQ(journal, (Journal{"press right", "release right"}));
}

TEST_F(PointerTest, EnterAndExitFollowTouches) {
    // A held-button effect: only enter and exit are bound.
    SceneObject& fx = Widget("fx", {{1120, 560}, {1240, 680}});
    Bind(fx, EventBinding::Trigger::PointerEnter, "Press", "enter");
    Bind(fx, EventBinding::Trigger::PointerExit, "Release", "exit");
    Down(0, kNowhere);
    Step();
    Move(0, kJump);
    Step();
    Down(1, kJump);  // a second finger on the same button: already entered
    Step();
    Move(0, kNowhere);
    Step();
    EXPECT_EQ(journal, (Journal{"press enter"}));
    Up(1, kJump);
    Step();
    EXPECT_EQ(journal, (Journal{"press enter", "release exit"}));
}

TEST_F(PointerTest, PointersWorkWhileTheGameIsPaused) {
    Controls();
    engine.GetClock().SetTimeScale(0.0f);
    Down(0, kJump);
    Up(0, kJump);
    Step();
    EXPECT_EQ(journal, (Journal{"press jump", "release jump", "press click jump"}));
}

class Listener final : public Behaviour {
public:
    int clicks = 0;
    Vec2 where;
    void Clicked() {
        ++clicks;
        if (const PointerEventData* e = UiSystem::Of(GetScene())->CurrentEvent()) where = e->position;
    }
};

TEST_F(PointerTest, ClickListenersRunWhileTheirOwnersLive) {
    Controls();
    auto* button = jump->GetComponent<Button>();
    auto& a = GetScene().CreateObject("a").AddComponent<Listener>();
    auto& b = GetScene().CreateObject("b").AddComponent<Listener>();
    button->AddClickListener(a, [&a] { a.Clicked(); });
    button->AddClickListener(b, [&b] { b.Clicked(); });
    Down(3, kJump);
    Up(3, kJump);
    Step();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(a.where, kJump) << "listeners read the pointer from the event being delivered";
    GetScene().Destroy(b.Object());
    Step();
    Down(3, kJump);
    Up(3, kJump);
    Step();
    EXPECT_EQ(a.clicks, 2);
    EXPECT_EQ(button->ClickListenerCount(), 1);
    button->RemoveClickListeners(a);
    button->Click();
    EXPECT_EQ(a.clicks, 2);
}

TEST_F(PointerTest, BindingsPassTheirArgumentAndNameMissingReceivers) {
    SceneObject& w = Widget("level 3", {{0, 0}, {100, 100}});
    auto& b = Bind(w, EventBinding::Trigger::Click, "Value", "");
    b.argument = EventBinding::Argument::Int;
    b.intValue = 3;
    auto& typo = Bind(w, EventBinding::Trigger::Click, "Vaule", "");
    typo.argument = EventBinding::Argument::None;
    Down(0, {50, 50});
    Up(0, {50, 50});
    Step();
    EXPECT_EQ(journal, (Journal{"value 3"}));
    EXPECT_TRUE(Logged().Contains("Vaule has no receiver"));
}

// A button asks every frame whether the groups above it allow it; the groups found are kept until
// behaviours or parents change anywhere. Every kind of change must show in the kept answer at once.
TEST_F(PointerTest, KeptGroupsAboveAButtonFollowEveryChange) {
    Scene& scene = GetScene();
    SceneObject& root = scene.CreateObject("root");
    SceneObject& panel = scene.CreateObject("panel", &root);
    SceneObject& widget = scene.CreateObject("widget", &panel);
    SceneObject& other = scene.CreateObject("other");
    auto& a = root.AddComponent<CanvasGroup>();
    auto& c = other.AddComponent<CanvasGroup>();
    c.interactable = false;
    CanvasGroup* added = nullptr;
    CanvasGroup* own = nullptr;
    CanvasGroup::Above memo;
    struct Change {
        const char* what;
        std::function<void()> make;
        bool allowed;
    };
    const std::vector<Change> changes = {
        {"as built", [] {}, true},
        {"root's group not interactable", [&] { a.interactable = false; }, false},
        {"root's group disabled", [&] { a.SetEnabled(false); }, true},
        {"a blocking group added to the panel",
         [&] {
             added = &panel.AddComponent<CanvasGroup>();
             added->interactable = false;
         },
         false},
        {"that group destroyed", [&] { scene.Destroy(*added); }, true},
        {"the panel moved under a blocking root", [&] { panel.SetParent(&other); }, false},
        {"that root's group lets through", [&] { c.interactable = true; }, true},
        {"the widget's own group blocks",
         [&] {
             own = &widget.AddComponent<CanvasGroup>();
             own->interactable = false;
         },
         false},
        {"the widget moved straight under the first root", [&] { widget.SetParent(&root); }, false},
        {"its own group disabled", [&] { own->SetEnabled(false); }, true},
        {"the end of the tick frees what was destroyed", [&] { Step(); }, true},
        {"the other root destroyed", [&] { scene.Destroy(other); }, true},
        {"root's group enabled again", [&] { a.SetEnabled(true); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const bool kept = CanvasGroup::GroupsAllowInteraction(widget, memo);
        EXPECT_EQ(kept, CanvasGroup::GroupsAllowInteraction(widget));
        EXPECT_EQ(kept, change.allowed);
    }
}

}  // namespace
}  // namespace platform::testing
