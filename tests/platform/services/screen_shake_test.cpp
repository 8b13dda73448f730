/*
 * Sends shake requests to the scene's main camera and follows them over time. The requests gather
 * as separate effects in one CameraShake on that camera, whose summed offset reaches the camera
 * and then the drawn view, while the transform stays as it was. Tests add the camera first,
 * request shakes, then step the clock and compare the active count and the offset with what each
 * effect should still give.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/register.h"
#include "platform/services/screen_shake.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// Writes the camera position every late frame, as the follow camera does.
class Follow final : public Behaviour {
public:
    Vec3 target{4, 2, -10};

protected:
    void OnLateUpdate() override { GetTransform().SetPosition(target); }
};

class ScreenShakeTest : public EngineFixture {
protected:
    ScreenShakeTest() { RegisterServicesTypes(engine.Types()); }
    // Not called by the constructor, because some tests need a scene without a main camera. The
    // position is away from the origin, so a view or transform that lost it would show.
    Camera& AddCamera() {
        SceneObject& o = GetScene().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({4, 2, -10});
        return o.AddComponent<Camera>();
    }
};

TEST_F(ScreenShakeTest, RequestFormsTakeTheirDefaults) {
    Camera& cam = AddCamera();
    Scene& scene = GetScene();
    ASSERT_TRUE(ScreenShake(scene));
    ASSERT_TRUE(ScreenShake(scene, 0.5f));
    ASSERT_TRUE(ScreenShake(scene, 0.5f, 30.0f));
    ASSERT_TRUE(ScreenShake(scene, 0.5f, 30.0f, 4.0f));
    const auto effects = cam.GetComponent<CameraShake>()->Effects();
    ASSERT_EQ(effects.size(), 4u);
    struct Want {
        float duration, speed, size;
    };
    // One row for each request above, in the order made: what a call leaves out becomes duration
    // 1, speed 15 or size 2.
    const Want want[] = {{1, 15, 2}, {0.5f, 15, 2}, {0.5f, 30, 2}, {0.5f, 30, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(effects[i].duration, want[i].duration) << i;
        EXPECT_EQ(effects[i].speed, want[i].speed) << i;
        EXPECT_EQ(effects[i].size, want[i].size) << i;
    }
    // Later requests reuse the component that the first one added.
    EXPECT_EQ(cam.Object().GetComponents<CameraShake>().size(), 1u);
}

TEST_F(ScreenShakeTest, WithoutAMainCameraNothingHappens) {
    EXPECT_FALSE(ScreenShake(GetScene(), 1, 15, 2));
    Camera& cam = AddCamera();
    // The tag alone is not enough: a disabled camera counts as no main camera, and the refused
    // request must not leave a component on it.
    cam.SetEnabled(false);
    EXPECT_FALSE(ScreenShake(GetScene()));
    EXPECT_EQ(cam.GetComponent<CameraShake>(), nullptr);
}

TEST_F(ScreenShakeTest, EachEffectEndsAfterItsOwnDurationAndTheOffsetReturnsToZero) {
    Camera& cam = AddCamera();
    ScreenShake(GetScene(), 0.5f, 15, 2);
    ScreenShake(GetScene(), 1.0f, 15, 2);  // same frame: both run
    auto& shake = *cam.GetComponent<CameraShake>();
    Step();
    EXPECT_EQ(shake.ActiveCount(), 2);
    EXPECT_NE(cam.ShakeOffset(), Vec2{});
    // With the first tick the elapsed time is about 0.467 s, just short of the shorter effect. The
    // next checks fall near 0.567, 0.967 and 1.067 s, on either side of each effect's end.
    StepSeconds(0.45f);
    EXPECT_EQ(shake.ActiveCount(), 2);
    StepSeconds(0.1f);
    EXPECT_EQ(shake.ActiveCount(), 1);
    StepSeconds(0.4f);
    EXPECT_EQ(shake.ActiveCount(), 1);
    StepSeconds(0.1f);
    EXPECT_EQ(shake.ActiveCount(), 0);
    EXPECT_EQ(cam.ShakeOffset(), Vec2{});
    EXPECT_EQ(cam.GetTransform().Position(), (Vec3{4, 2, -10}));
}

TEST_F(ScreenShakeTest, OffsetStaysWithinTheAmplitudeAndStackedShakesAddUp) {
    Camera& cam = AddCamera();
    ScreenShake(GetScene(), 2.0f, 15, 2);
    auto& shake = *cam.GetComponent<CameraShake>();
    float peak = 0.0f;
    // Sixty ticks are one second, half the duration, so the effect stays active for every check.
    for (int i = 0; i < 60; ++i) {
        Step();
        const Vec2 o = shake.Offset();
        // Each axis is bounded by size times 0.008, here 0.016, with a little room for rounding.
        EXPECT_LE(std::fabs(o.x), 2 * 0.008f + 1e-6f);
        EXPECT_LE(std::fabs(o.y), 2 * 0.008f + 1e-6f);
        peak = std::max(peak, std::fabs(o.x));
        Vec2 sum;
        for (const auto& e : shake.Effects())
            sum += CameraShake::OffsetOf(e);
        EXPECT_EQ(o, sum);
    }
    // An offset stuck at zero would pass the bounds above, so the peak has to show movement.
    EXPECT_GT(peak, 0.005f);  // it really moves

    ScreenShake(GetScene(), 2.0f, 15, 2);
    ScreenShake(GetScene(), 2.0f, 15, 10);
    Step();
    // The first shake has used about 1 s of its 2 s, so it still counts beside the two new ones.
    ASSERT_EQ(shake.ActiveCount(), 3);
    Vec2 sum;
    for (const auto& e : shake.Effects())
        sum += CameraShake::OffsetOf(e);
    EXPECT_EQ(shake.Offset(), sum);
    EXPECT_EQ(cam.ShakeOffset(), sum);
}

TEST_F(ScreenShakeTest, TheFollowCameraNeitherOverwritesNorAccumulatesTheOffset) {
    Camera& cam = AddCamera();
    cam.Object().AddComponent<Follow>();
    NullRenderBackend backend;
    engine.AddSystem(backend);
    ScreenShake(GetScene(), 1.0f, 15, 2);
    for (int i = 0; i < 40; ++i) {
        Step();
        // The transform keeps what the follow camera wrote; only the drawn view moves.
        EXPECT_EQ(cam.GetTransform().Position(), (Vec3{4, 2, -10}));
        const Vec2 drawn = backend.LastList().view.center;
        // The view is the written position plus this frame's offset alone; offsets added up over
        // the 40 ticks would drift away from it.
        EXPECT_NEAR(drawn.x, 4.0f + cam.ShakeOffset().x, 1e-6f);
        EXPECT_NEAR(drawn.y, 2.0f + cam.ShakeOffset().y, 1e-6f);
    }
    // The backend is a local while the engine belongs to the fixture, so it is taken out before it
    // goes out of scope.
    engine.RemoveSystem(backend);
}

TEST_F(ScreenShakeTest, TimeScaleZeroHoldsTheShakeAndAZeroDurationEndsAtOnce) {
    Camera& cam = AddCamera();
    ScreenShake(GetScene(), 0.2f);
    auto& shake = *cam.GetComponent<CameraShake>();
    Step();
    engine.GetClock().SetTimeScale(0.0f);
    // A hundred ticks are over 1.6 s of unscaled time, far beyond the 0.2 s duration.
    Step(100);
    EXPECT_EQ(shake.ActiveCount(), 1);
    engine.GetClock().SetTimeScale(1.0f);
    ScreenShake(GetScene(), 0.0f);
    ScreenShake(GetScene(), -1.0f);
    Step();
    // Both requests without a positive duration are gone after one tick, and the first shake, only
    // about two ticks old in game time, remains.
    EXPECT_EQ(shake.ActiveCount(), 1);
    StepSeconds(0.25f);
    EXPECT_EQ(shake.ActiveCount(), 0);
}

TEST_F(ScreenShakeTest, TheShakeEndsWithItsCamera) {
    Camera& first = AddCamera();
    ScreenShake(GetScene(), 5.0f);
    Step();
    GetScene().Destroy(first.Object());
    // Lets the destruction take effect before the scene is asked for a main camera again.
    Step();
    EXPECT_FALSE(ScreenShake(GetScene()));
    Camera& second = AddCamera();
    EXPECT_TRUE(ScreenShake(GetScene(), 0.1f));
    // Only the new request is counted; the 5 s shake did not pass to the second camera.
    EXPECT_EQ(second.GetComponent<CameraShake>()->ActiveCount(), 1);
}

}  // namespace
}  // namespace platform::testing
