/*
 * Steps an engine with an animated object and checks which sprite its renderer shows. The fixture
 * parses a controller from JSON and registers a SpriteLibrary and a SpriteFramePresenter as
 * services. As the engine steps, the AnimatorComponent arrives at a frame name, and the sprite of
 * that name from the library ends up on the SpriteRenderer. Tests read it back through Shown()
 * after a number of steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/animator_component.h"
#include "platform/anim/load_controller.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_frame_presenter.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// walk: three frames at 10 fps, looping; hurt: a frame no atlas has.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "hit", "type": "trigger"}],
  "states": [
    {"name": "walk", "clip": {"frames": ["walk_0", "walk_1", "walk_2"], "fps": 10, "loop": true}},
    {"name": "hurt", "clip": {"frames": ["not_drawn"], "fps": 10, "loop": true}}
  ],
  "anyState": [{"to": "hurt", "conditions": [{"param": "hit"}]}],
  "entry": "walk"
})";

class AnimatedSprites : public EngineFixture {
protected:
    AnimatedSprites() {
        // The library is registered first because the presenter is constructed with a reference to
        // it.
        SpriteLibrary& library = engine.SetService(std::make_unique<SpriteLibrary>());
        // "still" is in the library but in no clip, so seeing it means no animation frame has been
        // applied yet. "not_drawn" is left out on purpose for the hurt state.
        for (const char* name : {"walk_0", "walk_1", "walk_2", "still"}) {
            Sprite sprite;
            sprite.name = name;
            sprite.width = sprite.height = 32;
            library.Add(std::move(sprite));
        }
        engine.SetService<FramePresenter>(std::make_unique<SpriteFramePresenter>(library));
        AnimLoadResult parsed = ParseAnimatorController(kWalker, "content/anim/walker.json", "walker");
        // EXPECT instead of ASSERT, because ASSERT returns from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(parsed.Ok()) << parsed.ErrorText();
        controller = parsed.controller;
    }

    /// An animated object whose sprite renderer sits on `holder` (the object itself or a child).
    AnimatorComponent& MakeWalker(bool rendererOnChild) {
        SceneObject& walker = GetScene().CreateObject("Walker");
        SceneObject& holder = rendererOnChild ? GetScene().CreateObject("Body", &walker) : walker;
        renderer = &holder.AddComponent<SpriteRenderer>();
        renderer->sprite = engine.Service<SpriteLibrary>()->Find("still");
        auto& anim = walker.AddComponent<AnimatorComponent>();
        anim.SetController(controller);
        return anim;
    }

    [[nodiscard]] std::string Shown() const { return std::string(renderer->sprite.Name()); }

    AnimControllerRef controller;
    // Not owned: points at the latest walker's renderer and is valid only while that object lives,
    // so Shown() needs a MakeWalker call first.
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimatedSprites, TheSpriteFollowsTheClipFramesOnTheObjectOrItsChild) {
    for (bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "renderer on a child" : "renderer on the object");
        AnimatorComponent& anim = MakeWalker(onChild);
        EXPECT_EQ(Shown(), "still") << "nothing changes before the first animation step";
        Step(1);
        EXPECT_EQ(Shown(), "walk_0");
        // Seven steps so far: 7 / 60 = 0.117 s, which at 10 fps is frame index 1.
        Step(6);  // 0.117 s
        EXPECT_EQ(Shown(), "walk_1");
        // Nineteen steps so far: 0.317 s at 10 fps is index 3, which wraps to 0 in a clip of three
        // frames.
        Step(12);  // 0.317 s: the loop has come round
        EXPECT_EQ(Shown(), "walk_0");
        EXPECT_EQ(Shown(), anim.CurrentFrame());
        GetScene().Destroy(anim.Object());
        Step(1);
    }
}

TEST_F(AnimatedSprites, AFrameNoAtlasHasKeepsTheLastSpriteShown) {
    AnimatorComponent& anim = MakeWalker(false);
    Step(7);
    ASSERT_EQ(Shown(), "walk_1");
    // The animator does change state here; only the sprite for the new frame name is missing, so
    // the renderer keeps what it had.
    anim.SetTrigger("hit");
    Step(1);
    EXPECT_TRUE(anim.IsInState("hurt"));
    EXPECT_EQ(Shown(), "walk_1");
}

TEST_F(AnimatedSprites, APausedAnimatorLeavesItsSpriteAlone) {
    AnimatorComponent& anim = MakeWalker(false);
    Step(1);
    anim.SetEnabled(false);
    Step(20);
    EXPECT_EQ(Shown(), "walk_0");
    // Enabling is enough to carry on; the controller does not have to be set again.
    anim.SetEnabled(true);
    Step(6);
    EXPECT_EQ(Shown(), "walk_1");
}

}  // namespace
}  // namespace platform::testing
