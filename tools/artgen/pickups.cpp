/*
 * Paints the pickups, blocks and mechanisms and packs them into the atlas named "pickups". The
 * sprite functions work alone, each filling a fresh Canvas from back to front, except that
 * GodButton reuses the picture made by GodShield. Things with two states take a bool and animated
 * ones a frame number, so the variants share their geometry and keep the same canvas size.
 * BuildPickups calls them, gives each frame its name and pivot, and returns the packed sheet.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "artgen/art.h"
#include "artgen/palette.h"

// Power-ups, item blocks, treasure boxes and the level's mechanisms: gates, switches, teleports,
// balances, wheels and platforms that come and go.
namespace artgen {

namespace {

namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;
// Key in objects.cpp holds its own copies of these two bronze values, so change both places to
// keep the key matched with the padlock and the chest.
constexpr Rgba kBronze{240, 160, 60, 255};
constexpr Rgba kBronzeDark{180, 100, 30, 255};
constexpr Rgba kIron{92, 98, 116, 255};
constexpr Rgba kIronDark{58, 62, 78, 255};
// Portal and AppearingPlatform share this violet and its light shade, so a change affects both.
constexpr Rgba kPortal{150, 90, 255, 255};
constexpr Rgba kPortalLight{210, 180, 255, 255};

Canvas TripleDart() {
    Canvas c(28, 24);
    for (int i = 0; i < 3; ++i) {
        // The darts lie at y 5, 12 and 19. Heads and fins reach 3 pixels up and down, so the step
        // of 7 leaves a one-pixel gap between neighbours.
        const float y = 5.0f + i * 7.0f;
        c.Line({4, y}, {20, y}, 2.0f, pal::kSteel);
        const Pt tip[] = {{25, y}, {19, y - 3}, {19, y + 3}};
        c.FillPolygon(tip, pal::kGold);
        const Pt fin[] = {{4, y}, {1, y - 3}, {1, y + 3}};
        c.FillPolygon(fin, pal::kHeroTunic);
    }
    c.Outline(pal::kOutline);
    return c;
}

Canvas MagnetShape() {
    Canvas c(24, 24);
    c.FillArc(12, 11, 4, 9.5f, 180, 360, pal::kHazardRed);
    c.FillRect(3, 4, 6, 8, pal::kHazardRed);
    c.FillRect(15, 4, 6, 8, pal::kHazardRed);
    // The steel tips are painted over the upper ends of the red arms, so they must come after
    // them.
    c.FillRect(3, 2, 6, 4, pal::kSteel);
    c.FillRect(15, 2, 6, 4, pal::kSteel);
    c.FillRect(5, 13, 2, 4, Rgba{255, 140, 140, 255});
    c.Outline(pal::kOutline);
    return c;
}

Canvas SpeedBolt() {
    Canvas c(24, 24);
    c.FillCircle(12, 12, 10.5f, Rgba{40, 200, 255, 120});
    const Pt bolt[] = {{14, 2}, {6, 13}, {11, 13}, {9, 22}, {18, 10}, {13, 10}};
    c.FillPolygon(bolt, pal::kGoldLight);
    c.Outline(pal::kOutline);
    return c;
}

Canvas GodShield() {
    Canvas c(24, 24);
    const Pt shield[] = {{12, 2}, {21, 5}, {20, 14}, {12, 22}, {4, 14}, {3, 5}};
    c.FillPolygon(shield, pal::kMagic);
    const Pt inner[] = {{12, 5}, {18, 7}, {17, 13}, {12, 19}, {7, 13}, {6, 7}};
    c.FillPolygon(inner, pal::kWhite);
    std::vector<Pt> star;
    for (int i = 0; i < 10; ++i) {
        // Starting at -90 degrees puts the first point straight up, at (12, 7.5), because y grows
        // downwards. Ten steps of 36 degrees alternate between radius 4.5 and 2, which makes a
        // five-pointed star.
        const float a = -kPi / 2 + i * kPi / 5;
        const float r = i % 2 == 0 ? 4.5f : 2.0f;
        star.push_back({12 + r * std::cos(a), 12 + r * std::sin(a)});
    }
    c.FillPolygon(star, pal::kGold);
    c.Outline(pal::kOutline);
    return c;
}

// A gold-rimmed block with a question mark; used up it turns to plain stone.
Canvas ItemBlock(bool used) {
    Canvas c(32, 32);
    const Rgba face = used ? pal::kStone : pal::kGold;
    const Rgba rim = used ? pal::kStoneDark : pal::kGoldDark;
    // The rim colour fills the whole canvas and the face is laid over it, leaving a two-pixel
    // border. No outline is added, and the block covers its 32 by 32 tile to the edge, so blocks
    // set side by side join without a gap.
    c.FillRect(0, 0, 32, 32, rim);
    c.FillRect(2, 2, 28, 28, face);
    for (Pt p : {Pt{4, 4}, Pt{26, 4}, Pt{4, 26}, Pt{26, 26}})
        c.FillRect(static_cast<int>(p.x), static_cast<int>(p.y), 2, 2, rim);
    if (!used) {
        c.FillArc(16, 12, 3, 6.5f, -30, 200, pal::kWhite);
        c.FillRect(15, 15, 3, 5, pal::kWhite);
        c.FillRect(15, 22, 3, 3, pal::kWhite);
    }
    return c;
}

Canvas Treasure(bool open) {
    Canvas c(32, 28);
    c.FillRect(2, 12, 28, 15, pal::kWood);
    c.FillRect(2, 12, 28, 3, pal::kWoodDark);
    c.FillRect(2, 24, 28, 3, pal::kWoodDark);
    // The body above is common to both states. Open shows gold from y 9 with the lid raised to y 1
    // to 6; closed puts a rounded lid down to the body and a clasp across the joint.
    if (open) {
        c.FillRect(4, 9, 24, 4, pal::kGold);
        c.FillCircle(10, 9, 3, pal::kGoldLight);
        c.FillCircle(20, 8, 3, pal::kGold);
        c.FillRect(2, 1, 28, 6, pal::kWoodDark);
        c.FillRect(4, 2, 24, 3, pal::kWood);
    } else {
        c.FillRoundRect(2, 3, 28, 10, 4, pal::kWood);
        c.FillRect(2, 10, 28, 2, pal::kWoodDark);
        c.FillRect(14, 9, 4, 6, kBronze);
    }
    // The straps start at the body's top edge, y 12, and are painted last so that they cross the
    // dark bands in either state.
    c.FillRect(6, 12, 2, 15, kBronzeDark);
    c.FillRect(24, 12, 2, 15, kBronzeDark);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Debris() {
    Canvas c(10, 10);
    const Pt shard[] = {{1, 3}, {6, 1}, {9, 5}, {6, 9}, {2, 8}};
    c.FillPolygon(shard, pal::kGoldDark);
    c.FillRect(4, 3, 2, 2, pal::kGold);
    c.Outline(pal::kOutline);
    return c;
}

// An iron portcullis, one tile wide and three high.
Canvas GateLeaf() {
    Canvas c(32, 96);
    c.FillRect(0, 0, 32, 96, kIronDark.WithAlpha(90));
    for (int x = 3; x < 32; x += 7)
        c.FillRect(x, 0, 4, 92, kIron);
    for (int y = 10; y < 96; y += 20)
        c.FillRect(0, y, 32, 4, kIron);
    // This loop must keep the start and step of the bars above, so that each point sits under its
    // own bar. Bars stop at y 92, where the points begin.
    for (int x = 3; x < 32; x += 7) {
        const Pt spike[] = {{static_cast<float>(x), 92}, {x + 4.0f, 92}, {x + 2.0f, 96}};
        c.FillPolygon(spike, pal::kSteelDark);
    }
    c.Outline(pal::kOutline);
    return c;
}

Canvas Padlock(bool open) {
    Canvas c(20, 24);
    // Opening lifts the shackle by 4 pixels, and the arc's centre also moves 3 to the right.
    // Closed, two short legs run down to the body; open, one longer leg at x 16 still reaches it
    // and the other side hangs free.
    const float shackleY = open ? 3.0f : 7.0f;
    c.FillArc(open ? 13.0f : 10.0f, shackleY + 4, 3, 6, 0, 180, pal::kSteelDark);
    if (!open) {
        c.FillRect(4, static_cast<int>(shackleY + 4), 2, 4, pal::kSteelDark);
        c.FillRect(14, static_cast<int>(shackleY + 4), 2, 4, pal::kSteelDark);
    } else {
        c.FillRect(16, static_cast<int>(shackleY + 4), 3, 8, pal::kSteelDark);
    }
    // The body follows the shackle so that it covers the lower ends of the legs.
    c.FillRoundRect(2, 11, 16, 12, 2, open ? pal::kGrass : kBronze);
    c.FillRect(9, 14, 2, 5, pal::kOutline);
    c.Outline(pal::kOutline);
    return c;
}

Canvas PressurePlate(bool down) {
    Canvas c(32, 12);
    c.FillRect(0, 8, 32, 4, pal::kStoneDark);
    const int top = down ? 6 : 2;
    // The height is 8 - top, so the button rests on the base at y 8 in both states: 6 pixels tall
    // when up, 2 when pressed.
    c.FillRect(3, top, 26, 8 - top, down ? pal::kGrass : pal::kHazardRed);
    c.FillRect(3, top, 26, 1, pal::kWhite.WithAlpha(160));
    c.Outline(pal::kOutline);
    return c;
}

Canvas Portal(int frame) {
    Canvas c(32, 48);
    c.FillEllipse(16, 24, 13, 22, kPortal.WithAlpha(200));
    c.FillEllipse(16, 24, 9, 17, Rgba{40, 10, 90, 230});
    for (int i = 0; i < 6; ++i) {
        // The sparks are 60 degrees apart and a frame turns them by 30. Four frames make 120
        // degrees, a multiple of the spacing, so the step from frame 3 back to frame 0 is as
        // smooth as the others. The radii of 7 and 13 keep the sparks within the dark inner
        // ellipse.
        const float a = frame * kPi / 6 + i * kPi / 3;
        c.FillCircle(16 + 7 * std::cos(a), 24 + 13 * std::sin(a), 1.8f, kPortalLight);
    }
    c.Outline(pal::kOutline);
    return c;
}

Canvas BalancePan() {
    Canvas c(64, 12);
    c.FillRect(0, 2, 64, 8, pal::kWood);
    c.FillRect(0, 2, 64, 2, pal::kWoodLight);
    c.FillRect(0, 8, 64, 2, pal::kWoodDark);
    for (int x = 6; x < 64; x += 16)
        c.FillRect(x, 4, 2, 4, pal::kWoodDark);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Lever(bool on) {
    Canvas c(24, 28);
    c.FillRoundRect(3, 18, 18, 9, 2, kIron);
    // The two knob positions mirror each other about the lever's foot at x = 12, 7 pixels to each
    // side.
    const Pt knob = on ? Pt{19, 5} : Pt{5, 5};
    c.Line({12, 20}, knob, 2.5f, pal::kSteelDark);
    c.FillCircle(knob.x, knob.y, 3.5f, on ? pal::kGrass : pal::kHazardRed);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Wheel() {
    Canvas c(32, 32);
    c.FillCircle(16, 16, 14.5f, kIronDark);
    c.FillCircle(16, 16, 11, pal::kWood);
    for (int i = 0; i < 4; ++i) {
        // Each line is a full diameter, so four of them at 45-degree steps give eight spokes. The
        // hub is painted afterwards to cover the crossing.
        const float a = i * kPi / 4;
        c.Line({16 - 10 * std::cos(a), 16 - 10 * std::sin(a)}, {16 + 10 * std::cos(a), 16 + 10 * std::sin(a)},
               2.0f, pal::kWoodDark);
    }
    c.FillCircle(16, 16, 3, kIron);
    c.Outline(pal::kOutline);
    return c;
}

Canvas AppearingPlatform() {
    Canvas c(64, 16);
    c.FillRect(0, 0, 64, 16, kPortal.WithAlpha(90));
    c.FillRect(0, 0, 64, 6, kPortalLight);
    // This line overlaps the last row of the light band, which leaves the band 5 rows high above a
    // 2-row edge.
    c.FillRect(0, 5, 64, 2, kPortal);
    for (int x = 4; x < 64; x += 12)
        c.FillRect(x, 9, 4, 4, kPortalLight.WithAlpha(200));
    c.Outline(pal::kOutline);
    return c;
}

// The heads-up god button: a round see-through button with the shield on it.
Canvas GodButton() {
    Canvas c(96, 96);
    c.FillCircle(48, 48, 46, Rgba{20, 22, 38, 110});
    c.FillArc(48, 48, 40, 46, 0, 360, pal::kMagic.WithAlpha(220));
    // Scale 2 turns the 24-pixel shield into 48, and (96 - 48) / 2 = 24 centres it. Resizing
    // GodShield's canvas means working out this offset again.
    c.Blit(GodShield(), 24, 24, 2);
    return c;
}

}  // namespace

// Frames that stand on something, such as the gate, plates and levers, have a pivot y of 0 at
// their bottom edge; the others are placed by their centre. The state in a name must agree with
// the bool passed beside it.
AtlasSheet BuildPickups() {
    AtlasBuilder atlas("pickups");
    atlas.Add("triple_dart", TripleDart(), 0.5f, 0.5f);
    atlas.Add("magnet", MagnetShape(), 0.5f, 0.5f);
    atlas.Add("speed_item", SpeedBolt(), 0.5f, 0.5f);
    atlas.Add("god_item", GodShield(), 0.5f, 0.5f);
    atlas.Add("item_block", ItemBlock(false), 0.5f, 0.5f);
    atlas.Add("item_block_used", ItemBlock(true), 0.5f, 0.5f);
    atlas.Add("treasure_closed", Treasure(false), 0.5f, 0.5f);
    atlas.Add("treasure_open", Treasure(true), 0.5f, 0.5f);
    atlas.Add("block_debris", Debris(), 0.5f, 0.5f);
    atlas.Add("gate_leaf", GateLeaf(), 0.5f, 0.0f);
    atlas.Add("gate_locked", Padlock(false), 0.5f, 0.5f);
    atlas.Add("gate_unlocked", Padlock(true), 0.5f, 0.5f);
    atlas.Add("switch_up", PressurePlate(false), 0.5f, 0.0f);
    atlas.Add("switch_down", PressurePlate(true), 0.5f, 0.0f);
    for (int i = 0; i < 4; ++i)
        atlas.Add("teleport_" + std::to_string(i), Portal(i), 0.5f, 0.5f);
    atlas.Add("balance_pan", BalancePan(), 0.5f, 0.5f);
    atlas.Add("lever_off", Lever(false), 0.5f, 0.0f);
    atlas.Add("lever_on", Lever(true), 0.5f, 0.0f);
    atlas.Add("wheel", Wheel(), 0.5f, 0.5f);
    atlas.Add("appearing_platform", AppearingPlatform(), 0.5f, 0.5f);
    atlas.Add("ui_god_button", GodButton(), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
