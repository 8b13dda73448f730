/*
 * Draws the interface sprites, namely round action buttons, small counter icons, a panel and a
 * health bar, and packs them into one sheet. A button starts as a shared translucent disc whose
 * ring colour is passed in; its symbol is then drawn on a separate canvas, outlined and laid on
 * top through Icon. BuildUi collects the finished canvases under their names with pivots and
 * returns the packed atlas.
 */
#include <cmath>
#include <numbers>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr int kButton = 96;
// Icon positions are offsets from this centre, 48, but radii and offsets are plain pixel counts.
// Changing kButton alone would move the drawings, not scale them.
constexpr float kMid = kButton * 0.5f;

// A round, see-through button whose ring colour says what kind of action it is.
Canvas Button(Rgba ring) {
    Canvas c(kButton, kButton);
    c.FillCircle(kMid, kMid, 45, Rgba{10, 14, 30, 110});
    c.FillArc(kMid, kMid, 40, 45, 0, 360, ring.WithAlpha(210));
    c.FillArc(kMid, kMid, 37, 40, 30, 150, pal::kWhite.WithAlpha(60));
    return c;
}

// The symbol gets its own blank canvas so that the outline follows the symbol and not the button's
// disc. Both canvases have the same size, so coordinates carry over unchanged when it is laid at
// 0, 0.
void Icon(Canvas& c, auto&& draw) {
    Canvas icon(kButton, kButton);
    draw(icon);
    icon.Outline(pal::kOutline);
    c.Blit(icon, 0, 0);
}

const Rgba kIcon = pal::kWhite.WithAlpha(235);

Canvas Arrow(bool left) {
    Canvas c = Button(pal::kWhite);
    Icon(c, [left](Canvas& i) {
        const float s = left ? -1.0f : 1.0f;
        const Pt head[] = {{kMid + s * 22, kMid}, {kMid + s * 2, kMid - 20}, {kMid + s * 2, kMid + 20}};
        i.FillPolygon(head, kIcon);
        // FillRect takes a left edge, so the shaft cannot simply be mirrored by s. Left gives
        // columns 46 to 66 and right 30 to 50, in both cases starting or ending at the base of the
        // head.
        i.FillRect(static_cast<int>(left ? kMid - 2 : kMid - 18), static_cast<int>(kMid - 7), 20, 14, kIcon);
    });
    return c;
}

Canvas Jump() {
    Canvas c = Button(pal::kGrass);
    Icon(c, [](Canvas& i) {
        const Pt head[] = {{kMid, kMid - 24}, {kMid + 20, kMid - 2}, {kMid - 20, kMid - 2}};
        i.FillPolygon(head, kIcon);
        // The shaft starts two rows above the head's base, at 44 against 46, so no gap opens
        // between them. It stops at 60, four rows short of the ground bar.
        i.FillRect(static_cast<int>(kMid - 7), static_cast<int>(kMid - 4), 14, 16, kIcon);
        i.FillRect(static_cast<int>(kMid - 18), static_cast<int>(kMid + 16), 36, 6, kIcon);
    });
    return c;
}

Canvas Melee() {
    Canvas c = Button(pal::kFire);
    Icon(c, [](Canvas& i) {
        i.Line({kMid - 14, kMid + 14}, {kMid + 20, kMid - 20}, 7, pal::kSteel);
        // The guard crosses the blade at a right angle, its middle at 13 left of and 13 below
        // centre. The grip ends at that point, joining the three parts.
        i.Line({kMid - 20, kMid + 6}, {kMid - 6, kMid + 20}, 5, pal::kHilt);
        i.Line({kMid - 22, kMid + 22}, {kMid - 13, kMid + 13}, 5, pal::kHeroBoots);
    });
    return c;
}

// Adds no outline of its own, because both callers draw it through Icon, which does that.
void BigDart(Canvas& i, Rgba body, Rgba fin) {
    i.Line({kMid - 16, kMid + 16}, {kMid + 12, kMid - 12}, 5, body);
    const Pt tip[] = {{kMid + 24, kMid - 24}, {kMid + 6, kMid - 14}, {kMid + 14, kMid - 6}};
    i.FillPolygon(tip, body);
    const Pt vane[] = {
        {kMid - 12, kMid + 12}, {kMid - 26, kMid + 10}, {kMid - 24, kMid + 24}, {kMid - 10, kMid + 26}};
    i.FillPolygon(vane, fin);
}

Canvas DartButton() {
    Canvas c = Button(pal::kHeroTunic);
    Icon(c, [](Canvas& i) { BigDart(i, pal::kSteel, pal::kHeroTunic); });
    return c;
}

Canvas PowerDartButton() {
    Canvas c = Button(pal::kMagic);
    // The glow goes straight onto the button, before the icon, so it gets no outline.
    c.FillCircle(kMid, kMid, 30, pal::kMagic.WithAlpha(60));
    Icon(c, [](Canvas& i) {
        BigDart(i, pal::kWhite, pal::kMagic);
        for (int k = 0; k < 4; ++k) {
            // Four rays a quarter turn apart, starting at 0.8 radians, which is close to a
            // diagonal. They span radius 24 to 32 and stay inside the ring.
            const float a = k * std::numbers::pi_v<float> / 2 + 0.8f;
            i.Line({kMid + 24 * std::cos(a), kMid + 24 * std::sin(a)},
                   {kMid + 32 * std::cos(a), kMid + 32 * std::sin(a)}, 3, pal::kMagic);
        }
    });
    return c;
}

Canvas Dodge() {
    Canvas c = Button(pal::kGold);
    Icon(c, [](Canvas& i) {
        for (float dx : {-12.0f, 6.0f}) {
            // The sixth point is the notch that makes a chevron out of an arrow. Each is 12 pixels
            // wide along any row, and the two are 18 apart, which leaves a 6-pixel gap.
            const Pt chevron[] = {{kMid + dx - 6, kMid - 18}, {kMid + dx + 6, kMid - 18},
                                  {kMid + dx + 18, kMid},     {kMid + dx + 6, kMid + 18},
                                  {kMid + dx - 6, kMid + 18}, {kMid + dx + 6, kMid}};
            i.FillPolygon(chevron, kIcon);
        }
        i.Line({kMid - 32, kMid - 8}, {kMid - 22, kMid - 8}, 3, kIcon);
        i.Line({kMid - 34, kMid + 8}, {kMid - 22, kMid + 8}, 3, kIcon);
    });
    return c;
}

Canvas SmallHeart() {
    Canvas c(24, 24);
    c.FillCircle(7.5f, 9, 5.5f, pal::kHeart);
    c.FillCircle(16.5f, 9, 5.5f, pal::kHeart);
    // The wide top edge lies inside the two lobes, so lobes and point merge into one heart before
    // the outline is traced.
    const Pt tip[] = {{2.2f, 10.5f}, {21.8f, 10.5f}, {12, 21}};
    c.FillPolygon(tip, pal::kHeart);
    c.FillCircle(7, 7.5f, 1.8f, pal::kHeartLight);
    c.Outline(pal::kOutline);
    return c;
}

Canvas SmallCoin() {
    Canvas c(24, 24);
    c.FillCircle(12, 12, 10.5f, pal::kGold);
    // Covering this disc with a smaller gold one leaves a dark ring 1.5 pixels wide, from radius 6
    // to 7.5.
    c.FillCircle(12, 12, 7.5f, pal::kGoldDark);
    c.FillCircle(12, 12, 6, pal::kGold);
    c.FillRect(11, 8, 2, 8, pal::kGoldLight);
    c.Outline(pal::kOutline);
    return c;
}

Canvas SmallDart() {
    Canvas c(24, 24);
    c.Line({5, 19}, {16, 8}, 2.5f, pal::kSteel);
    const Pt tip[] = {{21, 3}, {13, 7}, {17, 11}};
    c.FillPolygon(tip, pal::kSteelDark);
    const Pt vane[] = {{7, 17}, {2, 16}, {3, 22}, {8, 22}};
    c.FillPolygon(vane, pal::kHeroTunic);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Panel() {
    Canvas c(96, 96);
    c.FillRoundRect(0, 0, 96, 96, 14, Rgba{236, 226, 196, 255});
    c.FillRoundRect(4, 4, 88, 88, 11, Rgba{40, 52, 88, 235});
    c.FillRoundRect(6, 6, 84, 10, 6, Rgba{255, 255, 255, 30});
    return c;
}

Canvas BarFrame() {
    Canvas c(132, 20);
    c.FillRoundRect(0, 0, 132, 20, 6, pal::kOutline);
    c.FillRoundRect(2, 2, 128, 16, 5, Rgba{236, 226, 196, 255});
    // This trough is 124 by 12, exactly the size of BarFill; change both together.
    c.FillRect(4, 4, 124, 12, Rgba{40, 20, 30, 255});
    return c;
}

// All columns are alike, with no outline or rounded ends, so scaling along x does not distort it.
Canvas BarFill() {
    Canvas c(124, 12);
    c.FillRect(0, 0, 124, 12, Rgba{220, 40, 70, 255});
    c.FillRect(0, 0, 124, 4, Rgba{255, 120, 140, 255});
    c.FillRect(0, 10, 124, 2, Rgba{160, 20, 50, 255});
    return c;
}

}  // namespace

AtlasSheet BuildUi() {
    AtlasBuilder atlas("ui");
    atlas.Add("ui_button_left", Arrow(true), 0.5f, 0.5f);
    atlas.Add("ui_button_right", Arrow(false), 0.5f, 0.5f);
    atlas.Add("ui_button_jump", Jump(), 0.5f, 0.5f);
    atlas.Add("ui_button_melee", Melee(), 0.5f, 0.5f);
    atlas.Add("ui_button_dart", DartButton(), 0.5f, 0.5f);
    atlas.Add("ui_button_power_dart", PowerDartButton(), 0.5f, 0.5f);
    atlas.Add("ui_button_dodge", Dodge(), 0.5f, 0.5f);
    atlas.Add("ui_heart", SmallHeart(), 0.5f, 0.5f);
    atlas.Add("ui_coin", SmallCoin(), 0.5f, 0.5f);
    atlas.Add("ui_dart", SmallDart(), 0.5f, 0.5f);
    atlas.Add("ui_panel", Panel(), 0.5f, 0.5f);
    // Left-anchored so scaling the fill along x empties it toward the left end.
    atlas.Add("ui_healthbar_frame", BarFrame(), 0.0f, 0.5f);
    // Both pivots are at the left middle, but the trough begins 4 pixels in, so at full scale the
    // fill must be placed 4 pixels right of the frame.
    atlas.Add("ui_healthbar_fill", BarFill(), 0.0f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
