/*
 * Checks menu buttons that show a dart effect first and send their message afterwards, in a small
 * scene built in code with no level. A click reaches a button, an effect copy appears, and after a
 * delay a named message arrives at the probe, which writes it to the journal shared with the
 * fixture. With DartButtonUI the manager holds the action until the dart lands, and the tests land
 * it by calling Hit themselves. BtnShowDartHitFX runs on a timer instead. The journal's content
 * and order show which presses counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game_fixture.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register.h"
#include "player/button_fx.h"
#include "player/dart_button.h"

namespace input_testing {
namespace {

/// What a menu button's message reaches.
class MenuProbe final : public platform::Behaviour {
public:
    // Not owned. It must be set before a message arrives, because Open and Play write through it
    // directly.
    std::vector<std::string>* journal = nullptr;
    static void Describe(platform::TypeInfo<MenuProbe>& type) {
        type.Op("Open", &MenuProbe::Open).Op("Play", &MenuProbe::Play);
    }
    // The value is written down too, so a test can tell which button sent the message: Shop sends
    // true, Map false.
    void Open(bool value) { journal->push_back(std::string("Open ") + (value ? "true" : "false")); }
    void Play() { journal->push_back("Play"); }
};

/// Marks the copies of an effect.
class FxMarker final : public platform::Behaviour {};

/// A menu screen: a canvas, buttons built in code and a probe their messages reach.
class MenuButtons : public game_testing::GameFixture {
protected:
    MenuButtons() {
        platform::RegisterUiWidgetTypes(engine.Types());
        engine.Types().Register<MenuProbe>("MenuProbe");
        canvas = &GetScene().CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        probe = &GetScene().CreateObject("Menu");
        probe->AddComponent<MenuProbe>().journal = &journal;
    }

    // Anchors and pivot share one corner, so the position is the button's top left in canvas
    // units. With a size of 200 by 80, a button at (100, 100) covers x 100 to 300 and y 100 to
    // 180, and a click at (150, 140) hits it.
    platform::SceneObject& MenuButton(const std::string& name, platform::Vec2 topLeft) {
        platform::SceneObject& o = GetScene().CreateObject(name, canvas);
        auto& rt = o.AddComponent<platform::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
        rt.anchoredPosition = topLeft;
        rt.size = {200.0f, 80.0f};
        o.AddComponent<platform::Image>();
        o.AddComponent<platform::Button>();
        return o;
    }
    // Press and release are queued for the same tick, and one Step handles both.
    void Click(platform::Vec2 at) {
        input.PointerDown(engine.TickCount(), 0, at);
        input.PointerUp(engine.TickCount(), 0, at);
        Step();
    }
    static platform::TemplateRef Fx(const std::string& name, bool dartFx) {
        // Name and flag are captured by value, because the template runs this each time it is
        // copied, long after Fx has returned. The dart kind carries the component whose Hit the
        // tests call; the other kind has a rectangle whose centre can be measured.
        return std::make_shared<platform::Template>(name, [name, dartFx](platform::SceneObject& root) {
            root.SetName(name);
            root.AddComponent<FxMarker>();
            if (dartFx) {
                root.AddComponent<DartChooseUiFx>();
            } else {
                root.AddComponent<platform::RectTransform>().size = {20.0f, 20.0f};
            }
        });
    }
    [[nodiscard]] std::vector<FxMarker*> Effects() { return GetScene().FindObjectsOfType<FxMarker>(); }

    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* probe = nullptr;
};

TEST_F(MenuButtons, ADartFliesAtTheButtonAndItsMessageWaitsForTheLanding) {
    auto& manager = GetScene().CreateObject("DartButtonManager").AddComponent<DartButtonManager>();
    manager.dartUiFx = Fx("DartFx", true);
    auto addButton = [&](const char* name, platform::Vec2 at, bool value) {
        auto& b = MenuButton(name, at).AddComponent<DartButtonUI>();
        b.target = probe;
        b.message = "Open";
        b.setValue = value;
    };
    addButton("Shop", {100, 100}, true);
    addButton("Map", {100, 300}, false);
    Step();
    Click({150, 140});
    Click({150, 340});  // a second press while the dart flies is ignored
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(manager.isWorking);
    // The dart's animation lands it; the effect goes a moment later and the waiting action runs.
    Effects()[0]->GetComponent<DartChooseUiFx>()->Hit();
    // The message is still waiting 0.1 s after the landing and has run by 0.2 s.
    StepSeconds(0.1f);
    EXPECT_TRUE(journal.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Open true"}));
    EXPECT_FALSE(manager.isWorking);
    EXPECT_TRUE(manager.ActionButton.empty());
    Click({150, 340});
    ASSERT_EQ(Effects().size(), 1u) << "ready for the next dart";
}

TEST_F(MenuButtons, TwoQuickPressesRunOnlyTheFirstMessageWithOrWithoutADartEffect) {
    const struct {
        const char* label;
        bool withEffect;
    } cases[] = {{"a dart flies", true}, {"no dart effect: the action runs a frame later", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        journal.clear();
        auto& manager = GetScene().CreateObject("DartButtonManager").AddComponent<DartButtonManager>();
        // Left unset in the second case, so no effect appears and the loops over Effects() below
        // do nothing.
        if (c.withEffect) manager.dartUiFx = Fx("DartFx", true);
        platform::SceneObject& shop = MenuButton("Shop", {100, 100});
        platform::SceneObject& map = MenuButton("Map", {100, 300});
        for (auto [button, value] : {std::pair{&shop, true}, std::pair{&map, false}}) {
            auto& b = button->AddComponent<DartButtonUI>();
            b.target = probe;
            b.message = "Open";
            b.setValue = value;
        }
        Step();
        // Both presses land within one tick, before anything has had a frame to run.
        input.PointerDown(engine.TickCount(), 0, {150, 140});
        input.PointerUp(engine.TickCount(), 0, {150, 140});
        input.PointerDown(engine.TickCount(), 1, {150, 340});
        input.PointerUp(engine.TickCount(), 1, {150, 340});
        Step();
        for (FxMarker* fx : Effects())
            fx->GetComponent<DartChooseUiFx>()->Hit();
        StepSeconds(0.3f);
        EXPECT_EQ(journal, (std::vector<std::string>{"Open true"}));
        EXPECT_FALSE(manager.isWorking);
        EXPECT_TRUE(manager.ActionButton.empty());
        Click({150, 340});
        for (FxMarker* fx : Effects())
            fx->GetComponent<DartChooseUiFx>()->Hit();
        StepSeconds(0.3f);
        // Each message stands there once, so the Map press made during the first wait was dropped
        // and not saved for later.
        EXPECT_EQ(journal, (std::vector<std::string>{"Open true", "Open false"}))
            << "ready for the next press";
        // The next case builds a manager and buttons with the same names and places, so these have
        // to go first, or a click could meet both sets.
        for (platform::SceneObject* o : {&manager.Object(), &shop, &map})
            GetScene().Destroy(*o);
        Step();
    }
}

TEST_F(MenuButtons, ADartThatDiesWithItsButtonCallsNothingBack) {
    auto& manager = GetScene().CreateObject("DartButtonManager").AddComponent<DartButtonManager>();
    manager.dartUiFx = Fx("DartFx", true);
    platform::SceneObject& button = MenuButton("Shop", {100, 100});
    auto& b = button.AddComponent<DartButtonUI>();
    b.target = probe;
    b.message = "Open";
    Step();
    Click({150, 140});
    // The button goes while its dart is still in flight. The dart outlives it and can still land,
    // and that landing must send nothing yet free the manager for the next press.
    GetScene().Destroy(button);
    Step();
    Effects()[0]->GetComponent<DartChooseUiFx>()->Hit();
    StepSeconds(0.3f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(manager.isWorking);
}

TEST_F(MenuButtons, ADartHitShowsAtTheTouchAndTheMessageFollows) {
    platform::SceneObject& button = MenuButton("Start", {500, 300});
    auto& fx = button.AddComponent<BtnShowDartHitFX>();
    fx.dartFX = Fx("HitFx", false);
    fx.targetScript = probe;
    Step();
    // The button covers x 500 to 700 and y 300 to 380, so its middle is (600, 340). The touch lies
    // off that middle, which lets the check below tell an effect at the touch from a centred one.
    Click({560, 330});
    ASSERT_EQ(Effects().size(), 1u);
    platform::SceneObject& hit = Effects()[0]->Object();
    EXPECT_EQ(hit.Parent(), &button);
    EXPECT_EQ(hit.GetComponent<platform::RectTransform>()->ScreenRect().Center(), (platform::Vec2{560, 330}));
    StepSeconds(0.2f);
    Click({560, 330});  // pressing again restarts the wait
    // By now 0.4 s have passed since the first press but 0.2 s since the second. The message comes
    // within the next 0.1 s, so the wait is counted from the latest press.
    StepSeconds(0.2f);
    EXPECT_TRUE(journal.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Play"}));
    // Hiding the button drops a pending call.
    Click({560, 330});
    button.SetActive(false);
    // Longer than the whole wait, so a call that survived the hiding would have added a second
    // entry.
    StepSeconds(0.5f);
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace input_testing
