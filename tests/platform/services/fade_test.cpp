/*
 * Runs fades as sequences on one object while the colour they change sits on another, so caller
 * and target can be stopped or destroyed apart. The probe that starts each fade also samples the
 * target's alpha in its late update, which gives one value per tick. Tests start a fade, advance
 * the fixture's clock with Step or StepSeconds, then compare the alpha with the curve or with a
 * value held earlier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map_renderer.h"
#include "platform/services/fade.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// Records the alpha its target shows at the end of every tick, so the curve can be read frame by frame.
class AlphaProbe final : public Behaviour {
public:
    ColorTarget* target = nullptr;
    std::vector<float> alphas;

protected:
    void OnLateUpdate() override {
        if (target) alphas.push_back(target->GetColor().a);
    }
};

class FadeTest : public EngineFixture {
protected:
    // The warm-up tick leaves a sample of its own, so the list is cleared: alphas[0] then belongs
    // to the first tick a test runs.
    FadeTest() {
        SceneObject& o = GetScene().CreateObject("cover");
        sprite = &o.AddComponent<SpriteRenderer>();
        caller = &GetScene().CreateObject("trigger").AddComponent<AlphaProbe>();
        caller->target = sprite;
        Step();
        caller->alphas.clear();
    }
    SpriteRenderer* sprite = nullptr;
    AlphaProbe* caller = nullptr;
};

TEST_F(FadeTest, CurveEndpointsAndMidpoint) {
    // Inputs outside 0 to 1 are held at the ends. The inner values fit 3t^2 - 2t^3: at 0.25 that
    // is 0.1875 - 0.03125 = 0.15625.
    const struct {
        float t, s;
    } cases[] = {{-1.0f, 0.0f},     {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f},
                 {0.75f, 0.84375f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FadeCurve(c.t), c.s) << c.t;
}

TEST_F(FadeTest, ColourAtOnceAlphaAlongTheCurveAndExactlyTheTargetAtTheEnd) {
    sprite->color = {0.2f, 0.3f, 0.4f, 1.0f};
    // Ten frames of 1/60 s: t = 0, 0.1, ..., then the frame that finds t >= 1 sets the target.
    caller->StartSequence(Fade(sprite, {1.0f, 0.5f, 0.0f, 0.2f}, 10.0f / 60.0f));
    // The first step ran inside the start: colour already the target's, alpha still a0.
    EXPECT_EQ(sprite->color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    Step(12);
    ASSERT_GE(caller->alphas.size(), 12u);
    // The step at t = 0 ran before any tick, so frame n is sample n - 1. Frame 5 has t = 0.5 and
    // curve 0.5, giving 1 - 0.8 * 0.5 = 0.6.
    for (int frame = 1; frame <= 9; ++frame) {
        const float t = static_cast<float>(frame) / 10.0f;
        EXPECT_NEAR(caller->alphas[frame - 1], 1.0f + (0.2f - 1.0f) * FadeCurve(t), 1e-4f) << frame;
    }
    EXPECT_EQ(sprite->color.a, 0.2f);
    EXPECT_EQ(caller->RunningSequenceCount(), 0);
    for (std::size_t i = 1; i < caller->alphas.size(); ++i)
        EXPECT_LE(caller->alphas[i], caller->alphas[i - 1]);
}

TEST_F(FadeTest, StartsFromThePresentAlphaAndRunsInGameTime) {
    sprite->color.a = 0.5f;
    caller->StartSequence(Fade(sprite, {1, 1, 1, 1}, 0.5f));
    engine.GetClock().SetTimeScale(0.0f);
    Step();
    const float paused = sprite->color.a;
    Step(60);
    EXPECT_EQ(sprite->color.a, paused);  // the frame time is 0: the fade waits
    // The tolerance has room for one frame of progress: t = 0.033 lifts the alpha by only about
    // 0.0016.
    EXPECT_NEAR(paused, 0.5f, 0.01f);
    engine.GetClock().SetTimeScale(1.0f);
    // Half of the 0.5 s gives curve 0.5 and alpha 0.5 + 0.5 * 0.5 = 0.75; one frame here is worth
    // about 0.025.
    StepSeconds(0.25f);
    EXPECT_NEAR(sprite->color.a, 0.75f, 0.03f);
    StepSeconds(0.3f);
    EXPECT_EQ(sprite->color.a, 1.0f);
}

TEST_F(FadeTest, StopAllOrDeactivatingTheCallerEndsIt) {
    caller->StartSequence(Fade(sprite, {1, 1, 1, 0}, 0.5f));
    // At t = 0.2 the curve is 0.104, so the alpha is near 0.9, strictly between both ends.
    StepSeconds(0.1f);
    caller->StopAllSequences();
    const float held = sprite->color.a;
    EXPECT_GT(held, 0.0f);
    EXPECT_LT(held, 1.0f);
    // Longer than the 0.4 s that were left, so a fade still running would have changed the alpha.
    StepSeconds(1.0f);
    EXPECT_EQ(sprite->color.a, held);

    // A new fade starts from where the old one stopped.
    caller->StartSequence(Fade(sprite, {1, 1, 1, 1}, 0.5f));
    StepSeconds(0.1f);
    caller->Object().SetActive(false);
    const float heldAgain = sprite->color.a;
    EXPECT_GT(heldAgain, held);
    StepSeconds(1.0f);
    EXPECT_EQ(sprite->color.a, heldAgain);
}

TEST_F(FadeTest, ADestroyedTargetEndsTheFadeQuietly) {
    caller->StartSequence(Fade(sprite, {1, 1, 1, 0}, 0.5f));
    caller->target = nullptr;  // the probe must not read the dead sprite
    GetScene().Destroy(sprite->Object());
    // Destroying the target does not end the sequence by itself; it is still counted until later
    // ticks resume it.
    EXPECT_EQ(caller->RunningSequenceCount(), 1);
    Step(2);
    EXPECT_EQ(caller->RunningSequenceCount(), 0);
}

TEST_F(FadeTest, ZeroDurationSetsTheColourAtOnceAndTileMapsFadeToo) {
    TileMapRenderer& map = GetScene().CreateObject("room").AddComponent<TileMapRenderer>();
    caller->target = &map;
    caller->StartSequence(Fade(&map, {0, 0, 0, 0.3f}, 0.0f));
    EXPECT_EQ(map.color, (Color{0, 0, 0, 0.3f}));
    // No tick has run: with no duration the whole sequence finishes inside StartSequence.
    EXPECT_EQ(caller->RunningSequenceCount(), 0);
    caller->StartSequence(Fade(&map, {1, 1, 1, 1}, 0.2f));
    StepSeconds(0.3f);
    EXPECT_EQ(map.color, Color::White());
}

}  // namespace
}  // namespace platform::testing
