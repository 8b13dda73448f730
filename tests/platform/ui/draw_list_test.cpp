/*
 * Checks how UI images and texts become a draw list, from the bare geometry of radial fills up to
 * whole scenes. The first tests call RadialFillRim directly and measure its points with small
 * geometry helpers. The DrawListTest cases set up widgets on a canvas, call BuildUiDrawList and
 * read the items and vertices back, building a new list after a component changes or a scene
 * loads. Item order is draw order, and a graphic that would show nothing is expected to have no
 * item. The last test steps time instead, fading a CanvasGroup through the fade service.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/sprite_library.h"
#include "platform/services/fade.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_test_support.h"

namespace platform::testing {
namespace {

// The cross product of two edges is twice the signed area; taking its absolute value makes the
// result the same for either winding.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs(Cross(b - a, c - a)) * 0.5f;
}

// Reads the item's vertices as a plain triangle list, three per triangle with no sharing, and adds
// up the areas. Overlapping triangles would count twice.
float MeshArea(const UiDrawList& list, const UiDrawItem& item) {
    float area = 0.0f;
    // Items index into one shared vertex array, so the bound keeps a whole triple inside this
    // item; fewer than three vertices give an area of zero.
    for (std::uint32_t i = item.firstVertex; i + 2 < item.firstVertex + item.vertexCount + 0u; i += 3)
        area += TriangleArea(list.vertices[i].position, list.vertices[i + 1].position,
                             list.vertices[i + 2].position);
    return area;
}

// Signed angle in degrees from a to b as seen from the center, positive when clockwise on a y-down
// screen: about (50, 50), going from (50, 100) to (0, 50) gives +90. The result stays within half
// a turn, so a longer step between two points would be misread.
float Turn(Vec2 center, Vec2 a, Vec2 b) {
    return std::atan2(Cross(a - center, b - center), Dot(a - center, b - center)) * kRad2Deg;
}

bool OnEdge(const Rect& r, Vec2 p) {
    const bool inside =
        p.x >= r.min.x - 1e-3f && p.x <= r.max.x + 1e-3f && p.y >= r.min.y - 1e-3f && p.y <= r.max.y + 1e-3f;
    // Being close to a side's coordinate is not enough, since the side's line runs on past the
    // corners; the bounds check above rules those points out.
    const bool edge = std::fabs(p.x - r.min.x) < 1e-3f || std::fabs(p.x - r.max.x) < 1e-3f ||
                      std::fabs(p.y - r.min.y) < 1e-3f || std::fabs(p.y - r.max.y) < 1e-3f;
    return inside && edge;
}

TEST(RadialFill, SweepsItsShareOfATurnAlongTheEdgeFromEachOrigin) {
    // On a square and on a wide rectangle (where the corners fall at other angles), from every
    // origin and both ways: the rim runs along the edge and turns by the fill's share of 360
    // degrees, one way only; at quarter turns the pie covers exactly that share of the area.
    const Rect rects[] = {{{0, 0}, {100, 100}}, {{10, 20}, {210, 70}}};
    for (const Rect& r : rects) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool cw : {true, false}) {
                for (float amount : {0.1f, 0.25f, 0.5f, 0.6f, 0.75f, 0.99f}) {
                    const std::string label = "origin " + std::to_string(origin) + (cw ? " cw " : " ccw ") +
                                              std::to_string(amount) + " width " + std::to_string(r.Size().x);
                    // A span owns nothing, so the rim stays in a local for as long as its points
                    // are read.
                    const RadialRim found = RadialFillRim(r, amount, origin, cw);
                    const std::span<const Vec2> rim = found.Points();
                    ASSERT_GE(rim.size(), 2u) << label;
                    float turned = 0.0f, area = 0.0f;
                    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
                        const float step = Turn(r.Center(), rim[i], rim[i + 1]);
                        // Checked per step, because the total below adds absolute values and would
                        // not show a rim that doubles back.
                        EXPECT_EQ(step > 0.0f, cw) << label << " step " << i;
                        turned += std::fabs(step);
                        // Each pair of neighbouring rim points forms one slice of the pie with the
                        // center, so the slices add up to the filled area.
                        area += TriangleArea(r.Center(), rim[i], rim[i + 1]);
                    }
                    for (Vec2 p : rim)
                        EXPECT_TRUE(OnEdge(r, p)) << label << " " << p.x << "," << p.y;
                    EXPECT_NEAR(turned, amount * 360.0f, 1e-2f) << label;
                    const float quarters = amount * 4.0f;
                    // Only 0.25, 0.5 and 0.75 get here. On the wide rectangle equal angles do not
                    // cover equal areas, except at quarter turns: from the middle of one side to
                    // the middle of the next is a 100 x 25 block, 2500 of 10000.
                    if (std::fabs(quarters - std::round(quarters)) < 1e-4f) {
                        EXPECT_NEAR(area, amount * r.Size().x * r.Size().y, 1e-1f) << label;
                    }
                }
            }
        }
    }
    // An empty fill has no rim at all, not a single point at the origin.
    EXPECT_EQ(RadialFillRim({{0, 0}, {100, 100}}, 0.0f, 0, true).count, 0);
}

TEST(RadialFill, StartsAtItsOriginAndTurnsClockwiseOnScreen) {
    const Rect r{{0, 0}, {100, 100}};
    // From the bottom, a quarter turn clockwise on a y-down screen ends at the left edge.
    const RadialRim cwRim = RadialFillRim(r, 0.25f, 0, true);
    const std::span<const Vec2> rim = cwRim.Points();
    ASSERT_GE(rim.size(), 2u);
    EXPECT_NEAR(rim.front().x, 50, 1e-3f);
    EXPECT_NEAR(rim.front().y, 100, 1e-3f);
    EXPECT_NEAR(rim.back().x, 0, 1e-3f);
    EXPECT_NEAR(rim.back().y, 50, 1e-3f);
    // The same origin turned the other way must end at the opposite side, x = 100.
    const RadialRim ccwRim = RadialFillRim(r, 0.25f, 0, false);
    const std::span<const Vec2> ccw = ccwRim.Points();
    EXPECT_NEAR(ccw.back().x, 100, 1e-3f);
}

class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, BarFillsShowTheirShareFromTheirOrigin) {
    auto& img = *Widget("bar", {{100, 100}, {300, 150}}).GetComponent<Image>();
    img.imageType = Image::Type::Filled;
    img.fillAmount = 0.25f;
    // The bar is 200 x 50, so a quarter is 50 wide or 12.5 high. Origin 0 is the left or bottom
    // end, origin 1 the right or top. The uv is cut by the same share as the rect, so the picture
    // is uncovered rather than squeezed; v grows downwards, hence 0.75 to 1 for a fill from the
    // bottom.
    const struct {
        Image::FillMethod method;
        int origin;
        Rect rect, uv;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, {{100, 100}, {150, 150}}, {{0, 0}, {0.25f, 1}}},
        {Image::FillMethod::Horizontal, 1, {{250, 100}, {300, 150}}, {{0.75f, 0}, {1, 1}}},
        {Image::FillMethod::Vertical, 0, {{100, 137.5f}, {300, 150}}, {{0, 0.75f}, {1, 1}}},
        {Image::FillMethod::Vertical, 1, {{100, 100}, {300, 112.5f}}, {{0, 0}, {1, 0.25f}}},
    };
    for (const auto& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        const UiDrawList list = BuildUiDrawList(GetScene());
        ASSERT_EQ(list.items.size(), 1u);
        const UiDrawItem& item = list.items[0];
        // Two triangles make the quad; the corner lookups below depend on this layout.
        ASSERT_EQ(item.vertexCount, 6u);
        // Vertices 0 and 2 are the top-left and bottom-right corners of the quad.
        const UiVertex& tl = list.vertices[item.firstVertex];
        const UiVertex& br = list.vertices[item.firstVertex + 2];
        EXPECT_EQ(tl.position, c.rect.min) << static_cast<int>(c.method) << c.origin;
        EXPECT_EQ(br.position, c.rect.max) << static_cast<int>(c.method) << c.origin;
        EXPECT_EQ(tl.uv, c.uv.min) << static_cast<int>(c.method) << c.origin;
        EXPECT_EQ(br.uv, c.uv.max) << static_cast<int>(c.method) << c.origin;
    }
    img.fillAmount = 0.0f;
    EXPECT_TRUE(BuildUiDrawList(GetScene()).items.empty()) << "an empty fill draws nothing";
}

TEST_F(DrawListTest, RadialCooldownMeshAndUvs) {
    auto& img = *Widget("cooldown", {{0, 0}, {100, 100}}).GetComponent<Image>();
    img.imageType = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Radial360;
    img.fillAmount = 0.75f;
    const UiDrawList list = BuildUiDrawList(GetScene());
    ASSERT_EQ(list.items.size(), 1u);
    // Three quarters of 100 x 100.
    EXPECT_NEAR(MeshArea(list, list.items[0]), 7500.0f, 1.0f);
    for (std::uint32_t i = 0; i < list.items[0].vertexCount; ++i) {
        const UiVertex& v = list.vertices[list.items[0].firstVertex + i];
        // The widget starts at the origin and is 100 wide and high, so each uv must equal its
        // position over 100. The cut corners of the pie thus keep their place in the picture.
        EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-4f);
        EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-4f);
    }
}

TEST_F(DrawListTest, OrderVisibilityGroupOpacityAndTexts) {
    SetScreen(1920, 1080);
    SceneObject& panel = Widget("panel", {{0, 0}, {400, 200}});
    panel.GetComponent<Image>()->color = {0, 0, 0, 0.8f};
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    SceneObject& label = GetScene().CreateObject("label", &panel);
    auto& text = label.AddComponent<Text>();
    text.text = "3/6";
    text.fontSize = 20;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::Red();
    // The next three widgets must each be left out for a different reason: an inactive object, a
    // fully transparent colour and a disabled Image.
    Widget("hidden", {{0, 0}, {10, 10}}, &panel).SetActive(false);
    Widget("clear", {{0, 0}, {10, 10}}, &panel).GetComponent<Image>()->color.a = 0.0f;
    Widget("disabled", {{0, 0}, {10, 10}}, &panel).GetComponent<Image>()->SetEnabled(false);

    // A second canvas sorted below the first draws first although it came later.
    SceneObject& back = GetScene().CreateObject("Back canvas");
    back.AddComponent<Canvas>().sortOrder = -1;
    Widget("background", {{0, 0}, {1280, 720}}, &back);

    const UiDrawList list = BuildUiDrawList(GetScene());
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.screenWidth, 1920);
    EXPECT_EQ(list.items[0].source->Name(), "background");
    EXPECT_EQ(list.items[1].source->Name(), "panel");
    // The group's alpha multiplies the image's own: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(list.items[1].color.a, 0.4f);
    const UiDrawItem& t = list.items[2];
    EXPECT_EQ(t.kind, UiDrawKind::Text);
    EXPECT_EQ(t.text, "3/6");
    // 1920 x 1080 gives a canvas scale of 1.5, so the font grows from 20 to 30 and the 400 x 200
    // panel to 600 x 300. The label has no rect of its own set here and takes the panel's.
    EXPECT_FLOAT_EQ(t.fontSize, 30.0f);
    EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(t.rect, (Rect{{0, 0}, {600, 300}}));

    // The group hides the label along with the panel, leaving only the background of the other
    // canvas.
    group.alpha = 0.0f;
    EXPECT_EQ(BuildUiDrawList(GetScene()).items.size(), 1u) << "a transparent panel draws nothing";
    canvas->SetEnabled(false);
    // Restored so that the disabled canvas is the only thing left that can hide the panel.
    group.alpha = 1.0f;
    EXPECT_EQ(BuildUiDrawList(GetScene()).items.size(), 1u) << "a disabled canvas draws nothing";
}

TEST_F(DrawListTest, SpritesKeepTheirProportionsWhenAsked) {
    SpriteLibrary library;
    Sprite s;
    s.name = "icon";
    s.width = 50;
    s.height = 100;
    auto& img = *Widget("icon", {{0, 0}, {200, 100}}).GetComponent<Image>();
    img.sprite = library.Add(s);
    img.preserveAspect = true;
    const UiDrawList list = BuildUiDrawList(GetScene());
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].sprite.Name(), "icon");
    const UiVertex& tl = list.vertices[list.items[0].firstVertex];
    // Width would allow a scale of 4 but height only 1, so the icon stays 50 x 100 and is centred:
    // (200 - 50) / 2 = 75.
    EXPECT_EQ(tl.position, (Vec2{75, 0}));
}

TEST_F(DrawListTest, AnObjectDrawsOneGraphic) {
    SceneObject& w = Widget("icon", {{0, 0}, {10, 10}});
    // The widget already carries an Image, so the Text is the second graphic on the object and
    // loses.
    w.AddComponent<Text>().text = "x";
    const UiDrawList list = BuildUiDrawList(GetScene());
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, UiDrawKind::Mesh);
    EXPECT_TRUE(Logged().Contains("\"icon\" already has a Image; its Text will not be drawn"));
}

TEST_F(DrawListTest, ACanvasKeptAcrossLoadsStillDraws) {
    engine.AddScene("Menu", [this](Scene& scene) {
        SceneObject& hud = scene.CreateObject("Kept canvas");
        hud.AddComponent<Canvas>();
        Widget("kept", {{0, 0}, {10, 10}}, &hud);
        scene.DontDestroyOnLoad(hud);
        // The assignment inside the call creates the parent and points the fixture's canvasObject
        // at it, so the next line can give it a Canvas.
        Widget("dropped", {{0, 0}, {10, 10}}, canvasObject = &scene.CreateObject("Scene canvas"));
        canvasObject->AddComponent<Canvas>();
    });
    engine.AddScene("Level", [](Scene&) {});
    engine.LoadSceneNow(0);
    EXPECT_EQ(BuildUiDrawList(GetScene()).items.size(), 2u);
    // The second scene builds nothing, so whatever is drawn now was carried over from the first.
    engine.LoadSceneNow(1);
    const UiDrawList list = BuildUiDrawList(GetScene());
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].source->Name(), "kept");
}

// Fades a panel group like any colour: only its alpha moves.
class FadeStarter final : public Behaviour {};

TEST_F(DrawListTest, PanelGroupsFadeThroughTheFadeService) {
    SceneObject& panel = Widget("black screen", {{0, 0}, {1280, 720}});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    auto& starter = GetScene().CreateObject("menu").AddComponent<FadeStarter>();
    starter.StartSequence(Fade(Ref<ColorTarget>(&group), {0, 0, 0, 1}, 0.5f));
    StepSeconds(0.25f);
    // Halfway through, alpha should be near 0.5; the wide bounds leave room for whole ticks and
    // easing.
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.7f);
    // This brings the total to 0.75 seconds, past the end of the fade, so alpha must rest on the
    // target exactly.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    // The fade aimed at black, yet the group still reports white: the red, green and blue of the
    // target are ignored.
    EXPECT_EQ(group.GetColor(), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace platform::testing
