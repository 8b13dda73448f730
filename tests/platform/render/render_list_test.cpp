/*
 * Builds small scenes and checks the RenderList that BuildRenderList makes from a scene and a
 * camera: draw order, culling, sprite corners, colours and line points. Tests place objects, build
 * the list, then compare either the sprite names in order or the fields of single DrawItems. A
 * build reflects the scene as it is at that moment, so several tests change a component and build
 * again. The last test takes another route: NullRenderBackend joins the engine as a system and its
 * counters are read after the engine has stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/line_renderer.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_list.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/tile_map_renderer.h"
#include "render_test_support.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

class RenderListTest : public EngineFixture {
protected:
    // Sprites carry their object's name as their sprite name, so the draw order reads as names.
    static std::vector<std::string> Names(const RenderList& list) {
        std::vector<std::string> out;
        // An item without a sprite, such as a line, becomes "-", so the result keeps one entry for
        // each item, in list order.
        for (const DrawItem& i : list.items)
            out.emplace_back(i.sprite ? i.sprite.Name() : "-");
        return out;
    }
};

TEST_F(RenderListTest, DrawOrderIsSortingLayerThenOrderInLayerThenCreation) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    // Order in layer counts only within a layer: ui at -100 is still drawn last and bg at 50 still
    // first. defA and defB tie on both, so the one created first is drawn first.
    AddSprite(scene, "ui", {0, 0, 0}, "UI", -100);
    AddSprite(scene, "fg", {0, 0, 0}, "Foreground", 0);
    AddSprite(scene, "def5", {0, 0, 0}, "Default", 5);
    AddSprite(scene, "defA", {0, 0, 0}, "Default", 0);
    AddSprite(scene, "bg", {0, 0, 0}, "Background", 50);
    AddSprite(scene, "defB", {0, 0, 0}, "Default", 0);
    AddSprite(scene, "top", {0, 0, 0}, "Top", -10);
    AddSprite(scene, "defNeg", {0, 0, 0}, "Default", -1);
    EXPECT_EQ(Names(BuildRenderList(scene, cam)),
              (std::vector<std::string>{"bg", "defNeg", "defA", "defB", "def5", "fg", "top", "ui"}));
}

TEST_F(RenderListTest, LayerNamesFromGameSettingsReorderAndUnknownNamesWarnOnceAsDefault) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    SortingLayers::Of(engine).SetNames({"Far", "Near"});  // "Default" joins at the back
    AddSprite(scene, "near", {0, 0, 0}, "Near");
    AddSprite(scene, "far", {0, 0, 0}, "Far");
    // "Nera" is no known layer, so typo sorts in Default, where its order 1 puts it after def at 0
    // although it was created earlier.
    AddSprite(scene, "typo", {0, 0, 0}, "Nera", 1);
    AddSprite(scene, "def", {0, 0, 0}, "Default");
    // Three builds meet the bad name three times, yet the log may hold only one warning for it.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Names(BuildRenderList(scene, cam)),
                  (std::vector<std::string>{"def", "typo", "far", "near"}));
    EXPECT_EQ(Logged().Count("unknown sorting layer \"Nera\""), 1);
}

TEST_F(RenderListTest, OnlyWhatOverlapsTheViewIsKept) {
    Scene& scene = GetScene();
    // The size 2 is half the view's height; half its width is 2 * 16 / 9 = 3.56, which gives the
    // range around x 100.
    Camera& cam = AddCamera(scene, {100, 0, -10}, 2.0f);  // x 96.44 .. 103.56, y -2 .. 2
    struct Case {
        const char* name;
        Vec3 position;
        bool visible;
    };
    // A unit sprite reaches 0.5 to each side of its position. justLeft ends at 95.9 + 0.5 = 96.4,
    // short of 96.44; aboveTop starts at 2.6 - 0.5 = 2.1, over the top edge at 2; halfBelow ends
    // at -2.4 + 0.5 = -1.9, which is inside.
    const Case cases[] = {
        {"centre", {100, 0, 0}, true},         {"originFarAway", {0, 0, 0}, false},
        {"touchingLeft", {96.0f, 0, 0}, true},  // its right edge at 96.5 is inside
        {"justLeft", {95.9f, 0, 0}, false},    {"aboveTop", {100, 2.6f, 0}, false},
        {"halfBelow", {100, -2.4f, 0}, true},
    };
    for (const Case& c : cases)
        AddSprite(scene, c.name, c.position);
    LineRenderer& line = scene.CreateObject("line").AddComponent<LineRenderer>();
    // The line runs through (100, 0), the middle of the view, so testing its end points alone
    // would lose it.
    line.points = {{90, -5, 0}, {110, 5, 0}};  // crosses the view with both ends outside
    LineRenderer& farLine = scene.CreateObject("farLine").AddComponent<LineRenderer>();
    farLine.points = {{0, 0, 0}, {1, 1, 0}};

    const RenderList list = BuildRenderList(scene, cam);
    const std::vector<std::string> names = Names(list);
    for (const Case& c : cases) {
        const bool found = std::find(names.begin(), names.end(), c.name) != names.end();
        EXPECT_EQ(found, c.visible) << c.name;
    }
    EXPECT_EQ(list.Count(DrawKind::Line), 1);
    // The four are originFarAway, justLeft, aboveTop and farLine: lines and sprites share one
    // counter.
    EXPECT_EQ(list.culled, 4);
}

TEST_F(RenderListTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    AddSprite(scene, "shown", {0, 0, 0});
    // Four ways to be left out follow: component disabled, object inactive, parent inactive, no
    // sprite set. The child's own switch stays on, so its activity has to be judged through the
    // parent too.
    AddSprite(scene, "disabled", {0, 0, 0}).SetEnabled(false);
    AddSprite(scene, "inactive", {0, 0, 0}).Object().SetActive(false);
    SceneObject& parent = scene.CreateObject("parent");
    AddSprite(scene, "childOfInactive", {0, 0, 0}).Object().SetParent(&parent);
    parent.SetActive(false);
    SpriteRenderer& empty = AddSprite(scene, "noSprite", {0, 0, 0});
    empty.sprite = {};
    EXPECT_EQ(Names(BuildRenderList(scene, cam)), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderListTest, MirroringByYawScaleAndFlipSwapsTheTextureCorners) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    // Pivot at the bottom-left: an unmirrored sprite spans x 2..3, a mirrored one x 1..2.
    struct Case {
        const char* name;
        Vec3 yaw;
        Vec3 scale;
        bool flipX;
        float bottomLeftX;  // where the texture's bottom-left corner goes
        float bottomRightX;
    };
    // Mirroring turns the quad about the pivot at x 2, so the texture's left edge stays at 2 while
    // its right edge moves from 3 to 1. yawAndFlip mirrors twice, which cancels out and gives 3
    // again.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, false, 2.0f, 3.0f},
        {"yaw180", {0, 180, 0}, {1, 1, 1}, false, 2.0f, 1.0f},
        {"negativeScale", {0, 0, 0}, {-1, 1, 1}, false, 2.0f, 1.0f},
        {"flipX", {0, 0, 0}, {1, 1, 1}, true, 2.0f, 1.0f},
        {"yawAndFlip", {0, 180, 0}, {1, 1, 1}, true, 2.0f, 3.0f},
        {"doubleScale", {0, 0, 0}, {2, 1, 1}, false, 2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& r = AddSprite(scene, c.name, {2, 0, 0});
        // Replaces the centred sprite from AddSprite. With a centre pivot a mirrored sprite would
        // cover the same span as a plain one, and Bounds could not show the difference in place.
        r.sprite = UnitSprite(c.name, {0, 0});
        r.GetTransform().SetEulerAngles(c.yaw);
        r.GetTransform().SetLocalScale(c.scale);
        r.flipX = c.flipX;
        const RenderList list = BuildRenderList(scene, cam);
        const DrawItem& item = list.items.back();
        EXPECT_NEAR(item.corners[0].x, c.bottomLeftX, 1e-5f);
        EXPECT_NEAR(item.corners[1].x, c.bottomRightX, 1e-5f);
        EXPECT_NEAR(item.corners[0].y, 0.0f, 1e-5f);
        EXPECT_NEAR(item.corners[3].y, 1.0f, 1e-5f);
        // The bounds keep a positive size when mirrored, hence the absolute value: 1 for yaw180, 2
        // for doubleScale.
        EXPECT_NEAR(r.Bounds().Size().x, std::fabs(c.bottomRightX - c.bottomLeftX), 1e-5f);
        // Switched off, this sprite stays out of the next case's list, so items.back() is the
        // sprite under test.
        r.Object().SetActive(false);
    }
}

TEST_F(RenderListTest, ColourAndMaterialReachTheDrawItem) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    SpriteRenderer& r = AddSprite(scene, "boss", {0, 0, 0});
    r.color = {1.0f, 0.5f, 0.5f, 0.8f};
    r.material.color = {0.5f, 1.0f, 1.0f, 0.5f};
    r.material.textureOffset = {0.25f, 0.0f};
    RenderList list = BuildRenderList(scene, cam);
    ASSERT_EQ(list.items.size(), 1u);
    // Renderer and material colours multiply channel by channel: red 1.0 * 0.5 = 0.5, alpha 0.8 *
    // 0.5 = 0.4.
    EXPECT_EQ(list.items[0].color, (Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_EQ(list.items[0].textureOffset, (Vec2{0.25f, 0.0f}));
    EXPECT_EQ(list.items[0].flash, 0.0f);

    // Swapping the material and putting the saved one back must both show in the very next build,
    // with no flash left over.
    const Material saved = r.material;
    r.material = Material::WhiteFlash();
    list = BuildRenderList(scene, cam);
    EXPECT_EQ(list.items[0].flash, 1.0f);
    r.material = saved;
    EXPECT_EQ(BuildRenderList(scene, cam).items[0].flash, 0.0f);
}

TEST_F(RenderListTest, TileMapTilesShareOneColour) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    TileMapRenderer& map = scene.CreateObject("cover").AddComponent<TileMapRenderer>();
    map.GetTransform().SetPosition({-1, -1, 0});
    for (int x = 0; x < 3; ++x)
        map.AddTile({UnitSprite("tile"), {static_cast<float>(x), 0.0f}});
    // Set after the tiles were added, so the colour has to reach tiles that already exist.
    map.SetColor({1, 1, 1, 0.25f});
    const RenderList list = BuildRenderList(scene, cam);
    ASSERT_EQ(list.items.size(), 3u);
    for (const DrawItem& i : list.items)
        EXPECT_EQ(i.color.a, 0.25f);
    // The map stands at x -1, so the tile at x 2 covers 1 to 2. Its position marks its lower-left
    // corner, although the sprite's pivot is at the centre.
    EXPECT_NEAR(list.items[2].corners[1].x, 2.0f, 1e-5f);
    EXPECT_EQ(map.Bounds(), (Rect{{-1, -1}, {2, 0}}));
}

TEST_F(RenderListTest, LocalSpaceLinesFollowTheirObject) {
    Scene& scene = GetScene();
    Camera& cam = AddCamera(scene);
    LineRenderer& line = scene.CreateObject("rope").AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(1, {0, -2, 0});
    line.SetPosition(5, {9, 9, 9});  // out of range: ignored
    line.GetTransform().SetPosition({1, 1, 0});
    const RenderList list = BuildRenderList(scene, cam);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    ASSERT_EQ(item.pointCount, 2u);
    // Line points lie in one array for the whole list, and the item names its slice by firstPoint
    // and pointCount. Point 1 is (0, -2) in the object's space; the object's position (1, 1) moves
    // it to (1, -1).
    EXPECT_EQ(list.linePoints[item.firstPoint + 1], (Vec2{1, -1}));
    // A line without points adds no item at all.
    line.SetPositionCount(0);
    EXPECT_TRUE(BuildRenderList(scene, cam).items.empty());
}

TEST_F(RenderListTest, NullBackendCountsEachTickAndCopesWithoutACamera) {
    // The backend lives on this test's stack and is handed to the engine by reference, so it must
    // be removed again before the test ends.
    NullRenderBackend backend;
    engine.AddSystem(backend);
    Scene& scene = GetScene();
    AddSprite(scene, "a", {0, 0, 0});
    Step();
    EXPECT_EQ(backend.frames, 1);
    EXPECT_EQ(backend.framesWithoutCamera, 1);
    EXPECT_EQ(backend.sprites, 0);

    Camera& cam = AddCamera(scene, {0, 0, -10}, 5.0f);
    AddSprite(scene, "b", {50, 0, 0});  // outside the view
    Step(2);
    // frames adds up over the steps, 1 + 2 = 3, while sprites describes the last frame: a was
    // drawn in both new frames, yet the value is 1.
    EXPECT_EQ(backend.frames, 3);
    EXPECT_EQ(backend.sprites, 1);
    EXPECT_EQ(backend.LastList().culled, 1);
    EXPECT_EQ(backend.LastList().view.background, cam.backgroundColor);
    // The camera looks at (0, 0), so that point lands in the middle of a 1280 x 720 screen.
    const Vec2 centre = backend.LastList().view.WorldToScreen({0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    engine.RemoveSystem(backend);
}

}  // namespace
}  // namespace platform::testing
