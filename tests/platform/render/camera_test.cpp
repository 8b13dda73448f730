/*
 * Checks a camera's conversions between world, screen and viewport, the choice of the scene's main
 * camera, and the shake offset used for rendering. The conversions depend on the camera's
 * position, its orthographicSize (half the view's height) and the screen size held per engine, all
 * of which the tests change on a live camera. The main camera tests change tags, enabled states
 * and objects one at a time and ask again after each change, so a stale answer would show.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "render_test_support.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

class CameraTest : public EngineFixture {};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldScreenAndViewportRoundTripAtThreeScreenSizesWithAMovedZoomedCamera) {
    struct Case {
        int width, height;
    };
    const Case screens[] = {{1280, 720}, {2400, 1080}, {768, 1024}};
    Camera& cam = AddCamera(GetScene(), {37.5f, -4.25f, -10.0f}, 3.7f);
    // The points differ in z and two lie outside the view: a round trip must bring back the depth
    // and must not clamp to the screen.
    const Vec3 worldPoints[] = {
        {37.5f, -4.25f, 0}, {40.1f, -2.0f, 0}, {30.0f, -9.0f, 2.5f}, {100.0f, 50.0f, -1.0f}};
    for (const Case& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // The same camera is used for all sizes, so its conversions have to read the screen anew
        // instead of keeping the size it was created with.
        Screen::Of(engine).width = s.width;
        Screen::Of(engine).height = s.height;
        for (Vec3 w : worldPoints) {
            ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w, 1e-3f);
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(w)), w, 1e-3f);
            ExpectNear(cam.ScreenToViewportPoint(cam.WorldToScreenPoint(w)), cam.WorldToViewportPoint(w),
                       1e-5f);
        }
        // The view's corners land on the screen's corners: top-left is pixel (0, 0), y grows down.
        const float halfW = 3.7f * static_cast<float>(s.width) / static_cast<float>(s.height);
        // The expected z of 10 is the distance from the camera at z = -10 to the plane z = 0. At
        // 1280 by 720, halfW is 3.7 * 16 / 9, about 6.58.
        ExpectNear(cam.WorldToScreenPoint({37.5f - halfW, -4.25f + 3.7f, 0}), {0, 0, 10}, 1e-2f);
        ExpectNear(cam.WorldToScreenPoint({37.5f + halfW, -4.25f - 3.7f, 0}),
                   {static_cast<float>(s.width), static_cast<float>(s.height), 10}, 1e-2f);
        // Viewport (0, 0) is the bottom-left corner, while screen (0, 0) is the top-left one.
        ExpectNear(cam.ViewportToWorldPoint({0, 0, 10}), {37.5f - halfW, -4.25f - 3.7f, 0}, 1e-4f);
        EXPECT_NEAR(cam.HalfWidth(), halfW, 1e-5f);
        const Rect view = cam.ViewRect();
        EXPECT_NEAR(view.Size().x, 2 * halfW, 1e-4f);
        EXPECT_NEAR(view.Size().y, 7.4f, 1e-4f);
    }
}

TEST_F(CameraTest, ZoomingChangesTheScaleAroundTheCameraCentre) {
    Camera& cam = AddCamera(GetScene(), {10, 0, -10}, 5.0f);
    // The centre of the 1280 by 720 screen is (640, 360). At size 5 a unit is 720 / 10 = 72
    // pixels, so the point lands at (784, 288); at size 2.5 a unit is 144 pixels and it lands at
    // (928, 216).
    const Vec3 before = cam.WorldToScreenPoint({12, 1, 0});
    cam.orthographicSize = 2.5f;
    const Vec3 after = cam.WorldToScreenPoint({12, 1, 0});
    // Twice the zoom puts the point twice as far from the screen's centre.
    EXPECT_NEAR(after.x - 640.0f, 2.0f * (before.x - 640.0f), 1e-3f);
    EXPECT_NEAR(after.y - 360.0f, 2.0f * (before.y - 360.0f), 1e-3f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneThenTheFirstEnabledOne) {
    Scene& scene = GetScene();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& plain = AddCamera(scene, {}, 5, "Untagged");
    EXPECT_EQ(Camera::Main(scene), &plain);
    Camera& tagged = AddCamera(scene, {}, 5, "MainCamera");
    EXPECT_EQ(Camera::Main(scene), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &plain);
    // Enabled again first, so that the inactive object is the sole reason for passing over the
    // tagged camera next.
    tagged.SetEnabled(true);
    tagged.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &plain);
    // The tagged camera's object is still inactive, so no candidate is left.
    scene.Destroy(plain.Object());
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

// The main camera is kept between calls; every change a search by type would see must still show.
TEST_F(CameraTest, MainCameraFollowsCamerasAddedMovedRetaggedAndActivatedLater) {
    Scene& scene = GetScene();
    Camera& a = AddCamera(scene, {}, 5, "Untagged");
    // Created before b's object but given its camera after b: the order that decides is that of
    // the objects, not of the components.
    SceneObject& older = scene.CreateObject("older");
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    Camera& waiting = hidden.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &a);

    // A camera added later to an object created before b still comes before b, as in a search.
    Camera& b = AddCamera(scene, {}, 5, "Untagged");
    scene.Destroy(a.Object());
    EXPECT_EQ(Camera::Main(scene), &b);
    Camera& onOlder = older.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &onOlder);

    hidden.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &onOlder) << "an inactive object's camera is not a candidate";
    hidden.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &waiting);
    hidden.SetTag("Untagged");
    b.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &b);
    // Destroys the camera component, not its object. The object keeps the MainCamera tag, which
    // must count for nothing without a camera, and the choice falls back to the earliest object.
    scene.Destroy(b);
    EXPECT_EQ(Camera::Main(scene), &onOlder);

    // Inside a batch (a scene being loaded) a camera counts before its creation hook has run.
    scene.Destroy(older);
    scene.Destroy(hidden);
    scene.BeginBatch();
    Camera& loaded = AddCamera(scene);
    EXPECT_EQ(Camera::Main(scene), &loaded);
    scene.EndBatch();
    EXPECT_EQ(Camera::Main(scene), &loaded);
}

TEST_F(CameraTest, ShakeOffsetMovesOnlyTheRenderedView) {
    Camera& cam = AddCamera(GetScene(), {1, 2, -10}, 3.0f);
    const Vec3 screenBefore = cam.WorldToScreenPoint({1.5f, 2.5f, 0});
    cam.SetShakeOffset({0.25f, -0.5f});
    // Conversions ignore the shake, so a world point keeps its pixel while the picture trembles.
    ExpectNear(cam.WorldToScreenPoint({1.5f, 2.5f, 0}), screenBefore, 1e-5f);
    EXPECT_EQ(cam.GetTransform().Position(), (Vec3{1, 2, -10}));
    // The offset is added to the camera's position: 1 + 0.25 = 1.25 and 2 - 0.5 = 1.5.
    EXPECT_NEAR(cam.RenderCenter().x, 1.25f, 1e-6f);
    EXPECT_NEAR(cam.RenderCenter().y, 1.5f, 1e-6f);
    EXPECT_NEAR(cam.RenderViewRect().min.y, cam.ViewRect().min.y - 0.5f, 1e-6f);
}

TEST_F(CameraTest, DegenerateScreenDoesNotDivideByZero) {
    Camera& cam = AddCamera(GetScene(), {0, 0, -10}, 5.0f);
    // With both at zero a plain width / height would be 0 / 0, which is not a number. The checks
    // ask for finite results, not particular ones.
    Screen::Of(engine).width = 0;
    Screen::Of(engine).height = 0;
    const Vec3 p = cam.ScreenToWorldPoint({10, 10, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Now the view has no height either, a second possible divisor of zero on top of the empty
    // screen.
    cam.orthographicSize = 0.0f;
    const Vec3 v = cam.WorldToViewportPoint({3, 3, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

}  // namespace
}  // namespace platform::testing
