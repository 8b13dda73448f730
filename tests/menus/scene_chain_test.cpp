// The scenes before the main menu as they ship: the splash, the start screen, the logo's loader
// (the opening story on the first run only), the story comic, and the small loaders and buttons.
#include <gtest/gtest.h>

#include <string>

#include "game/global_value.h"
#include "main_menu_scene.h"
#include "menus/scene_loaders.h"
#include "menus/story_comic.h"
#include "platform/core/engine.h"
#include "platform/data/scene_file.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

namespace {

using menus_testing::MainMenuScene;

// Notes the value a loading bar has when its scene goes away: the last the player could see.
class BarProbe final : public platform::Behaviour {
public:
    // Set by the test right after the probe is added, since OnDestroy reads through it.
    const platform::Slider* bar = nullptr;
    // Points to a variable of the test, which has to outlive the scene: the probe itself is gone
    // when the value is checked.
    float* seen = nullptr;

protected:
    void OnDestroy() override { *seen = bar->value; }
};

class SceneChain : public MainMenuScene {
protected:
    // Opens any scene by name. OpenMenu cannot serve here, because it fails the test when there is
    // no main menu in the scene.
    void Open(const std::string& name) {
        engine.LoadSceneNow(engine.SceneIndex(name));
        Step();
    }
    [[nodiscard]] std::string SceneName() { return GetScene().Name(); }
    // Only for use while a story scene is open, as the search result is dereferenced directly.
    [[nodiscard]] StoryComic& Story() { return *GetScene().FindObjectOfType<StoryComic>(); }
};

TEST_F(SceneChain, TheSplashOpensTheStartSceneAfterSevenSecondsWhoseButtonOpensTheLogo) {
    Open("Splash");
    // 6.9 and then 0.2 seconds check both sides of the 7 seconds.
    StepSeconds(6.9f);
    EXPECT_EQ(SceneName(), "Splash");
    StepSeconds(0.2f);
    EXPECT_EQ(SceneName(), "StartScene");
    Touch("Canvas/Start");
    EXPECT_EQ(SceneName(), "Logo Scene");
}

TEST_F(SceneChain, EscapeOnTheStartSceneLeavesTheGame) {
    Open("StartScene");
    Hit(platform::Key::Escape);
    EXPECT_TRUE(platform::Application::Of(engine).QuitRequested());
}

// The logo's loader goes to the opening story until the first main menu has set the store up.
TEST_F(SceneChain, TheLogoLoadsTheStoryOnTheFirstRunAndTheMenuAfterwards) {
    for (const bool firstRun : {true, false}) {
        // Sets the flag by hand, so the second pass does not depend on what the first left in the
        // store.
        GlobalValue::isSetDefaultValue(!firstRun);
        Open("Logo Scene");
        float bar = -1.0f;
        // The bar disappears with its scene, so its last value has to be caught as the scene is
        // destroyed.
        BarProbe& probe = At("Canvas/Bar").AddComponent<BarProbe>();
        probe.bar = At("Canvas/Bar").GetComponent<platform::Slider>();
        probe.seen = &bar;
        StepSeconds(1.9f);
        EXPECT_EQ(SceneName(), "Logo Scene");
        StepSeconds(0.2f);
        EXPECT_EQ(SceneName(), firstRun ? "story begin game" : "MainMenu");
        EXPECT_EQ(bar, 1.0f) << "the bar is full before the next scene shows";
    }
}

TEST_F(SceneChain, TheOpeningStoryTurnsAPageEveryElevenSecondsThenFadesIntoTheMenu) {
    Open("story begin game");
    EXPECT_FALSE(Shown("Canvas/TextBox")) << "hidden for the first second";
    // Page is -1 until the first page opens, and counts from 0 after that.
    EXPECT_EQ(Story().Page(), -1);
    StepSeconds(1.05f);
    EXPECT_TRUE(Shown("Canvas/TextBox"));
    EXPECT_EQ(Story().Page(), 0);
    EXPECT_TRUE(Shown("Canvas/Pages/Village"));
    EXPECT_FALSE(Shown("Canvas/Pages/Raid"));
    EXPECT_EQ(Audio().OneShotCount("story_page"), 1);
    StepSeconds(5.0f);
    // Compared with the story's own text, so the wording can change without breaking the test.
    EXPECT_EQ(TextOf("Canvas/TextBox/Line"), Story().sceneDatas[0]->message) << "typed in full by now";
    const char* pages[] = {"Village", "Raid", "Blade", "Road"};
    // The clock stands near 6.05 seconds here, and page 0 opened at 1. Adding 5.9 gives 11.95,
    // just before the turn at 12, and 0.2 more gives 12.15, just after it. The three waits add up
    // to 11 seconds, one page, so each pass meets its turn at the same point.
    for (int page = 1; page < 4; ++page) {
        StepSeconds(5.9f);
        EXPECT_EQ(Story().Page(), page - 1);
        StepSeconds(0.2f);
        EXPECT_EQ(Story().Page(), page);
        EXPECT_TRUE(Shown(std::string("Canvas/Pages/") + pages[page]));
        StepSeconds(4.9f);
    }
    // After the last page's 11 seconds: 2 seconds of fade to black, then the menu loads at once.
    StepSeconds(6.2f);
    // The clock is now near 45.25 seconds. The last page ended at 45 and the fade runs until 47,
    // so the black screen must be partly clear.
    const float alpha = At("Canvas/BlackScreen").GetComponent<platform::CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(SceneName(), "story begin game");
    StepSeconds(2.1f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(SceneChain, SkipOrEscapeEndsTheStoryAtOnce) {
    for (const bool byKey : {false, true}) {
        Open("story begin game");
        // Three seconds is past the hidden first second and well inside the first page, so only
        // the skip can end the story this early.
        StepSeconds(3.0f);
        if (byKey) {
            Hit(platform::Key::Escape);
        } else {
            Touch("Canvas/Skip");
        }
        Step(3);
        EXPECT_EQ(SceneName(), "MainMenu") << (byKey ? "Escape" : "Skip");
    }
}

// Any story but the opening one asks for a rating after its last page, then moves on by itself
// after 62 seconds unless a button moves on first.
TEST_F(SceneChain, AnotherStoryOpensTheRatePanelAndMovesOnAfterSixtyTwoSeconds) {
    // Builds the opening story's own scene file under another name, so the different ending cannot
    // come from the content of the pages.
    const int index = engine.AddScene("story world 2", [this](platform::Scene& scene) {
        for (const auto& e : platform::BuildSceneFile(scene, *resources, "story begin game"))
            ADD_FAILURE() << e.ToString();
    });
    engine.LoadSceneNow(index);
    Step();
    StoryComic& story = Story();
    platform::SceneObject& rate = engine.GetScene().CreateObject("Rate");
    // Switched off first, so finding it on later shows that the story opened it.
    rate.SetActive(false);
    story.rateus = &rate;
    // One second before the first page, four pages of 15, two seconds after the last, and a margin
    // of 0.1: 63.1 in all.
    StepSeconds(1.0f + 4 * 15.0f + 2.0f + 0.1f);
    EXPECT_TRUE(rate.ActiveSelf()) << "pages of 15 seconds, then the rate question";
    EXPECT_EQ(SceneName(), "story world 2");
    // With the 0.1 margin, about 61.9 of the 62 seconds have passed after this wait, and the next
    // 0.3 goes over.
    StepSeconds(61.8f);
    EXPECT_EQ(SceneName(), "story world 2");
    StepSeconds(0.3f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(SceneChain, OpenSceneClearsTheLevelNumberAndLoadsThroughTheMenu) {
    // Any number but -1 would do, so that the clearing can be seen.
    GlobalValue::levelPlaying = 3;
    // The menu has to be open, since the load goes through its loading screen.
    OpenMenu();
    platform::SceneObject& button = GetScene().CreateObject("TestButton");
    OpenScene& open = button.AddComponent<OpenScene>();
    open.sceneName = "Playing";
    open.Open();
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_TRUE(Shown("Canvas/Loading")) << "behind the menu's loading screen";
    Step(3);
    EXPECT_EQ(SceneName(), "Playing");
    StepSeconds(0.5f);
    // With the level number cleared to -1, the start panel shows this text.
    EXPECT_EQ(TextOf("Canvas/Startmenu/Panel/World"), "TEST GAMEPLAY");
}

TEST_F(SceneChain, TheResolutionHandlerScalesToTheScreensShape) {
    const struct {
        int w, h;
        // The expected scale is width / height / 2.6: 1280 / 720 is 1.7778, which gives 0.6838.
        float scale;
    } screens[] = {{2340, 1080, 0.8333f}, {1280, 720, 0.6838f}, {1024, 768, 0.5128f}};
    for (const auto& s : screens) {
        platform::Screen::Of(engine).width = s.w;
        platform::Screen::Of(engine).height = s.h;
        platform::SceneObject& target = GetScene().CreateObject("Target");
        platform::SceneObject& holder = GetScene().CreateObject("Holder");
        // The holder is off while the component is added, so the handler has its target before it
        // is switched on and does its scaling.
        holder.SetActive(false);
        holder.AddComponent<ResolutionHandler>().ResolutionObject = &target;
        holder.SetActive(true);
        EXPECT_NEAR(target.GetTransform().LocalScale().x, s.scale, 1e-3f) << s.w << "x" << s.h;
        EXPECT_NEAR(target.GetTransform().LocalScale().z, s.scale, 1e-3f);
    }
    EXPECT_TRUE(Logged().Contains("2340 phoneScreenWidth 1080 phoneScreenHeight"));
    // 2340 / 1080 printed with six decimals.
    EXPECT_TRUE(Logged().Contains("2.166667 aspectRatio"));
}

}  // namespace
