// The SDL backend drawing real scenes into memory with SDL's software renderer (no display).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map_renderer.h"
#include "platform/ui/ui_draw_list.h"
#include "sdl/sdl_geometry.h"
#include "sdl/sdl_render_backend.h"
#include "support/engine_fixture.h"

namespace {

using platform::Color;
using platform::Vec2;

constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Alpha is left out, since the tests judge the blended result. The channels are signed ints so
// that two colours can be subtracted without wrapping round.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// gtest finds this operator through the argument type and prints a readable colour when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
// The blue value is the clear colour's 0.2 x 255 = 51.
const Rgb kBackground{0, 0, 51};  // the camera's clear colour below

// A camera over world x 0..4, y 0..2 on a 64 x 32 screen: 16 pixels per unit, screen y down.
class SdlDrawTest : public platform::testing::EngineFixture {
protected:
    // Has to be declared before the renderer, whose initialiser already uses it: members are
    // initialised in order of declaration.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<dartblade::SdlRenderBackend> backend;
    std::string halves;   // 4 x 2: left half red, right half blue
    std::string stripes;  // 8 x 8: left half green, right half see-through

    // An orthographic size of 1 is half the visible height, so the view is 2 units high and, at
    // 64:32, 4 units wide. Centred on (2, 1), it starts at world (0, 0), and 32 pixels / 2 units
    // gives 16 pixels per unit.
    SdlDrawTest() {
        platform::Screen& screen = platform::Screen::Of(engine);
        screen.width = kWidth;
        screen.height = kHeight;
        platform::SceneObject& cam = GetScene().CreateObject("Camera");
        cam.GetTransform().SetPosition({2.0f, 1.0f, -10.0f});
        platform::Camera& camera = cam.AddComponent<platform::Camera>();
        camera.orthographicSize = 1.0f;
        camera.backgroundColor = {0.0f, 0.0f, 0.2f, 1.0f};
        backend = std::make_unique<dartblade::SdlRenderBackend>(renderer, engine.GetLog(), "");
        halves = WriteImage("halves.png", 4, 2, [](int x, int) { return x < 2 ? 0xffff0000u : 0xff0000ffu; });
        stripes =
            WriteImage("stripes.png", 8, 8, [](int x, int) { return x < 4 ? 0xff00ff00u : 0x00000000u; });
    }
    ~SdlDrawTest() override {
        // The backend was given the renderer, so it goes first, and the surface the renderer draws
        // into goes last. Left to its own destructor, the backend would outlive both, because
        // members are destroyed after this body has run.
        backend.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Writes a test image into the temporary directory and returns its full path, which Frame then
    // uses as the image file. The callback gives the ARGB value for column x and row y, row 0
    // being the top. Rows are stepped by the surface's pitch, which is in bytes and may be more
    // than w * 4, hence the division by 4.
    template <class Fn>
    std::string WriteImage(const std::string& name, int w, int h, Fn argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = argb(x, y);
        const std::string file = (TempDir() / name).string();
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        return file;
    }

    // The size in world units is pixels divided by ppu: 4 x 2 pixels at 2 per unit make 2 x 1
    // units. The centre pivot makes the object's position the middle of the sprite. The size may
    // be smaller than the image: the tile test takes 2 x 2 pixels of the 4 x 2 image and gets its
    // red half.
    static platform::SpriteRef Frame(const std::string& file, int w, int h, float ppu) {
        platform::Sprite s;
        s.name = file;
        s.imageFile = file;
        s.width = w;
        s.height = h;
        s.pixelsPerUnit = ppu;
        s.pivot = {0.5f, 0.5f};
        return platform::SpriteRef(std::make_shared<const platform::Sprite>(s));
    }

    // A sprite centred at world (2, 1), 2 units wide and 1 high: screen x 16..48, y 8..24.
    platform::SpriteRenderer& Halves() {
        platform::SceneObject& o = GetScene().CreateObject("Halves");
        o.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
        platform::SpriteRenderer& r = o.AddComponent<platform::SpriteRenderer>();
        r.sprite = Frame(halves, 4, 2, 2.0f);
        return r;
    }

    void Draw() { backend->OnRender(GetScene()); }

    // Reads back a single pixel of the last drawn frame; the row length of 4 is one ARGB pixel in
    // bytes. If the read fails, p stays 0 and the result is black, which differs from the
    // background.
    Rgb Pixel(int x, int y) {
        Uint32 p = 0;
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }
    // Samples the sprite made by Halves: x 20 is in its left half (16..32), x 44 in its right half
    // (32..48), and (4, 4) is outside it and should show the background.
    std::array<Rgb, 3> LeftMiddleRight() { return {Pixel(20, 16), Pixel(44, 16), Pixel(4, 4)}; }
};

TEST_F(SdlDrawTest, ASpriteLandsWhereTheCameraSeesItAndMirrorsWhenFlipped) {
    platform::SpriteRenderer& sprite = Halves();
    Draw();
    EXPECT_EQ(LeftMiddleRight(), (std::array<Rgb, 3>{kRed, kBlue, kBackground}));
    // The sprite covers whole pixels 16..47 by 8..23. Checking on both sides of two corners
    // catches a shift or a size error of a single pixel, which the samples further inside would
    // miss.
    EXPECT_EQ(Pixel(16, 8), kRed) << "top-left corner of the sprite";
    EXPECT_EQ(Pixel(15, 8), kBackground);
    EXPECT_EQ(Pixel(47, 23), kBlue) << "bottom-right corner";
    EXPECT_EQ(Pixel(47, 24), kBackground);

    sprite.flipX = true;
    Draw();
    EXPECT_EQ(LeftMiddleRight(), (std::array<Rgb, 3>{kBlue, kRed, kBackground}));

    // Turned off again so that the negative scale alone does the mirroring. The pivot is in the
    // centre, so the sprite stays at screen x 16..48 and the same sample points still fit.
    sprite.flipX = false;
    sprite.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    Draw();
    EXPECT_EQ(LeftMiddleRight(), (std::array<Rgb, 3>{kBlue, kRed, kBackground}))
        << "a negative scale mirrors too";
}

TEST_F(SdlDrawTest, MaterialsTintFlashAndScroll) {
    platform::SpriteRenderer& sprite = Halves();
    // A tint multiplies channel by channel: red (1, 0, 0) times cyan (0, 1, 1) is black, while
    // blue (0, 0, 1) is unchanged.
    sprite.color = {0.0f, 1.0f, 1.0f, 1.0f};
    Draw();
    EXPECT_EQ(LeftMiddleRight(), (std::array<Rgb, 3>{kBlack, kBlue, kBackground}))
        << "a cyan tint takes the red out";

    sprite.color = Color::White();
    // The offset is a fraction of the frame: 0.5 of 4 pixels is 2 pixels, which swaps the red and
    // blue halves.
    sprite.material.textureOffset = {0.5f, 0.0f};
    Draw();
    EXPECT_EQ(LeftMiddleRight(), (std::array<Rgb, 3>{kBlue, kRed, kBackground}))
        << "half a frame of offset wraps";

    // Replacing the whole material also drops the texture offset set above. The striped image is
    // used because its see-through half shows whether the flash respects alpha.
    sprite.material = platform::Material::WhiteFlash();
    sprite.sprite = Frame(stripes, 8, 8, 4.0f);  // 2 x 2 units: screen x 16..48, y 0..32
    Draw();
    EXPECT_EQ(Pixel(20, 16), kWhite) << "the flash whitens what is drawn";
    EXPECT_EQ(Pixel(44, 16), kBackground) << "and leaves the see-through part alone";
    // Back to the default material: the green must return, so a flash may not leave the loaded
    // image changed for later frames.
    sprite.material = platform::Material{};
    Draw();
    EXPECT_EQ(Pixel(20, 16), kGreen);
}

TEST_F(SdlDrawTest, TurnedSpritesKeepTheirSeeThroughPartsAndFlash) {
    // A quarter turn: not upright on screen only in between, so turn an eighth and look at the middle.
    platform::SpriteRenderer& sprite = Halves();
    sprite.sprite = Frame(stripes, 8, 8, 4.0f);
    sprite.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Draw();
    // Turned counter-clockwise about the centre, the green (left) column lies below and to the left.
    EXPECT_EQ(Pixel(26, 22), kGreen);
    // The sprite's centre is at screen (32, 16). Turned back by 45 degrees, the middle of pixel
    // (26, 22) lies about 8.5 pixels left of that centre, well inside the 16 pixel wide green
    // half. Pixel (38, 10) lies equally far to the right, in the see-through half.
    EXPECT_EQ(Pixel(38, 10), kBackground) << "the see-through column stays see-through";
    sprite.material = platform::Material::WhiteFlash();
    Draw();
    EXPECT_EQ(Pixel(26, 22), kWhite);
    EXPECT_EQ(Pixel(38, 10), kBackground) << "a flash whitens only what is drawn";
}

TEST_F(SdlDrawTest, TheSoftwareRenderersPreparedCopiesChangeNoPixel) {
    // Scaled to odd sizes, tinted, half transparent: each drawn with SDL's own scaled, modulated
    // copy and then through a prepared copy must give the same picture, up to the rounding of a
    // tint (SDL rounds its modulation in another order: a level or two of 255).
    Halves().color = {1.0f, 0.5f, 0.25f, 1.0f};
    // At 16 screen pixels per unit the 8 pixel image comes out 8 / 6 x 16 = 21.3, 25.6 and 18.3
    // pixels wide, so no copy is a whole multiple of the source. The second sprite's green half,
    // screen x 33.6..46.4, also crosses the blue half of the sprite below, so blending is tested
    // over more than the background.
    const struct {
        Vec2 at;
        float ppu;
        Color color;
        platform::Vec3 scale;
    } sprites[] = {
        {{1.3f, 0.7f}, 6.0f, Color::White(), {1.0f, 1.0f, 1.0f}},
        {{2.9f, 1.2f}, 5.0f, {0.3f, 1.0f, 0.6f, 0.7f}, {1.0f, 1.0f, 1.0f}},
        {{0.7f, 1.6f}, 7.0f, {1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const auto& s : sprites) {
        platform::SceneObject& o = GetScene().CreateObject("See-through");
        o.GetTransform().SetPosition({s.at.x, s.at.y, 0.0f});
        o.GetTransform().SetLocalScale(s.scale);
        platform::SpriteRenderer& r = o.AddComponent<platform::SpriteRenderer>();
        r.sprite = Frame(stripes, 8, 8, s.ppu);
        r.color = s.color;
        r.sortingOrder = 1;
    }
    std::array<std::vector<Rgb>, 2> frames;
    // The flag doubles as the index: frames[0] holds the plain copies, frames[1] the prepared
    // ones. The scene is the same in both passes, so any difference comes from the way of copying.
    for (bool prepared : {false, true}) {
        backend->softwareCopies = prepared;
        Draw();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                frames[prepared].push_back(Pixel(x, y));
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    // The largest difference in any one channel of any pixel. Testing it once after the loop
    // reports the worst case rather than a failure for each pixel.
    int worst = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i) {
        const Rgb& a = frames[0][i];
        const Rgb& b = frames[1][i];
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(worst, 2);
}

TEST_F(SdlDrawTest, AMirroredSpriteIsTheExactMirrorImage) {
    // Facing left must look like facing right, pixel for pixel, at any size.
    platform::SceneObject& o = GetScene().CreateObject("Turning");
    o.GetTransform().SetPosition({1.9f, 1.1f, 0.0f});
    platform::SpriteRenderer& r = o.AddComponent<platform::SpriteRenderer>();
    r.sprite = Frame(stripes, 8, 8, 5.0f);  // 1.6 units: 25.6 pixels, an odd fit
    r.color = {1.0f, 0.8f, 0.6f, 0.9f};
    // Draws a frame and copies it out row by row, so pixel (x, y) is at y * kWidth + x. The copy
    // is needed because the next Draw overwrites the surface.
    auto picture = [&] {
        Draw();
        std::vector<Rgb> out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out.push_back(Pixel(x, y));
        return out;
    };
    const std::vector<Rgb> right = picture();
    o.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    const std::vector<Rgb> left = picture();
    // The sprite spans screen x 17.6..43.2: whole pixels 18..42 either way round.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 18; x <= 42; ++x)
            ASSERT_EQ(left[static_cast<std::size_t>(y * kWidth + x)],
                      right[static_cast<std::size_t>(y * kWidth + 60 - x)])
                << "column " << x << " row " << y;
}

TEST_F(SdlDrawTest, TilesAtFractionsOfAPixelLeaveNoSeam) {
    platform::SceneObject& o = GetScene().CreateObject("Tiles");
    o.GetTransform().SetPosition({0.31f, 0.27f, 0.0f});
    platform::TileMapRenderer& tiles = o.AddComponent<platform::TileMapRenderer>();
    platform::SpriteRef red = Frame(halves, 2, 2, 2.0f);  // the red half, as a tile
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            tiles.AddTile({red, {static_cast<float>(x), static_cast<float>(y)}});
    // With 16 pixel tiles starting at x 4.96, the joins fall at x 20.96 and 36.96, and at y 11.68
    // between the rows. A gap there would let the background through. The loops keep clear of the
    // outer edges, where a pixel is only partly covered.
    Draw();
    // Tiles span world x 0.31..3.31, y 0.27..2 (the top row runs off the screen).
    for (int x = 6; x < 52; ++x)
        for (int y = 0; y < 27; ++y)
            ASSERT_EQ(Pixel(x, y), kRed) << "at " << x << ", " << y;
}

TEST_F(SdlDrawTest, AnImageThatDoesNotLoadIsReportedOnceAndDrawsNothing) {
    platform::SpriteRenderer& sprite = Halves();
    sprite.sprite = Frame((TempDir() / "missing.png").string(), 4, 2, 2.0f);
    // Drawn twice on purpose: the failed load has to be remembered, or the second frame would log
    // the message again.
    Draw();
    Draw();
    EXPECT_EQ(Pixel(20, 16), kBackground);
    EXPECT_EQ(Logged().Count("missing.png: cannot load the image"), 1);
}

TEST_F(SdlDrawTest, WidgetsDrawOverTheWorldInScreenPixels) {
    Halves();
    platform::UiDrawList ui;
    // The right half of the image, stretched over the screen's top-left 16 x 16 pixels.
    ui.AddQuad({{0.0f, 0.0f}, {16.0f, 16.0f}}, {{0.5f, 0.0f}, {1.0f, 1.0f}}, Color::White(),
               Frame(halves, 4, 2, 2.0f), nullptr);
    // A flat-coloured fan (a radial fill) at the bottom right.
    const std::vector<Vec2> rim = {
        {48.0f, 24.0f}, {56.0f, 16.0f}, {64.0f, 24.0f}, {56.0f, 32.0f}, {48.0f, 24.0f}};
    // The rim is a diamond reaching 8 pixels from the centre, with its first point repeated at the
    // end to close it.
    ui.AddFan({56.0f, 24.0f}, rim, {{48.0f, 16.0f}, {64.0f, 32.0f}}, {0.0f, 1.0f, 0.0f, 1.0f}, {}, nullptr);
    platform::UiDrawItem& text = ui.items.emplace_back();
    text.kind = platform::UiDrawKind::Text;
    text.rect = {{0.0f, 16.0f}, {16.0f, 32.0f}};
    text.text = "#";
    text.fontSize = 16.0f;
    text.color = Color::White();
    text.alignment = platform::TextAnchor::MiddleCenter;
    // The font is given at construction, so the fixture's backend is replaced. The overlay has to
    // be set afterwards, on the new object.
    backend = std::make_unique<dartblade::SdlRenderBackend>(
        renderer, engine.GetLog(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The callback holds ui by reference, so Draw has to run while ui is in scope.
    backend->overlay = [&ui](dartblade::SdlRenderBackend& b) { b.DrawUi(ui); };
    Draw();
    EXPECT_EQ(Pixel(8, 8), kBlue) << "the quad shows the right half of its frame";
    EXPECT_EQ(Pixel(20, 16), kRed) << "the world under it is still drawn";
    EXPECT_EQ(Pixel(56, 24), kGreen);
    // Inside the fan's bounding rectangle but outside the diamond, so this fails if the whole
    // rectangle is filled.
    EXPECT_EQ(Pixel(49, 17), kBackground) << "outside the fan";
    // Neither the sprite nor the other widgets reach into this 16 x 16 area, so a pixel that is
    // not background belongs to the text. Counting them avoids depending on the exact glyph shape
    // and its smoothed edges.
    int lit = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            lit += Pixel(x, y) != kBackground ? 1 : 0;
    EXPECT_GT(lit, 10) << "the text is drawn inside its rectangle";
}

TEST(SplitWrapped, OffsetsWrapInsideTheFrame) {
    using dartblade::QuadPiece;
    const platform::Rect frame{{0.5f, 0.0f}, {1.0f, 0.5f}};  // UV of the right half of the top row
    // Four is the most a quad can need: one cut across and one cut up make 2 x 2 pieces.
    std::array<QuadPiece, 4> pieces;
    ASSERT_EQ(dartblade::SplitWrapped(frame, {0.0f, 0.0f}, pieces), 1);
    EXPECT_EQ(pieces[0].uvFrom, (Vec2{0.5f, 0.5f})) << "bottom-left of the quad is the frame's bottom-left";
    EXPECT_EQ(pieces[0].uvTo, (Vec2{1.0f, 0.0f}));
    EXPECT_EQ(dartblade::SplitWrapped(frame, {2.0f, -3.0f}, pieces), 1) << "whole turns are no offset";

    ASSERT_EQ(dartblade::SplitWrapped(frame, {-0.75f, 0.0f}, pieces), 2);  // wraps to 0.25
    // The from and to corners are fractions of the quad, with y up. At offset 0.25 the quad starts
    // at u = 0.5 + 0.25 x 0.5 = 0.625 and reaches the frame's edge, 1.0, after 0.75 of its width.
    // The second piece fills the rest from the frame's left edge, 0.5 to 0.625.
    EXPECT_EQ(pieces[0].from, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(pieces[0].to, (Vec2{0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(pieces[0].uvFrom.x, 0.625f);
    EXPECT_FLOAT_EQ(pieces[0].uvTo.x, 1.0f);
    EXPECT_EQ(pieces[1].from, (Vec2{0.75f, 0.0f}));
    EXPECT_FLOAT_EQ(pieces[1].uvFrom.x, 0.5f);
    EXPECT_FLOAT_EQ(pieces[1].uvTo.x, 0.625f);

    ASSERT_EQ(dartblade::SplitWrapped(frame, {0.5f, 0.5f}, pieces), 4);
    // Upward offset: the bottom half of the quad shows the frame's top half (atlas V 0..0.25).
    EXPECT_FLOAT_EQ(pieces[0].uvFrom.y, 0.25f);
    EXPECT_FLOAT_EQ(pieces[0].uvTo.y, 0.0f);
}

}  // namespace
