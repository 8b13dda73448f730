/*
 * Checks two camera helpers by moving or creating scene objects, stepping ticks and comparing
 * positions with hand-worked values. One helper shifts a background layer by a percentage of the
 * camera's move; the other eases a camera toward a character it finds without being told.
 */
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "camera/follow_player_offset.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "player/test_player_movement_fixture.h"

namespace hero_testing {
namespace {

class Helpers : public HeroLevel {};

TEST_F(Helpers, AParallaxLayerFollowsItsPercentOfTheCameraMove) {
    platform::SceneObject& cam = GetScene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<platform::Camera>();
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto layer = [&](float speed) -> platform::SceneObject& {
        platform::SceneObject& o = GetScene().CreateObject("Layer");
        o.GetTransform().SetPosition({1.0f, 2.0f, 5.0f});
        o.AddComponent<FollowPlayerOffset>().speed = speed;
        return o;
    };
    platform::SceneObject& slow = layer(1.0f);
    platform::SceneObject& full = layer(100.0f);
    // This tick runs before the camera moves, so the layers start from the camera's position at
    // the origin.
    Step();
    cam.GetTransform().SetPosition({50.0f, -10.0f, -10.0f});
    Step();
    const platform::Vec3 s = slow.GetTransform().Position();
    const platform::Vec3 f = full.GetTransform().Position();
    // The speed is a percentage: 1% of the move (50, -10) is (0.5, -0.1), added to the start (1,
    // 2). At 100% the layer lands on (51, -8), and its own depth is kept.
    EXPECT_NEAR(s.x, 1.5f, 1e-5f);
    EXPECT_NEAR(s.y, 1.9f, 1e-5f);
    EXPECT_FLOAT_EQ(s.z, 5.0f);
    EXPECT_NEAR(f.x, 51.0f, 1e-4f);
    EXPECT_NEAR(f.y, -8.0f, 1e-4f);
}

TEST_F(Helpers, ATrackingCameraEasesTowardTheCharacter) {
    platform::SceneObject& character = GetScene().CreateObject("Character");
    character.GetTransform().SetPosition({10.0f, 4.0f, 0.0f});
    platform::SceneObject& cam = GetScene().CreateObject("Camera");
    auto& tracking = cam.AddComponent<CameraController>();
    Step();
    EXPECT_EQ(tracking.target.Get(), &character);
    // 2 x 3 / 60 = a tenth of the way per tick.
    EXPECT_NEAR(cam.GetTransform().Position().x, 1.1f, 1e-4f);
    // The resting place is (11, 4, -15), one unit ahead of the character in x, so the first tenth
    // from the origin gives 1.1 and -1.5.
    EXPECT_NEAR(cam.GetTransform().Position().z, -1.5f, 1e-4f);
    Step(300);
    EXPECT_NEAR(cam.GetTransform().Position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(cam.GetTransform().Position().y, 4.0f, 1e-3f);
    EXPECT_NEAR(cam.GetTransform().Position().z, -15.0f, 1e-3f);
}

}  // namespace
}  // namespace hero_testing
