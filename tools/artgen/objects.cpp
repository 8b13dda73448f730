/*
 * Draws the level's objects in code and packs them into the atlas named "objects". The sprite
 * functions paint shapes on a Canvas from back to front, so later shapes cover earlier ones, and
 * return it by value; BuildObjects hands each result to an AtlasBuilder with a name and a pivot.
 * Drawing coordinates are canvas pixels with y growing downwards, while pivots are fractions of
 * the frame with y counted from the bottom. The functions share no mutable state, so the order
 * that matters is the painting order inside each one.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

// Shared base of Checkpoint and FinishFlag, returned without an outline so that the caller can add
// its cloth first and outline the whole. The shaft fills columns x - 1 to x + 1, so its middle is
// x + 0.5; the flags and the pivots in BuildObjects rely on that position.
Canvas Pole(int w, int h, int x) {
    Canvas c(w, h);
    c.FillRect(x - 1, 4, 3, h - 6, Rgba{120, 110, 100, 255});
    c.FillRect(x - 1, 4, 1, h - 6, Rgba{170, 160, 150, 255});
    c.FillCircle(x + 0.5f, 4, 2.5f, pal::kGold);
    // The foot takes rows h - 4 to h - 2, hides the end of the shaft and leaves the bottom row
    // free.
    c.FillRect(x - 4, h - 4, 9, 3, pal::kStoneDark);
    return c;
}

Canvas Checkpoint(bool raised) {
    Canvas c = Pole(32, 64, 8);
    const Rgba cloth = raised ? Rgba{60, 220, 110, 255} : Rgba{150, 150, 150, 255};
    // Both states use one flag shape at different heights: raised it spans y 6 to 19, lowered y 38
    // to 51, still clear of the foot that starts at y 60.
    const float top = raised ? 6.0f : 38.0f;
    const Pt flag[] = {{9.5f, top}, {29, top + 6}, {9.5f, top + 13}};
    c.FillPolygon(flag, cloth);
    if (raised) c.FillCircle(15, top + 6.5f, 2.5f, pal::kWhite);
    c.Outline(pal::kOutline);
    return c;
}

Canvas FinishFlag() {
    Canvas c = Pole(48, 80, 8);
    const int cell = 5;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            const int x = 10 + col * cell;
            // Odd columns sit one pixel lower, which gives the cloth a ripple. The lowest cells
            // start at 7 + 3 * 5 + 1 = 23 and end at row 27.
            const int y = 7 + row * cell + (col % 2);
            c.FillRect(x, y, cell, cell, (row + col) % 2 == 0 ? pal::kWhite : pal::kBlack);
        }
    c.Outline(pal::kOutline);
    return c;
}

Canvas StartPoint() {
    Canvas c(48, 24);
    c.FillEllipse(24, 19, 22, 4, pal::kStoneDark);
    c.FillEllipse(24, 18, 20, 3, pal::kMagic.WithAlpha(220));
    const Pt arrow[] = {{24, 2}, {32, 10}, {27, 10}, {27, 16}, {21, 16}, {21, 10}, {16, 10}};
    c.FillPolygon(arrow, pal::kMagic);
    c.Outline(pal::kOutline);
    return c;
}

// Water or void: a dark body under a glowing rim, tileable sideways.
Canvas DeadZone() {
    Canvas c(32, 32);
    c.VerticalGradient(0, 32, Rgba{90, 60, 200, 220}, Rgba{20, 10, 60, 240});
    for (int x = 0; x < 32; ++x) {
        // The wave has a period of 16 pixels, so two whole waves fit the 32-pixel width and the
        // right edge meets the left edge of the next tile. For example x = 2 gives 1.5 * 0.707 =
        // 1.06, so y is 3, and x = 18 gives the same. A width or period that doesn't divide evenly
        // would show a seam.
        const int y = 2 + static_cast<int>(std::lround(1.5 * std::sin(x * 2.0 * kPi / 16.0)));
        c.FillRect(x, y, 1, 3, Rgba{180, 140, 255, 255});
        c.FillRect(x, 0, 1, y, Rgba{200, 160, 255, 90});
    }
    c.FillRect(6, 14, 3, 2, Rgba{200, 170, 255, 120});
    c.FillRect(22, 22, 2, 2, Rgba{200, 170, 255, 120});
    return c;
}

Canvas Coin(int frame) {
    // Horizontal scale for each step of the spin: face on, turning, nearly edge on, then turning
    // with the darker back showing. The frame indexes this array directly, so it must be 0 to 3.
    const float widths[] = {1.0f, 0.6f, 0.15f, 0.6f};
    const float w = widths[frame];
    Canvas c(24, 24);
    const bool back = frame == 3;
    c.FillEllipse(12, 12, 10.5f * w + 0.5f, 10.5f, back ? pal::kGoldDark : pal::kGold);
    // At 0.15 the coin is about four pixels wide, too thin for the inner rim and the bar, so frame
    // 2 skips them.
    if (w > 0.3f) {
        c.FillEllipse(12, 12, 7.5f * w, 7.5f, back ? Shade(pal::kGoldDark, 0.85f) : pal::kGoldDark);
        c.FillEllipse(12, 12, 6.0f * w, 6.0f, back ? pal::kGoldDark : pal::kGold);
        c.FillRect(11, 8, 2, 8, back ? pal::kGold : pal::kGoldLight);
    }
    c.FillEllipse(12 - 5 * w, 7, 1.5f * w + 0.5f, 2, pal::kGoldLight);
    c.Outline(pal::kOutline);
    return c;
}

// Builds the heart from two circles and a triangle, with every offset and radius multiplied by s
// so the proportions hold at any size. At s = 1 it reaches 9.7 pixels to each side of cx and 9
// below cy, which fits Heart's 24-pixel canvas.
void HeartShape(Canvas& c, float cx, float cy, float s, Rgba fill, Rgba light) {
    c.FillCircle(cx - 4.5f * s, cy - 2 * s, 5.2f * s, fill);
    c.FillCircle(cx + 4.5f * s, cy - 2 * s, 5.2f * s, fill);
    const Pt tip[] = {{cx - 9.4f * s, cy - 0.5f * s}, {cx + 9.4f * s, cy - 0.5f * s}, {cx, cy + 9 * s}};
    c.FillPolygon(tip, fill);
    c.FillCircle(cx - 5 * s, cy - 3.5f * s, 1.8f * s, light);
}

Canvas Heart() {
    Canvas c(24, 24);
    HeartShape(c, 12, 10, 1.0f, pal::kHeart, pal::kHeartLight);
    c.Outline(pal::kOutline);
    return c;
}

void Dart(Canvas& c, Pt a, Pt b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // d is the unit vector from tail a to head b and n is perpendicular to it, so tip and fins
    // keep their size at any angle. The points a and b must differ, because equal ones make len
    // zero and the division meaningless.
    const Pt d{dx / len, dy / len};
    const Pt n{-d.y, d.x};
    c.Line(a, b, 2.0f, pal::kSteel);
    const Pt tip[] = {
        {b.x + d.x * 4, b.y + d.y * 4}, {b.x + n.x * 2, b.y + n.y * 2}, {b.x - n.x * 2, b.y - n.y * 2}};
    c.FillPolygon(tip, pal::kSteelDark);
    const Pt fin[] = {{a.x, a.y},
                      {a.x - d.x * 4 + n.x * 3, a.y - d.y * 4 + n.y * 3},
                      {a.x - d.x * 4 - n.x * 3, a.y - d.y * 4 - n.y * 3}};
    c.FillPolygon(fin, pal::kHeroTunic);
}

Canvas DartBundle() {
    Canvas c(28, 24);
    Dart(c, {6, 18}, {20, 5});
    Dart(c, {5, 13}, {22, 11});
    Dart(c, {8, 21}, {23, 16});
    // The pouch is painted after the darts so that it hides the middle of their shafts and they
    // seem to stick out of it.
    c.FillRect(10, 10, 6, 10, pal::kHeroBoots);
    c.FillRect(10, 13, 6, 2, pal::kHilt);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Scroll() {
    Canvas c(24, 24);
    const Rgba paper{246, 232, 196, 255};
    const Rgba paperDark{214, 190, 140, 255};
    c.FillRect(5, 5, 14, 14, paper);
    c.FillRect(7, 8, 10, 1, paperDark);
    c.FillRect(7, 11, 8, 1, paperDark);
    c.FillRect(7, 14, 10, 1, paperDark);
    // The two rolls overlap the top and bottom edges of the paper, so they have to follow it; the
    // seal goes on last, over the lower roll.
    c.FillRoundRect(3, 2, 18, 5, 2.5f, paperDark);
    c.FillRoundRect(3, 17, 18, 5, 2.5f, paperDark);
    c.FillCircle(17, 17, 3, Rgba{200, 40, 40, 255});
    c.Outline(pal::kOutline);
    return c;
}

Canvas Key() {
    Canvas c(28, 16);
    const Rgba bronze{240, 160, 60, 255};
    const Rgba bronzeDark{180, 100, 30, 255};
    c.FillCircle(7, 8, 5.5f, bronze);
    c.FillCircle(7, 8, 2.5f, Rgba{0, 0, 0, 0});
    c.FillRect(12, 6, 13, 4, bronze);
    c.FillRect(19, 10, 2, 4, bronze);
    c.FillRect(23, 10, 2, 3, bronze);
    c.FillRect(12, 9, 13, 1, bronzeDark);
    // The ring's hole must stay see-through: punch it again after the blends.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 28; ++x)
            if ((x + 0.5f - 7) * (x + 0.5f - 7) + (y + 0.5f - 8) * (y + 0.5f - 8) <= 6.25f)
                c.Set(x, y, {0, 0, 0, 0});
    // The outline comes after the hole is cut, so it works on the ring's final shape. The test
    // above measures from pixel centres: (8, 8) gives 2.25 + 0.25 = 2.5 and is cleared, while (9,
    // 8) gives 6.25 + 0.25 = 6.5 and stays bronze.
    c.Outline(pal::kOutline);
    return c;
}

Canvas SpikeStrip() {
    Canvas c(32, 16);
    for (int i = 0; i < 4; ++i) {
        // Four spikes of 7.5 pixels run from x = 1 to 1 + 4 * 7.5 = 31, the same span as the base
        // bar below.
        const float x = 1 + i * 7.5f;
        const Pt light[] = {{x, 12}, {x + 3.75f, 1}, {x + 3.75f, 12}};
        const Pt dark[] = {{x + 3.75f, 12}, {x + 3.75f, 1}, {x + 7.5f, 12}};
        c.FillPolygon(light, pal::kHazardSteel);
        c.FillPolygon(dark, pal::kHazardSteelDark);
        const Pt tip[] = {{x + 2.2f, 6}, {x + 3.75f, 1}, {x + 5.3f, 6}};
        c.FillPolygon(tip, pal::kHazardRed);
    }
    c.FillRect(1, 12, 30, 3, pal::kHazardSteelDark);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Saw(int frame) {
    Canvas c(40, 40);
    const int teeth = 10;
    std::vector<Pt> star;
    // Points alternate between tooth and gap every 18 degrees, so one tooth takes 36. Frame 1
    // turns the star by 18, half a tooth, and puts teeth where frame 0 has gaps; swapping the two
    // frames therefore reads as spinning.
    const float offset = frame * kPi / teeth;
    for (int i = 0; i < teeth * 2; ++i) {
        const float a = offset + i * kPi / teeth;
        const float r = i % 2 == 0 ? 18.5f : 13.5f;
        star.push_back({20 + r * std::cos(a), 20 + r * std::sin(a)});
    }
    c.FillPolygon(star, pal::kHazardSteel);
    c.FillCircle(20, 20, 11, pal::kHazardSteelDark);
    c.FillCircle(20, 20, 6, pal::kHazardRed);
    c.FillCircle(20, 20, 2, pal::kOutline);
    for (int i = 0; i < 3; ++i) {
        const float a = offset * 2 + i * 2 * kPi / 3;
        // The marks run from radius 7 to 10, between the red hub of radius 6 and the edge of the
        // dark disc at 11.
        c.Line({20 + 7 * std::cos(a), 20 + 7 * std::sin(a)}, {20 + 10 * std::cos(a), 20 + 10 * std::sin(a)},
               1.5f, pal::kHazardSteel);
    }
    c.Outline(pal::kOutline);
    return c;
}

// A straw target on a post: intact, flinching (tilted, flashing) and broken in half.
Canvas Dummy(int state) {
    Canvas c(32, 48);
    const Rgba straw{232, 196, 110, 255};
    const Rgba strawDark{190, 150, 70, 255};
    c.FillRect(14, 24, 4, 22, pal::kWoodDark);
    c.FillRect(8, 44, 16, 3, pal::kWoodDark);
    // Draws the straw body with its foot fixed at (16, 28) and parts shifted more the higher they
    // sit. With a lean of 5 the target moves 3 pixels and the head 6, while the belt stays put.
    auto sack = [&](Canvas& into, float lean) {
        into.Line({16, 28}, {16 + lean, 8}, 14.0f, straw);
        into.FillCircle(16 + lean * 1.2f, 5, 5, straw);
        into.Line({4 + lean, 16}, {28 + lean, 16}, 3.0f, strawDark);
        into.FillCircle(16 + lean * 0.6f, 19, 5, pal::kWhite);
        into.FillCircle(16 + lean * 0.6f, 19, 3.5f, pal::kHazardRed);
        into.FillCircle(16 + lean * 0.6f, 19, 1.5f, pal::kWhite);
        into.FillRect(10, 27, 12, 2, strawDark);
    };
    // State 2 is broken and 1 is hit; any other value falls through to the upright, intact figure.
    if (state == 2) {
        // Snapped at the waist: a ragged stump on the post, the top half fallen beside it.
        const Pt stump[] = {{9, 31}, {23, 31}, {23, 25}, {20, 28}, {17, 23}, {14, 27}, {11, 24}, {9, 27}};
        c.FillPolygon(stump, straw);
        c.FillRect(10, 29, 12, 2, strawDark);
        const Pt fallen[] = {{2, 46}, {4, 38}, {13, 36}, {15, 43}, {12, 46}};
        c.FillPolygon(fallen, straw);
        c.FillCircle(7, 41, 2.5f, pal::kHazardRed);
        for (float x : {20.0f, 25.0f, 28.0f})
            c.Line({x, 46}, {x + 2, 43}, 1.2f, strawDark);
    } else {
        sack(c, state == 1 ? 5.0f : 0.0f);
    }
    c.Outline(pal::kOutline);
    // The flash runs after Outline so that it brightens the finished picture, outline included.
    if (state == 1) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgba p = c.At(x, y);
                // Empty pixels are skipped to keep the background clear, and the white takes the
                // pixel's own alpha so that both ends of the mix are equally opaque.
                if (p.a > 0) c.Set(x, y, Mix(p, pal::kWhite.WithAlpha(p.a), 0.3f));
            }
    }
    return c;
}

Canvas Crate() {
    Canvas c(32, 32);
    c.FillRect(1, 1, 30, 30, pal::kWood);
    c.FillRect(1, 1, 30, 4, pal::kWoodDark);
    c.FillRect(1, 27, 30, 4, pal::kWoodDark);
    c.FillRect(1, 1, 4, 30, pal::kWoodDark);
    c.FillRect(27, 1, 4, 30, pal::kWoodDark);
    c.Line({6, 6}, {26, 26}, 3.5f, pal::kWoodDark);
    c.Line({26, 6}, {6, 26}, 3.5f, pal::kWoodDark);
    c.FillRect(5, 5, 22, 1, pal::kWoodLight);
    // The nails mirror each other: on a 32-pixel side, column 28 is as far from the right edge as
    // column 3 is from the left.
    for (Pt p : {Pt{3, 3}, Pt{28, 3}, Pt{3, 28}, Pt{28, 28}})
        c.FillRect(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, pal::kOutline);
    c.Outline(pal::kOutline);
    return c;
}

}  // namespace

AtlasSheet BuildObjects() {
    AtlasBuilder atlas("objects");
    // The pivot is on the pole, 0.25 * 32 = 8, and at the bottom edge, so the flag stands on the
    // given point. Stage::Place in preview.cpp looks frames up by these names and draws nothing
    // for an unknown one, so a rename must be made there too.
    atlas.Add("checkpoint_down", Checkpoint(false), 0.25f, 0.0f);
    atlas.Add("checkpoint_up", Checkpoint(true), 0.25f, 0.0f);
    // The pole is again at x = 8 but the canvas is 48 wide, so the fraction is written out from
    // the shaft's middle, 8.5.
    atlas.Add("finish_flag", FinishFlag(), 8.5f / 48.0f, 0.0f);
    atlas.Add("start_point", StartPoint(), 0.5f, 0.0f);
    atlas.Add("deadzone", DeadZone(), 0.5f, 0.5f);
    for (int i = 0; i < 4; ++i)
        atlas.Add("coin_" + std::to_string(i), Coin(i), 0.5f, 0.5f);
    atlas.Add("heart", Heart(), 0.5f, 0.5f);
    atlas.Add("dart_bundle", DartBundle(), 0.5f, 0.5f);
    atlas.Add("scroll", Scroll(), 0.5f, 0.5f);
    atlas.Add("key", Key(), 0.5f, 0.5f);
    atlas.Add("spikes", SpikeStrip(), 0.5f, 0.0f);
    atlas.Add("saw_0", Saw(0), 0.5f, 0.5f);
    atlas.Add("saw_1", Saw(1), 0.5f, 0.5f);
    atlas.Add("dummy_intact", Dummy(0), 0.5f, 0.0f);
    atlas.Add("dummy_hit", Dummy(1), 0.5f, 0.0f);
    atlas.Add("dummy_broken", Dummy(2), 0.5f, 0.0f);
    atlas.Add("crate", Crate(), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
