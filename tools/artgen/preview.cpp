/*
 * Composes pictures for judging the generated art by eye: a mock level with on-screen controls,
 * the packed sheets, and both stacked in one image. RenderPreview calls Screen, which enlarges the
 * result of MockLevel and adds the controls, then lays out the atlas sheets below it. Frames are
 * found by name through Stage, whose draw order decides what covers what.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "artgen/generate.h"

namespace artgen {

namespace {

constexpr int kScale = 2;
constexpr int kSceneW = 640;
constexpr int kSceneH = 360;
constexpr int kTile = 32;

// Pairs the art with a canvas to draw on. It keeps a reference to the ArtSet, which must therefore
// outlive the Stage.
class Stage final {
public:
    Stage(const ArtSet& art, int w, int h) : m_art(art), m_scene(w, h) {}

    // Puts a frame's pivot at (x, y) in scene pixels (y down).
    void Place(std::string_view frame, float x, float y) {
        // Atlases are searched in order and the first match wins. A name found in none of them
        // draws nothing and raises no error, so a missing sprite in the preview can mean a
        // misspelt or renamed frame.
        for (const AtlasSheet& atlas : m_art.atlases) {
            const FrameRect* f = atlas.Find(frame);
            if (f == nullptr) continue;
            const Canvas image = atlas.Crop(frame);
            // Pivot y counts from the bottom while the scene's y counts from the top, hence the 1
            // - pivotY. A 32 by 64 frame with pivot (0.25, 0) placed at (16, 288) gets left = 16 -
            // 8 = 8 and top = 288 - 64 = 224, so its bottom edge rests on y 288.
            const int left = static_cast<int>(x - f->pivotX * f->w);
            const int top = static_cast<int>(y - (1.0f - f->pivotY) * f->h);
            m_scene.Blit(image, left, top);
            return;
        }
    }
    void Tile(std::string_view name, int col, int row) {
        Place("tile_" + std::string(name), col * kTile, (row + 1) * kTile);
    }

    Canvas& Scene() { return m_scene; }

private:
    const ArtSet& m_art;
    Canvas m_scene;
};

Canvas MockLevel(const ArtSet& art) {
    Stage s(art, kSceneW, kSceneH);
    s.Place("bg_sky", kSceneW / 2.0f, kSceneH / 2.0f);
    s.Place("bg_hills", kSceneW / 2.0f, kSceneH);
    // Rows count down from the top: the floor's top is row 9; rows 9 to 11 fill the bottom.
    constexpr int kFloor = 9;
    // Puts one surface tile at topRow and fills downwards to row 11, which starts at y 352 and so
    // reaches past the bottom of the 360-pixel scene.
    auto column = [&](int col, int topRow, const char* top, const char* fill) {
        s.Tile(top, col, topRow);
        for (int r = topRow + 1; r <= kFloor + 2; ++r)
            s.Tile(fill, col, r);
    };
    for (int col = 0; col < 6; ++col)
        column(col, kFloor, col == 0 ? "ground_top_left" : "ground_top", "ground_fill");
    column(6, kFloor - 1, "slope_gentle_up_low", "ground_fill");
    column(7, kFloor - 1, "slope_gentle_up_high", "ground_fill");
    column(8, kFloor - 2, "slope_up", "ground_fill");
    for (int col = 9; col < 12; ++col)
        column(col, kFloor - 3, "ground_top", "ground_fill");
    column(12, kFloor - 3, "slope_down", "ground_right");
    for (int col = 13; col < 15; ++col)
        for (int r = kFloor; r <= kFloor + 2; ++r)
            s.Place("deadzone", col * kTile + 16, r * kTile + 16);
    s.Tile("platform_left", 13, kFloor - 3);
    s.Tile("platform_right", 14, kFloor - 3);
    for (int col = 15; col < 20; ++col) {
        column(col, kFloor, col == 15 ? "ground_top_left" : "ground_top",
               col == 15 ? "ground_left" : "ground_fill");
    }
    for (int r = 0; r < kFloor; ++r)
        s.Tile("wall", 19, r);
    for (int col = 15; col < 19; ++col)
        s.Tile("ceiling", col, 0);
    s.Tile("spikes", 16, kFloor - 1);
    s.Tile("spikes", 17, kFloor - 1);
    s.Tile("deco_bush", 1, kFloor - 1);
    s.Tile("deco_grass", 4, kFloor - 1);
    s.Tile("deco_vine", 16, 1);
    s.Tile("platform_left", 2, 5);
    s.Tile("platform", 3, 5);
    s.Tile("platform_right", 4, 5);

    // The top of row 9 in pixels, 9 * 32 = 288. Sprites with a pivot at their feet stand on the
    // ground when given this y.
    const float floorY = kFloor * kTile;
    s.Place("start_point", 40, floorY);
    s.Place("hero_idle_0", 40, floorY);
    s.Place("hero_run_1", 100, floorY);
    s.Place("fx_jump_dust_1", 100, floorY);
    s.Place("hero_attack1_1", 160, floorY);
    s.Place("fx_slash_1", 180, floorY - 28);
    s.Place("enemy_walker_walk_0", 200, floorY);
    s.Place("hero_jump_up_0", 230, 4 * kTile);
    s.Place("enemy_walker_walk_2", 7 * kTile + 8, (kFloor - 1) * kTile + 8);
    s.Place("hero_throw_1", 3 * kTile + 16, 5 * kTile);
    s.Place("fx_dart", 3 * kTile + 50, 5 * kTile - 30);
    s.Place("checkpoint_up", 16, floorY);
    s.Place("coin_0", 9 * kTile + 16, (kFloor - 4) * kTile + 4);
    s.Place("coin_1", 10 * kTile + 16, (kFloor - 4) * kTile + 4);
    s.Place("coin_2", 11 * kTile + 16, (kFloor - 4) * kTile + 4);
    s.Place("heart", 13 * kTile + 32, (kFloor - 4) * kTile + 8);
    s.Place("dart_bundle", 6 * kTile, 3 * kTile);
    s.Place("key", 7 * kTile, 3 * kTile);
    s.Place("scroll", 8 * kTile, 3 * kTile);
    s.Place("crate", 9 * kTile + 16, (kFloor - 3) * kTile - 16);
    s.Place("dummy_intact", 11 * kTile + 10, (kFloor - 3) * kTile);
    s.Place("enemy_flyer_fly_0", 12 * kTile, 3 * kTile);
    s.Place("fx_enemy_bullet", 11 * kTile, 3 * kTile + 8);
    s.Place("saw_0", 14 * kTile, 2 * kTile);
    s.Place("hero_wall_slide_0", 19 * kTile - 16, 4 * kTile);
    s.Place("finish_flag", 18 * kTile, floorY);
    s.Place("fx_explosion_1", 9 * kTile, 2 * kTile);

    // Scene returns a reference into the local Stage, but the function returns by value, so the
    // canvas is copied before the Stage goes away.
    return s.Scene();
}

// The on-screen controls live in screen pixels, drawn over the scaled-up world as the game does.
Canvas Screen(const ArtSet& art) {
    constexpr int kW = kSceneW * kScale;
    constexpr int kH = kSceneH * kScale;
    Stage s(art, kW, kH);
    // The world goes down first at double size, 1280 by 720, because the controls must lie over
    // it. Their positions are not scaled, and the right-hand and bottom ones are measured from kW
    // and kH.
    s.Scene().Blit(MockLevel(art), 0, 0, kScale);
    s.Place("ui_healthbar_frame", 16, 24);
    s.Place("ui_healthbar_fill", 20, 24);
    s.Place("ui_heart", 170, 24);
    s.Place("ui_coin", 200, 24);
    s.Place("ui_dart", 230, 24);
    s.Place("ui_button_left", 70, kH - 70);
    s.Place("ui_button_right", 180, kH - 70);
    s.Place("ui_button_dodge", kW - 400, kH - 70);
    s.Place("ui_button_dart", kW - 290, kH - 70);
    s.Place("ui_button_power_dart", kW - 290, kH - 180);
    s.Place("ui_button_melee", kW - 180, kH - 130);
    s.Place("ui_button_jump", kW - 70, kH - 70);
    s.Place("ui_panel", kW / 2.0f, 60);
    return s.Scene();
}

void Checkerboard(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, ((x / 16 + y / 16) % 2 == 0) ? Rgba{120, 120, 130, 255} : Rgba{150, 150, 160, 255});
}

}  // namespace

// Measures the sheets in a first pass and draws them in a second. Both loops must skip the same
// atlas and use the same 8-pixel gap, or the drawing won't match the canvas height.
Preview RenderPreview(const ArtSet& art) {
    Preview out;
    out.scene = Screen(art);
    int sheetsH = 0;
    // Starting from the scene's width ensures that the combined image is wide enough for it even
    // when the sheets are narrower.
    int widest = out.scene.Width();
    for (const AtlasSheet& atlas : art.atlases) {
        if (atlas.name == "background") continue;
        sheetsH += atlas.sheet.Height() * kScale + 8;
        widest = std::max(widest, atlas.sheet.Width() * kScale);
    }
    out.sheets = Canvas(widest, sheetsH);
    // The pattern goes under the sheets so that their transparent areas can be told from painted
    // ones.
    Checkerboard(out.sheets);
    int y = 0;
    for (const AtlasSheet& atlas : art.atlases) {
        if (atlas.name == "background") continue;
        out.sheets.Blit(atlas.sheet, 0, y, kScale);
        y += atlas.sheet.Height() * kScale;
        // The 2-pixel rule sits in the middle of the gap, with 3 pixels free on either side.
        out.sheets.FillRect(0, y + 3, out.sheets.Width(), 2, Rgba{30, 30, 40, 255});
        y += 8;
    }
    out.both = Canvas(widest, out.scene.Height() + 8 + out.sheets.Height());
    // The dark fill remains visible in the 8-pixel gap and to the right of the scene when a sheet
    // is wider.
    out.both.Clear(Rgba{30, 30, 40, 255});
    out.both.Copy(out.scene, 0, 0);
    out.both.Copy(out.sheets, 0, out.scene.Height() + 8);
    return out;
}

}  // namespace artgen
