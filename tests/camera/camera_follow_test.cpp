/*
 * Runs a hero and a follow camera in a stepped level and checks where the camera ends up and how
 * large its view is. Tests place the hero and the camera's limit rectangle through Build, then
 * press keys, zoom, kill the hero or add map objects, step some ticks and read the result through
 * Cam and Size. Both readers go through the follow pointer, which is null until a test has made
 * its camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "camera/camera_follow.h"
#include "game/game_manager.h"
#include "platform/data/level_map_info.h"
#include "platform/input/key.h"
#include "player/test_player_movement_fixture.h"

namespace hero_testing {
namespace {

using platform::Key;

class Follow : public HeroLevel {
protected:
    Player* hero = nullptr;
    CameraFollow* follow = nullptr;

    // The 30 ticks, half a second, run before any test takes a baseline, so start-up movement of
    // hero and camera is not mistaken for a reaction.
    void Build(platform::Vec2 min, platform::Vec2 max, float heroX = 0.0f) {
        Floor();
        hero = &MakeHero({heroX, 0.02f});
        follow = &MakeCamera(min, max);
        Step(30);
    }
    [[nodiscard]] platform::Vec3 Cam() const { return follow->GetTransform().Position(); }
    [[nodiscard]] float Size() const { return follow->camera->orthographicSize; }
};

TEST_F(Follow, NearTheLeftEdgeTheCameraStopsAtHalfAViewFromIt) {
    Build({-6.0f, -3.0f}, {1000.0f, 1000.0f});
    ASSERT_TRUE(follow->manualControl) << "the hero drives the camera";
    const float halfWidth = follow->CameraHalfWidth();
    // Half the view's height is the orthographic size 3; times the 1280 by 720 aspect this gives
    // about 5.333.
    EXPECT_NEAR(halfWidth, 3.0f * 1280.0f / 720.0f, 1e-4f);
    Press(Key::A);
    Step(240);
    // The view's left edge rests on the limit: -6 + 5.333 = -0.667 for the centre.
    EXPECT_FLOAT_EQ(Cam().x, -6.0f + halfWidth);
    // The hero walked on to the level's edge, well left of the view's centre.
    EXPECT_LT(hero->GetTransform().Position().x, Cam().x - 4.0f);
    EXPECT_GE(Body(*hero).min.x, -6.0f - 0.1f);
    EXPECT_FLOAT_EQ(Cam().z, -10.0f);
}

TEST_F(Follow, AHeroStandingInsideTheFocusBoxLeavesTheViewStill) {
    Build({-100.0f, -100.0f}, {100.0f, 100.0f});
    // The limits lie 100 units away in every direction, so clamping cannot be what keeps this
    // value still.
    const float x = Cam().x;
    Step(60);
    EXPECT_FLOAT_EQ(Cam().x, x);
    // A short step stays inside the 2-unit box: still no horizontal camera move.
    Press(Key::D);
    Step(4);
    Release(Key::D);
    Step(30);
    EXPECT_FLOAT_EQ(Cam().x, x);
    // Walking on pushes the box and drags the view.
    Press(Key::D);
    Step(60);
    EXPECT_GT(Cam().x, x + 1.0f);
}

TEST_F(Follow, RunningLooksAheadByTheFullDistance) {
    Build({-100.0f, -100.0f}, {100.0f, 100.0f});
    follow->lookAheadDstX = 2.0f;
    Press(Key::D);
    Step(180);
    EXPECT_NEAR(follow->currentLookAheadX, 2.0f, 0.05f);
    // Look-ahead is an offset on top of the focus box, so the camera leads the box's centre by the
    // whole 2 units.
    EXPECT_NEAR(Cam().x - follow->focusArea.centre.x, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(Cam().z, -10.0f);
}

TEST_F(Follow, ZoomZonesPullTheSizeTowardTheirValueAndBack) {
    Build({-100.0f, -100.0f}, {100.0f, 100.0f});
    ASSERT_FLOAT_EQ(Size(), 3.0f);
    follow->ZoomIn(5.0f);
    Step();
    // One tick covers kDt of the remaining gap: 5 - 3 = 2, so the size grows by 2/60 to about
    // 3.033.
    EXPECT_NEAR(Size(), 3.0f + 2.0f * (1.0f * kDt), 1e-4f);
    Step(600);
    EXPECT_NEAR(Size(), 5.0f, 0.01f);
    follow->ZoomOut();
    // At the opening rate of ZoomIn about 0.27 of the 2 units would be left after 120 ticks, so
    // this holds only if the way back is quicker.
    Step(120);
    EXPECT_NEAR(Size(), 3.0f, 0.01f);
}

TEST_F(Follow, IdleZoomInAfterThreeSecondsAndBackOnAKey) {
    Floor();
    hero = &MakeHero({0.0f, 0.02f});
    follow = &MakeCamera();
    follow->allowAutoZoomIn = true;
    GameManager& manager = GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    // The manager gets one tick in the scene before StartGame is called on it.
    Step();
    manager.StartGame();
    Step(170);  // 2.85 s idle
    EXPECT_NEAR(Size(), 3.0f, 1e-4f);
    // 290 ticks, about 4.8 seconds, have now passed without a key, enough for the delay and the
    // zoom to 2.4.
    Step(120);
    EXPECT_NEAR(Size(), 2.4f, 0.01f);
    Press(Key::J);
    Step(30);
    EXPECT_NEAR(Size(), 3.0f, 0.01f);
}

struct LimitCase {
    const char* name;
    bool map;
    // Read only when map is true, because the limits object is made as a child of the map.
    bool limits;
    platform::Vec2 min;
    platform::Vec2 max;
};

class LevelRectangle : public Follow, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LevelRectangle, ComesFromTheMapsLimitsElseItsExtentElseTheCamera) {
    const LimitCase& c = GetParam();
    if (c.map) {
        platform::SceneObject& map = GetScene().CreateObject("Level Map 1");
        map.GetTransform().SetPosition({-10.0f, -2.0f, 0.0f});
        // The extent is relative to the map object: -10 + 120 = 110 on the right and -2 + 30 = 28
        // at the top.
        map.AddComponent<platform::LevelMapInfo>().bounds = {{0.0f, 0.0f}, {120.0f, 30.0f}};
        if (c.limits) {
            auto& limits = GetScene().CreateObject("CameraLimits", &map).AddComponent<CameraLimits>();
            // Limits count as world positions: the expected left edge is -4, not -14, although the
            // parent map stands at x = -10.
            limits.limitLeft = -4.0f;
            limits.limitRight = 60.0f;
            limits.limitDown = -1.0f;
            limits.limitUp = 20.0f;
        }
    }
    // The camera's own rectangle is the same in each case, so a map that is present has to
    // override it.
    Build({-6.0f, -3.0f}, {1000.0f, 1000.0f});
    EXPECT_EQ(follow->_min.x, c.min.x);
    EXPECT_EQ(follow->_min.y, c.min.y);
    EXPECT_EQ(follow->_max.x, c.max.x);
    EXPECT_EQ(follow->_max.y, c.max.y);
}

INSTANTIATE_TEST_SUITE_P(Sources, LevelRectangle,
                         ::testing::Values(LimitCase{"camera_fields", false, false, {-6, -3}, {1000, 1000}},
                                           LimitCase{"map_extent", true, false, {-10, -2}, {110, 28}},
                                           LimitCase{"map_limits", true, true, {-4, -1}, {60, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Follow, ALevelSmallerThanTheViewShowsItsLeftAndBottomEdges) {
    // The level is 6 by 4 units and the view about 10.67 by 6, so the limits on opposite sides
    // cannot both hold; left and bottom win, giving a centre of about (3.33, 2).
    Build({-2.0f, -1.0f}, {4.0f, 3.0f}, 1.0f);
    Step(60);
    EXPECT_FLOAT_EQ(Cam().x, -2.0f + follow->CameraHalfWidth());
    EXPECT_FLOAT_EQ(Cam().y, -1.0f + Size());
}

TEST_F(Follow, ADeadHeroNoLongerMovesTheCamera) {
    Build({-100.0f, -100.0f}, {100.0f, 100.0f});
    hero->Kill();
    const platform::Vec3 at = Cam();
    // 20 units is far outside the focus box, so a camera still tracking the hero would move
    // visibly within the 30 ticks.
    hero->GetTransform().SetPosition({20.0f, 20.0f, 0.0f});
    Step(30);
    EXPECT_EQ(Cam().x, at.x);
    EXPECT_EQ(Cam().y, at.y);
}

}  // namespace
}  // namespace hero_testing
