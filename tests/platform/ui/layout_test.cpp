/*
 * Checks the arithmetic that turns canvas units into screen pixels. Tables of cases cover the
 * canvas scale, the layout of a single rect inside its parent, and a slider that drives its fill
 * through an anchor. The LayoutTest cases then put these together on a live canvas, where
 * ScreenRect has to combine the screen size, the canvas scale and the chain of parents, and
 * SetScreenPosition has to work the same path backwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/slider.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_test_support.h"

namespace platform::testing {
namespace {

// Compares within a small tolerance, as scaled layouts are not exact in floating point, and names
// the case in each failure.
void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << label;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << label;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << label;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f) << label;
}

// The reference is 1280 x 720. A match of 0 follows the width ratio and 1 the height ratio; values
// between blend them as powers, so 2560 x 1080 at 0.5 gives sqrt(2 * 1.5), about 1.73, not the
// plain average 1.75.
TEST(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
    const struct {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{1920, 1080}, 0.5f, 1.5f},
        {{1920, 1080}, 0.0f, 1.5f},
        {{640, 360}, 1.0f, 0.5f},
        {{2560, 1080}, 0.0f, 2.0f},
        {{2560, 1080}, 1.0f, 1.5f},
        // A wide phone, evenly matched: the geometric mean of the two ratios.
        {{2560, 1080}, 0.5f, std::sqrt(2.0f * 1.5f)},
        // A degenerate screen keeps the reference scale rather than dividing by zero.
        {{0, 720}, 0.5f, 1.0f},
    };
    Canvas canvas;
    for (const auto& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
}

// The anchors pick a span of the parent, size is added to that span, and the pivot says which
// point of the rect sits at the anchored position. Pinned to (500, 250) with offset -10 and pivot
// (1, 1), a 40 x 20 rect ends at (490, 240). Stretched over 400 with size -20 it is 380 wide.
TEST(RectLayout, AnchorsPivotsPositionAndSize) {
    const Rect parent{{100, 50}, {500, 250}};  // 400 x 200
    const struct {
        const char* label;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect want;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, 1, {{280, 140}, {320, 160}}},
        {"top-left pinned", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, 1, {{110, 55}, {150, 75}}},
        {"bottom-right pinned, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {40, 20},
         1,
         {{450, 220}, {490, 240}}},
        {"stretched fills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, parent},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         1,
         {{110, 60}, {490, 240}}},
        {"stretched across, pinned to the bottom",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         1,
         {{100, 220}, {500, 250}}},
        {"scaled canvas scales offsets and sizes",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 5},
         {40, 20},
         2,
         {{120, 60}, {200, 100}}},
    };
    Engine engine;
    for (const auto& c : cases) {
        SceneObject& o = engine.GetScene().CreateObject(c.label);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.size = c.size;
        // The scale applies to the offset and size but not to the parent, which is already in
        // pixels: 100 + 10 * 2 = 120, and 120 + 40 * 2 = 200.
        ExpectRect(rt.Layout(parent, c.scale), c.want, c.label);
    }
}

TEST(SliderValue, ClampsRoundsAndStretchesItsFill) {
    Engine engine;
    SceneObject& o = engine.GetScene().CreateObject("Loading bar");
    auto& slider = o.AddComponent<Slider>();
    auto& fill = engine.GetScene().CreateObject("Fill", &o).AddComponent<RectTransform>();
    slider.fillRect = &fill;
    // The last two rows are the edge cases. An empty range (2 to 2) shows 0 instead of dividing by
    // zero, and a reversed range (10 to 0) still clamps and fills: (2.5 - 10) / (0 - 10) = 0.75.
    const struct {
        float min, max;
        bool whole;
        float set, value, shown;
    } cases[] = {
        {0, 1, false, 0.5f, 0.5f, 0.5f}, {0, 1, false, 1.7f, 1.0f, 1.0f}, {0, 1, false, -2, 0, 0},
        {0, 5, true, 2.6f, 3.0f, 0.6f},  {2, 2, false, 2, 2, 0},          {10, 0, false, 2.5f, 2.5f, 0.75f},
    };
    for (const auto& c : cases) {
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        // Called after the range and rounding are set, since this call applies them to the value
        // and moves the fill.
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value, c.value) << c.set;
        EXPECT_FLOAT_EQ(fill.anchorMax.x, c.shown) << c.set;
        EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.0f);
    }
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CornerControlsStayInTheirCornersOnEveryScreen) {
    // A 120-pixel jump button 40 pixels in from the bottom-right corner.
    SceneObject& jump = GetScene().CreateObject("jump", canvasObject);
    auto& rt = jump.AddComponent<RectTransform>();
    // With both anchors and the pivot on the bottom-right corner, the offset is the gap between
    // the two corners, whatever the screen size.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
    rt.anchoredPosition = {-40, -40};
    rt.size = {120, 120};
    const struct {
        int w, h;
        float scale;
    } screens[] = {{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {2560, 1080, std::sqrt(2.0f * 1.5f)}};
    for (const auto& s : screens) {
        SetScreen(s.w, s.h);
        // Read again after each screen change on the same object. At 1920 x 1080 the right edge is
        // 1920 - 40 * 1.5 = 1860 and the button is 180 wide.
        const Rect r = rt.ScreenRect();
        EXPECT_NEAR(r.max.x, s.w - 40 * s.scale, 1e-2f) << s.w;
        EXPECT_NEAR(r.max.y, s.h - 40 * s.scale, 1e-2f) << s.w;
        EXPECT_NEAR(r.Size().x, 120 * s.scale, 1e-2f) << s.w;
    }
}

TEST_F(LayoutTest, NestingLocalScaleAndObjectsWithoutARect) {
    SceneObject& panel = Widget("panel", {{100, 100}, {500, 300}});
    // A plain grouping object fills its parent, so the child lays out inside the panel.
    SceneObject& group = GetScene().CreateObject("group", &panel);
    SceneObject& bar = GetScene().CreateObject("bar", &group);
    auto& rt = bar.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    // Anchored along the parent's top edge: the width is all stretch and the height of 20 comes
    // from size alone.
    rt.anchorMax = {1, 0};
    rt.pivot = {0, 0};
    rt.size = {0, 20};
    ExpectRect(rt.ScreenRect(), {{100, 100}, {500, 120}}, "bar");
    // Half the local x scale about a left pivot: a health bar at half.
    bar.GetTransform().SetLocalScale({0.5f, 1, 1});
    ExpectRect(rt.ScreenRect(), {{100, 100}, {300, 120}}, "half bar");
}

TEST_F(LayoutTest, ScreenPositionPutsThePivotOnTheScreenPoint) {
    // A scale of 1.5 makes pixels differ from canvas units, so the conversion back has to divide
    // by it.
    SetScreen(1920, 1080);
    SceneObject& parent = Widget("button", {{200, 300}, {300, 400}});
    SceneObject& fx = GetScene().CreateObject("fx", &parent);
    auto& rt = fx.AddComponent<RectTransform>();
    rt.size = {10, 10};
    // The point lies well outside the parent button, which covers 300 to 450 by 450 to 600 in
    // pixels; the parent shifts the offset but does not limit it.
    rt.SetScreenPosition({1000, 700});
    const Rect r = rt.ScreenRect();
    // The pivot is left at its default, the middle, so the rect's center must land on the point.
    EXPECT_NEAR(r.Center().x, 1000, 1e-3f);
    EXPECT_NEAR(r.Center().y, 700, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
