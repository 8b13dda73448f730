/*
 * Draws the sprites in code, one small canvas at a time, and packs them into a single sheet.
 * BuildTraps calls the drawing functions, hands each canvas to the atlas builder with a name and a
 * pivot, and returns the packed result. The functions share only colour constants, so one sprite
 * can change without touching another. Inside a function later shapes cover earlier ones, and
 * where an outline is used it comes last, once the silhouette is complete. Canvas rows count
 * downward, while pivots are fractions of the size with y counted up from the bottom.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

// Moving platforms, traps and hazards: one atlas of their own.
namespace artgen {

namespace {

namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kRivet{70, 76, 92, 255};
constexpr Rgba kLaser{255, 60, 90, 255};
constexpr Rgba kLaserCore{255, 220, 230, 255};
constexpr Rgba kSpringCoil{200, 210, 225, 255};

// A riveted metal deck with a hazard stripe underneath, `w` pixels wide and 16 high.
Canvas MovingPlatform(int w) {
    Canvas c(w, 16);
    c.FillRect(0, 0, w, 12, pal::kStone);
    c.FillRect(0, 0, w, 3, pal::kStoneLight);
    c.FillRect(0, 9, w, 3, pal::kStoneDark);
    // Dashes are 4 pixels wide on an 8-pixel step, so half of the strip stays undrawn. The colour
    // follows the parity of x / 8: gold at 0, black at 8, gold again at 16.
    for (int x = 0; x < w; x += 8)
        c.FillRect(x, 12, 4, 4, (x / 8) % 2 == 0 ? pal::kGold : pal::kBlack);
    for (int x = 6; x < w; x += 16)
        c.FillRect(x, 5, 2, 2, kRivet);
    c.Outline(pal::kOutline);
    return c;
}

// `shift` moves the block a pixel sideways: the second frame of its shake.
Canvas SpikedBlock(int shift = 0) {
    Canvas c(64, 40);
    // The width gives up two pixels for each pixel of shift, which keeps the right edge inside the
    // canvas: shift 1 fills columns 1 to 63 instead of 0 to 64.
    c.FillRect(shift, 0, 64 - 2 * std::abs(shift), 30, pal::kStoneDark);
    c.FillRect(2 + shift, 2, 60 - 2 * std::abs(shift), 26, pal::kStone);
    c.FillRect(2 + shift, 2, 60 - 2 * std::abs(shift), 4, pal::kStoneLight);
    c.Line({8.0f + static_cast<float>(shift), 10}, {20.0f + static_cast<float>(shift), 22}, 2.0f,
           pal::kStoneDark);
    c.Line({44.0f + static_cast<float>(shift), 8}, {54.0f + static_cast<float>(shift), 20}, 2.0f,
           pal::kStoneDark);
    for (int i = 0; i < 8; ++i) {
        // Spike centres fall at 4, 12 and so on up to 60. A base is 7 pixels wide on an 8-pixel
        // step, leaving a one-pixel gap between neighbours.
        const float x = 4.0f + 8.0f * static_cast<float>(i) + static_cast<float>(shift);
        const Pt spike[] = {{x - 3.5f, 30}, {x + 3.5f, 30}, {x, 39}};
        c.FillPolygon(spike, pal::kHazardSteel);
        c.Line({x, 30}, {x, 38}, 1.0f, pal::kHazardSteelDark);
    }
    c.Outline(pal::kOutline);
    return c;
}

// The parts stack without gaps: the tip ends at row 12, the red collar fills rows 12 and 13, and
// the shaft takes the remaining 34 rows down to 48.
Canvas Spear() {
    Canvas c(10, 48);
    const Pt tip[] = {{5, 0}, {9.5f, 12}, {0.5f, 12}};
    c.FillPolygon(tip, pal::kSteel);
    c.Line({5, 1}, {5, 11}, 1.0f, pal::kSteelDark);
    c.FillRect(2, 12, 6, 2, pal::kHazardRed);
    c.FillRect(4, 14, 2, 34, pal::kWoodDark);
    c.FillRect(4, 14, 1, 34, pal::kWood);
    c.Outline(pal::kOutline);
    return c;
}

Canvas SpearBase() {
    Canvas c(64, 10);
    c.FillRect(0, 2, 64, 8, pal::kStoneDark);
    // The dark slots are three rows high and the plate starts at row 2, so they bite one row into
    // it instead of floating above it.
    for (int x = 2; x < 64; x += 10)
        c.FillRect(x, 0, 6, 3, pal::kBlack);
    c.Outline(pal::kOutline);
    return c;
}

Canvas LaserEmitter() {
    Canvas c(20, 20);
    c.FillRoundRect(1, 1, 18, 18, 4, pal::kHazardSteelDark);
    // The discs go from largest to smallest, because a later one hides what lies beneath. The pale
    // core sits one pixel up and left of centre, like a glint.
    c.FillCircle(10, 10, 5.5f, pal::kBlack);
    c.FillCircle(10, 10, 3.5f, kLaser);
    c.FillCircle(9, 9, 1.5f, kLaserCore);
    c.Outline(pal::kOutline);
    return c;
}

// All columns are identical and there is no outline, so copies laid end to end, or one copy
// stretched along x, show no seam.
Canvas LaserBeam() {
    Canvas c(16, 8);
    for (int x = 0; x < 16; ++x) {
        c.FillRect(x, 1, 1, 6, kLaser.WithAlpha(170));
        c.FillRect(x, 3, 1, 2, kLaserCore);
    }
    return c;
}

Canvas LaserContact() {
    Canvas c(16, 16);
    // The glow gains opacity toward the middle, with alpha 110, then 200, then the solid core. An
    // outline here would put a hard rim on it.
    c.FillCircle(8, 8, 7.5f, kLaser.WithAlpha(110));
    c.FillCircle(8, 8, 4.5f, kLaser.WithAlpha(200));
    c.FillCircle(8, 8, 2.5f, kLaserCore);
    return c;
}

Canvas FlameNozzle() {
    Canvas c(32, 14);
    c.FillRect(4, 2, 24, 12, pal::kHazardSteelDark);
    c.FillRect(0, 0, 32, 4, pal::kHazardSteel);
    // The mouth is centred on column 16, the same column the flame's base is centred on, so the
    // two line up when both are placed by their bottom-centre or top-centre points.
    c.FillRect(12, 0, 8, 2, pal::kBlack);
    c.Outline(pal::kOutline);
    return c;
}

// A jet of fire rising from the nozzle; `frame` 0 is a small lick, 1 and 2 the full burst.
Canvas Flame(int frame) {
    Canvas c(32, 64);
    // The three layers shrink together by widthScale 1, 0.7 and 0.4. For frame 1 that gives
    // tongues 60, 42 and 24 pixels high, the outermost reaching row 3 of the canvas.
    const float height = frame == 0 ? 20.0f : (frame == 1 ? 60.0f : 54.0f);
    const float sway = frame == 2 ? 2.0f : -1.0f;
    for (int layer = 0; layer < 3; ++layer) {
        const float widthScale = 1.0f - 0.3f * static_cast<float>(layer);
        const Rgba colour = layer == 0 ? pal::kFire : (layer == 1 ? pal::kFireLight : pal::kWhite);
        const float h = height * widthScale;
        // The base stays at row 63 in all frames, while sway moves the shoulders once and the tip
        // twice. The tip therefore leans to column 14 in frames 0 and 1 and to column 20 in frame
        // 2.
        const Pt tongue[] = {{16 - 12 * widthScale, 63},
                             {16 + 12 * widthScale, 63},
                             {16 + 6 * widthScale + sway, 63 - h * 0.5f},
                             {16 + sway * 2, 63 - h},
                             {16 - 6 * widthScale + sway, 63 - h * 0.5f}};
        c.FillPolygon(tongue, colour.WithAlpha(layer == 2 ? 200 : 235));
    }
    return c;
}

Canvas Spikes() {
    Canvas c(32, 16);
    c.FillRect(0, 12, 32, 4, pal::kHazardSteelDark);
    for (int i = 0; i < 4; ++i) {
        // Centres at 4, 12, 20 and 28 with bases 8 wide make the spikes touch and fill the 32
        // pixels exactly.
        const float x = 4.0f + 8.0f * static_cast<float>(i);
        const Pt spike[] = {{x - 4, 12}, {x + 4, 12}, {x, 0}};
        c.FillPolygon(spike, pal::kHazardSteel);
        c.Line({x, 2}, {x + 2, 11}, 1.0f, pal::kWhite.WithAlpha(160));
    }
    c.FillRect(3, 0, 2, 2, pal::kHazardRed);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Stone() {
    Canvas c(32, 32);
    const Pt rock[] = {{4, 10}, {12, 2}, {24, 3}, {31, 13}, {28, 27}, {16, 31}, {3, 25}};
    c.FillPolygon(rock, pal::kStone);
    c.FillCircle(12, 10, 4, pal::kStoneLight);
    c.Line({18, 16}, {26, 24}, 1.5f, pal::kStoneDark);
    c.Line({8, 20}, {14, 26}, 1.5f, pal::kStoneDark);
    c.Outline(pal::kOutline);
    return c;
}

// `tilt` drops one end a pixel: the second frame of its shake.
Canvas Plank(int tilt = 0) {
    Canvas c(32, 10);
    c.FillRect(0, 0, 32, 10, pal::kWood);
    if (tilt != 0) c.Line({0, 9}, {31, 9}, 1.0f, pal::kWoodDark);
    c.FillRect(0, 0, 32, 2, pal::kWoodLight);
    c.FillRect(0, 8, 32, 2, pal::kWoodDark);
    c.Line({5, 4}, {14, 5}, 1.0f, pal::kWoodDark);
    c.FillRect(2, 4, 2, 2, kRivet);
    c.FillRect(28, 4, 2, 2, kRivet);
    c.Outline(pal::kOutline);
    return c;
}

// Both states draw the same block and differ only in the cracks, so swapping one for the other
// does not move its edges.
Canvas Crumbling(bool cracked) {
    Canvas c(64, 16);
    c.FillRect(0, 0, 64, 16, pal::kDirt);
    c.FillRect(0, 0, 64, 5, pal::kGrass);
    c.FillRect(0, 5, 64, 2, pal::kGrassDark);
    for (int x = 4; x < 64; x += 12)
        c.FillRect(x, 10, 4, 3, pal::kDirtDark);
    if (cracked) {
        // The first two lines share the point (20, 8) and the next two share (46, 9), so each pair
        // reads as one bent crack.
        c.Line({14, 0}, {20, 8}, 1.5f, pal::kBlack);
        c.Line({20, 8}, {16, 16}, 1.5f, pal::kBlack);
        c.Line({40, 2}, {46, 9}, 1.5f, pal::kBlack);
        c.Line({46, 9}, {52, 16}, 1.5f, pal::kBlack);
        c.Line({30, 16}, {33, 10}, 1.5f, pal::kBlack);
    }
    c.Outline(pal::kOutline);
    return c;
}

// Squeezed (0) or stretched (1) coil under a red pad.
Canvas Spring(int frame) {
    const int h = frame == 0 ? 16 : 28;
    Canvas c(32, h);
    c.FillRect(2, h - 4, 28, 4, pal::kHazardSteelDark);
    const int coilTop = 6;
    const int coils = 3;
    // Six strokes share the height between base and pad: (16 - 4 - 6) / 6 gives 1 pixel each when
    // squeezed, (28 - 4 - 6) / 6 gives 3 when stretched.
    const float step = static_cast<float>(h - 4 - coilTop) / static_cast<float>(coils * 2);
    for (int i = 0; i < coils * 2; ++i) {
        const float y0 = static_cast<float>(h - 4) - step * static_cast<float>(i);
        const float y1 = y0 - step;
        // Even strokes run left to right and odd ones back, each starting where the last ended.
        // The top end finishes at row 6, under the pad, which is drawn afterwards to cover it.
        c.Line({i % 2 == 0 ? 7.0f : 25.0f, y0}, {i % 2 == 0 ? 25.0f : 7.0f, y1}, 2.0f, kSpringCoil);
    }
    c.FillRoundRect(0, 0, 32, 7, 3, pal::kHazardRed);
    c.FillRect(3, 1, 26, 2, Rgba{255, 120, 120, 255});
    c.Outline(pal::kOutline);
    return c;
}

Canvas Barrel() {
    Canvas c(26, 32);
    c.FillRoundRect(1, 1, 24, 30, 6, pal::kWood);
    for (int x = 5; x < 24; x += 6)
        c.FillRect(x, 2, 1, 28, pal::kWoodDark);
    // The hoops are drawn over the stave lines and mirror each other about the centre row, 7 to 10
    // against 22 to 25.
    c.FillRect(1, 7, 24, 3, pal::kHazardSteelDark);
    c.FillRect(1, 22, 24, 3, pal::kHazardSteelDark);
    c.Outline(pal::kOutline);
    return c;
}

// A spiked ball hung from its top centre.
Canvas PendulumBall() {
    Canvas c(48, 48);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        // Base corners lie on radius 11, 0.3 radians to either side of the spike's direction, and
        // the tip on radius 22. The disc of radius 13 drawn later hides the bases, so 9 pixels
        // show. The first tip lands at (46, 24), inside the 48-pixel canvas.
        const Pt spike[] = {{24 + 11 * std::cos(a + 0.3f), 24 + 11 * std::sin(a + 0.3f)},
                            {24 + 11 * std::cos(a - 0.3f), 24 + 11 * std::sin(a - 0.3f)},
                            {24 + 22 * std::cos(a), 24 + 22 * std::sin(a)}};
        c.FillPolygon(spike, pal::kHazardSteel);
    }
    c.FillCircle(24, 24, 13, pal::kHazardSteelDark);
    c.FillCircle(20, 20, 4, pal::kHazardSteel);
    c.Outline(pal::kOutline);
    return c;
}

// The highlight changes column halfway down, which suggests a twist. The tile has no outline, so
// copies stacked vertically join into one rope.
Canvas Rope() {
    Canvas c(8, 8);
    c.FillRect(2, 0, 4, 8, pal::kWoodDark);
    c.FillRect(3, 0, 1, 4, pal::kWood);
    c.FillRect(4, 4, 1, 4, pal::kWood);
    return c;
}

Canvas PushCrate() {
    Canvas c(32, 32);
    c.FillRect(1, 1, 30, 30, pal::kWoodDark);
    c.FillRect(4, 4, 24, 24, pal::kWood);
    for (int y = 8; y < 28; y += 7)
        c.FillRect(4, y, 24, 1, pal::kWoodDark);
    c.FillRect(1, 1, 30, 2, pal::kWoodLight);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Lever(bool turned) {
    Canvas c(32, 32);
    c.FillCircle(16, 16, 12, pal::kStoneDark);
    c.FillCircle(16, 16, 9, pal::kStone);
    // Both handle positions are symmetric about (16, 16), where the hub is drawn over the bar, so
    // it appears to turn in place.
    const Pt a = turned ? Pt{6, 6} : Pt{16, 3};
    const Pt b = turned ? Pt{26, 26} : Pt{16, 29};
    c.Line(a, b, 4.0f, pal::kGold);
    c.FillCircle(16, 16, 3, pal::kGoldDark);
    c.Outline(pal::kOutline);
    return c;
}

// The frame picks only the material, stone, wood or dirt; the chip's shape is the same in all of
// them.
Canvas Debris(int frame) {
    Canvas c(12, 12);
    const Rgba colour = frame == 0 ? pal::kStone : (frame == 1 ? pal::kWood : pal::kDirt);
    const Pt chip[] = {{1, 4}, {6, 1}, {11, 5}, {8, 11}, {2, 9}};
    c.FillPolygon(chip, colour);
    c.Outline(pal::kOutline);
    return c;
}

}  // namespace

AtlasSheet BuildTraps() {
    AtlasBuilder atlas("traps");
    atlas.Add("platform_moving", MovingPlatform(96), 0.5f, 0.5f);
    atlas.Add("platform_short", MovingPlatform(64), 0.5f, 0.5f);
    // The pivot is the middle of the stone body above the spikes.
    atlas.Add("spiked_block", SpikedBlock(), 0.5f, 10.0f / 40.0f + 0.5f * 30.0f / 40.0f);
    // This must match the first frame's pivot or the shake would also jump vertically. The sum is
    // 0.25 for the spikes plus 0.375 for half the body: 0.625 of 40 rows, or 25 pixels up.
    atlas.Add("spiked_block_1", SpikedBlock(1), 0.5f, 10.0f / 40.0f + 0.5f * 30.0f / 40.0f);
    atlas.Add("spear", Spear(), 0.5f, 0.5f);
    atlas.Add("spear_base", SpearBase(), 0.0f, 0.0f);
    atlas.Add("laser_emitter", LaserEmitter(), 0.5f, 0.5f);
    atlas.Add("laser_beam", LaserBeam(), 0.5f, 0.5f);
    atlas.Add("laser_contact", LaserContact(), 0.5f, 0.5f);
    atlas.Add("flame_nozzle", FlameNozzle(), 0.5f, 0.0f);
    // The pivot is at the bottom centre, so the jet keeps its foot in place while its height
    // changes between frames.
    for (int i = 0; i < 3; ++i)
        atlas.Add("flame_" + std::to_string(i), Flame(i), 0.5f, 0.0f);
    atlas.Add("trap_spikes", Spikes(), 0.5f, 0.0f);
    atlas.Add("falling_stone", Stone(), 0.5f, 0.5f);
    atlas.Add("bridge_plank", Plank(), 0.5f, 0.5f);
    // The pivot sits 0.05 of 10 rows higher than in the first frame, so at the same position this
    // one appears half a pixel lower.
    atlas.Add("bridge_plank_1", Plank(1), 0.5f, 0.55f);
    atlas.Add("crumble_whole", Crumbling(false), 0.5f, 0.5f);
    atlas.Add("crumble_cracked", Crumbling(true), 0.5f, 0.5f);
    // Bottom pivots keep the spring's base still when the frames swap, and the pad rises by the
    // 12-pixel difference in height.
    atlas.Add("spring_down", Spring(0), 0.5f, 0.0f);
    atlas.Add("spring_up", Spring(1), 0.5f, 0.0f);
    atlas.Add("barrel", Barrel(), 0.5f, 0.5f);
    atlas.Add("pendulum_ball", PendulumBall(), 0.5f, 0.5f);
    atlas.Add("rope", Rope(), 0.5f, 0.5f);
    atlas.Add("push_crate", PushCrate(), 0.5f, 0.5f);
    atlas.Add("lever_0", Lever(false), 0.5f, 0.5f);
    atlas.Add("lever_1", Lever(true), 0.5f, 0.5f);
    for (int i = 0; i < 3; ++i)
        atlas.Add("debris_" + std::to_string(i), Debris(i), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
