// The smaller pieces of the level scene: floating texts drawn by the menu canvas, the device and
// link settings, the black screen, the not-enough-coins popup and the finish flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/floating_text.h"
#include "game/game_finish_flag.h"
#include "game/game_mode.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_draw_list.h"
#include "player/player.h"
#include "playing_scene.h"
#include "ui/black_screen_ui.h"

namespace {

using ui_testing::PlayingScene;

using Pieces = PlayingScene;

TEST_F(Pieces, AFloatingTextIsDrawnInColourOverItsWorldPosition) {
    LoadAndPlay();
    // The request is built by hand with only the message and colour set, so the offset used
    // further down is the one the parameter type starts with.
    FloatingTextParameter para;
    para.message = "Need a key";
    para.textColor = {1.0f, 0.3f, 0.2f, 1.0f};
    // The position is read before the step and used both for the request and for the expected
    // place, so a hero who moves in that tick cannot shift the result.
    const platform::Vec2 owner = Manager().Player()->GetTransform().Position().xy();
    FloatingTextManager::Instance->ShowText(para, owner);
    Step();
    const platform::UiDrawList list = platform::BuildUiDrawList(GetScene());
    // The pointer refers into the list's own items, so the list has to outlive it. It stays null
    // when no item matches, hence the assertion before the first dereference.
    const platform::UiDrawItem* drawn = nullptr;
    for (const platform::UiDrawItem& item : list.items)
        if (item.kind == platform::UiDrawKind::Text && item.text == "Need a key") drawn = &item;
    ASSERT_NE(drawn, nullptr) << "the canvas pass draws it";
    EXPECT_EQ(drawn->color, para.textColor);
    const platform::Camera& camera = *platform::Camera::Main(GetScene());
    // The expected centre is the owner's position plus the offset, projected by the main camera at
    // depth 0. The tolerance is half a screen unit on each axis.
    const platform::Vec2 w = owner + para.localTextOffset;
    const platform::Vec3 screen = camera.WorldToScreenPoint({w.x, w.y, 0.0f});
    EXPECT_NEAR(drawn->rect.Center().x, screen.x, 0.5f);
    EXPECT_NEAR(drawn->rect.Center().y, screen.y, 0.5f);
    StepSeconds(1.3f);
    // A draw list is a snapshot, so the text's disappearance can only be seen in one built after
    // the wait.
    const platform::UiDrawList later = platform::BuildUiDrawList(GetScene());
    for (const platform::UiDrawItem& item : later.items)
        EXPECT_NE(item.text, "Need a key") << "gone after its show time";
}

TEST_F(Pieces, GameModeSetsTheFrameRateAndResolutionAndOpensOnlyWebAddresses) {
    platform::Application& app = platform::Application::Of(engine);
    std::vector<std::string> opened;
    int width = 0, height = 0;
    bool full = false;
    // Both hooks are replaced by recorders, so nothing is really opened or resized. They hold
    // references to the locals above, so they may only be called while this test's body runs.
    app.openUrl = [&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    app.setResolution = [&](int w, int h, bool f) {
        width = w;
        height = h;
        full = f;
    };
    platform::SceneObject& object = GetScene().CreateObject("GameMode");
    GameMode& mode = object.AddComponent<GameMode>();
    // The settings are filled in after the component is added and before its first frame, and the
    // step below is what applies them. 30 frames per second becomes a tick of 1/30 s, and the
    // resolution loses its fractions: 1920.7 gives 1920, where rounding would give 1921.
    mode.setFPS = 30;
    mode.screenResolution = {1920.7f, 1080.2f};
    mode.facebookLink = "https://example.org/dartblade";
    Step();
    EXPECT_EQ(app.TargetFrameRate(), 30);
    EXPECT_FLOAT_EQ(engine.Settings().tickSeconds, 1.0f / 30.0f);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    EXPECT_TRUE(full);
    mode.OpenFacebook();
    mode.OpenGooglePlayLink();
    mode.facebookLink = "file:///etc/passwd";
    mode.OpenFacebook();
    // Three of the calls above ask for an address but two arrive: the one with the file scheme is
    // logged and never reaches the hook.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.org/dartblade");
    EXPECT_EQ(opened[1], "https://play.google.com/store/apps/details?id=com.dartblade.game");
    EXPECT_TRUE(Logged().Contains("not opening \"file:///etc/passwd\""));
    // A refused rate leaves the tick at 1/30 s instead of shortening it to 1/1000 s.
    app.SetTargetFrameRate(engine, 1000);
    EXPECT_FLOAT_EQ(engine.Settings().tickSeconds, 1.0f / 30.0f) << "out of range: kept";
}

TEST_F(Pieces, TheBlackScreenFadesInAndOut) {
    LoadAndPlay();
    BlackScreenUI& black = *BlackScreenUI::instance;
    // This refers to the live component, so each check below reads the current alpha without
    // fetching it again.
    const platform::CanvasGroup& group = *black.canvas;
    EXPECT_EQ(group.alpha, 0.0f);
    black.Show(1.0f);
    // Halfway through a one-second fade alpha should be near 0.5, and the wide band allows for a
    // tick more or less. The next 0.6 s run past the end, to 1.1 s, where alpha must rest at
    // exactly 1.
    StepSeconds(0.5f);
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.7f);
    StepSeconds(0.6f);
    EXPECT_EQ(group.alpha, 1.0f);
    black.Hide(0.5f);
    StepSeconds(0.6f);
    EXPECT_EQ(group.alpha, 0.0f);
    black.Show(0.2f, {1.0f, 1.0f, 1.0f, 1.0f});
    // The colour is checked without a step in between, so it has to be set by the call itself and
    // not by the fade's first frame.
    EXPECT_EQ(black.image->color, (platform::Color{1, 1, 1, 1}));
}

TEST_F(Pieces, TheNotEnoughCoinsPopupShowsAndCloses) {
    LoadAndPlay();
    const platform::TemplateLoad load = resources->TryLoadTemplate("NotEnoughCoins");
    for (const auto& e : load.errors)
        ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(load.Ok());
    platform::SceneObject& popup = *GetScene().Instantiate(*load.result, {0.0f, 0.0f, 0.0f});
    popup.SetParent(&Menu().Object(), false);
    Step();
    // The component sits apart from the panel it shows and hides, so it can still be reached while
    // the popup is closed.
    NotEnoughCoins& coins = *NotEnoughCoins::Instance;
    EXPECT_FALSE(coins.Panel->ActiveSelf());
    coins.ShowUp();
    EXPECT_TRUE(coins.Panel->ActiveSelf());
    Hit(platform::Key::Return);  // the OK button
    EXPECT_FALSE(coins.Panel->ActiveSelf());
}

TEST_F(Pieces, TheFinishFlagFinishesTheLevelOnceForTheHeroOnly) {
    LoadAndPlay();
    const platform::TemplateLoad load = resources->TryLoadTemplate("FinishFlag");
    for (const auto& e : load.errors)
        ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(load.Ok());
    const platform::Vec3 hero = Manager().Player()->GetTransform().Position();
    platform::SceneObject& flag =
        *GetScene().Instantiate(*load.result, hero + platform::Vec3{6.0f, 1.0f, 0.0f});
    auto* anim = flag.GetComponent<platform::AnimatorComponent>();
    ASSERT_NE(anim, nullptr);
    // The flag stands six units from the hero, so this first frame passes without contact and the
    // waiting state can be seen. Moving the hero by the same six units then puts him in its zone.
    Step();
    EXPECT_TRUE(anim->IsInState("waiting"));
    Manager().Player()->GetTransform().SetPosition(hero + platform::Vec3{6.0f, 0.0f, 0.0f});
    StepSeconds(0.1f);
    EXPECT_EQ(Manager().State, GameState::Finish);
    EXPECT_TRUE(anim->GetBool("finish"));
    EXPECT_TRUE(anim->IsInState("reached"));
    EXPECT_EQ(Audio().OneShotCount("finish_flag"), 1);
    // Only this component goes, while the flag and its animator stay. The hero is still standing
    // in the zone, so a component left in place could meet him again.
    EXPECT_EQ(flag.GetComponent<GameFinishFlag>(), nullptr) << "it finishes the level once";
}

}  // namespace
