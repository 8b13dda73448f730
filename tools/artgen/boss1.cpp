// The first boss's atlas: the horned dark knight (idle, walk, melee, each attack's pose, hurt,
// death, show-up), its projectiles and hazards (stone, tornado, spread orb, falling spike, ground
// flame, boomerang blade) and the icon of its health bar.
#include <cmath>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr Rgba kArmor{70, 62, 96, 255};
constexpr Rgba kArmorDark{44, 38, 64, 255};
constexpr Rgba kArmorLight{120, 110, 150, 255};
constexpr Rgba kCape{176, 24, 40, 255};
constexpr Rgba kCapeDark{120, 14, 30, 255};
constexpr Rgba kGlow{255, 120, 40, 255};
constexpr Rgba kFlame{255, 170, 40, 255};
constexpr Rgba kFlameCore{255, 240, 150, 255};
constexpr Rgba kWind{190, 220, 240, 220};
constexpr Rgba kMagic{200, 80, 255, 255};

/// One pose of the knight. `sword` is the blade's angle in degrees (0 = straight ahead, 90 = up).
struct Pose {
    float bob = 0.0f;
    float step = 0.0f;
    float sword = 20.0f;
    float lift = 0.0f;   // the whole body raised (flying), pixels
    bool armUp = false;  // the free hand raised (casting, throwing)
    bool wings = false;
    bool dead = false;
    bool kneel = false;
};

// 96 x 96, facing right, feet at the bottom row; the pivot is the middle (the view keeper keeps
// the middle a half height inside the view).
Canvas Knight(const Pose& p) {
    Canvas c(96, 96);
    if (p.dead) {
        c.FillEllipse(48, 88, 34, 8, kArmorDark);
        c.FillEllipse(40, 84, 22, 9, kArmor);
        c.FillEllipse(66, 82, 10, 9, kArmorLight);       // helmet
        c.Line({20, 90}, {86, 92}, 4, pal::kSteelDark);  // dropped sword
        c.FillRect(50, 86, 20, 6, kCapeDark);
        c.Outline(pal::kOutline);
        return c;
    }
    const float cx = 44, cy = 52 - p.bob - p.lift + (p.kneel ? 10.0f : 0.0f);
    if (p.wings) {
        const Pt left[] = {{cx - 8, cy - 12}, {cx - 44, cy - 34}, {cx - 36, cy - 4}, {cx - 42, cy + 10}};
        c.FillPolygon(left, kArmorDark);
        const Pt right[] = {{cx + 4, cy - 12}, {cx + 40, cy - 36}, {cx + 32, cy - 6}, {cx + 38, cy + 8}};
        c.FillPolygon(right, kArmorDark);
    }
    // Cape behind the body.
    const Pt cape[] = {{cx - 10, cy - 18}, {cx + 6, cy - 18}, {cx - 6, cy + 30}, {cx - 26, cy + 28}};
    c.FillPolygon(cape, kCape);
    // Legs.
    const float feet = 95 - p.lift;
    c.Line({cx - 6, cy + 14}, {cx - 8 - p.step, feet}, 9, kArmorDark);
    c.Line({cx + 6, cy + 14}, {cx + 8 + p.step, feet}, 9, kArmor);
    // Body and belt.
    c.FillRoundRect(cx - 16, cy - 22, 32, 38, 8, kArmor);
    c.FillRect(static_cast<int>(cx - 16), static_cast<int>(cy + 6), 32, 5, kArmorDark);
    c.FillCircle(cx, cy + 8, 4, pal::kGold);
    c.FillRoundRect(cx - 12, cy - 18, 24, 10, 4, kArmorLight);  // chest plate
    // Head: horned helmet with glowing eyes.
    const float hx = cx + 2, hy = cy - 32;
    c.FillCircle(hx, hy, 12, kArmor);
    const Pt hornL[] = {{hx - 8, hy - 6}, {hx - 18, hy - 22}, {hx - 3, hy - 10}};
    const Pt hornR[] = {{hx + 8, hy - 6}, {hx + 16, hy - 24}, {hx + 3, hy - 10}};
    c.FillPolygon(hornL, pal::kBone);
    c.FillPolygon(hornR, pal::kBone);
    c.FillRect(static_cast<int>(hx - 2), static_cast<int>(hy - 3), 14, 5, pal::kBlack);  // visor
    c.FillCircle(hx + 4, hy - 1, 2, kGlow);
    c.FillCircle(hx + 10, hy - 1, 2, kGlow);
    // Free hand.
    const Pt shoulderBack{cx - 12, cy - 14};
    const Pt handBack = p.armUp ? Pt{cx - 16, cy - 44} : Pt{cx - 18, cy + 4};
    c.Line(shoulderBack, handBack, 7, kArmorDark);
    if (p.armUp) c.FillCircle(handBack.x, handBack.y, 6, kMagic);
    // Sword arm and the great sword.
    const Pt shoulder{cx + 12, cy - 14};
    const float a = p.sword * 3.14159265f / 180.0f;
    const Pt hand{shoulder.x + 12 * std::cos(a) + 4, shoulder.y - 12 * std::sin(a) + 6};
    c.Line(shoulder, hand, 7, kArmor);
    const Pt tip{hand.x + 40 * std::cos(a), hand.y - 40 * std::sin(a)};
    c.Line(hand, tip, 6, pal::kSteel);
    c.Line(hand, {hand.x + 36 * std::cos(a), hand.y - 36 * std::sin(a)}, 2, pal::kSteelDark);
    c.Line({hand.x - 6 * std::sin(a), hand.y - 6 * std::cos(a)},
           {hand.x + 6 * std::sin(a), hand.y + 6 * std::cos(a)}, 4, pal::kHilt);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Stone() {
    Canvas c(20, 20);
    c.FillCircle(10, 10, 8, pal::kStoneDark);
    c.FillCircle(9, 9, 6, pal::kStone);
    c.FillCircle(7, 7, 2, pal::kStoneLight);
    c.Outline(pal::kOutline);
    return c;
}

// A whirl of wind, 40 x 56, standing on its tip.
Canvas Tornado(int frame) {
    Canvas c(40, 56);
    for (int i = 0; i < 6; ++i) {
        const float y = 6.0f + 8.0f * static_cast<float>(i);
        const float r = 16.0f - 2.2f * static_cast<float>(i);
        const float sway = (i + frame) % 2 == 0 ? 2.0f : -2.0f;
        c.FillEllipse(20 + sway, y, r, 4, kWind);
        c.FillEllipse(20 + sway, y, r - 4, 2, pal::kWhite);
    }
    c.Outline(pal::kOutline);
    return c;
}

// A violet orb, 16 x 16: the spread and the tornado's bullets.
Canvas Orb() {
    Canvas c(16, 16);
    c.FillCircle(8, 8, 7, kMagic);
    c.FillCircle(7, 7, 4, Rgba{240, 200, 255, 255});
    c.Outline(pal::kOutline);
    return c;
}

// A falling spike, 36 x 14, pointing along +x (it is turned to point down as it falls).
Canvas Spike() {
    Canvas c(36, 14);
    const Pt body[] = {{2, 2}, {24, 2}, {35, 7}, {24, 12}, {2, 12}};
    c.FillPolygon(body, pal::kHazardSteelDark);
    const Pt edge[] = {{4, 4}, {24, 4}, {31, 7}, {4, 7}};
    c.FillPolygon(edge, pal::kHazardSteel);
    c.Outline(pal::kOutline);
    return c;
}

// The ground flame, 36 x 48: a pre-glow (frame 0) and two burning frames.
Canvas Flame(int frame) {
    Canvas c(36, 48);
    if (frame == 0) {
        c.FillEllipse(18, 44, 14, 3, kGlow);
        c.FillEllipse(18, 44, 8, 2, kFlameCore);
        return c;
    }
    const float sway = frame == 1 ? 2.0f : -2.0f;
    const Pt outer[] = {{4, 47}, {32, 47}, {26 + sway, 18}, {18 + sway, 2}, {10 + sway, 20}};
    c.FillPolygon(outer, kGlow);
    const Pt inner[] = {{10, 47}, {26, 47}, {22 + sway, 26}, {18 + sway, 14}, {14 + sway, 28}};
    c.FillPolygon(inner, kFlame);
    c.FillEllipse(18, 40, 5, 6, kFlameCore);
    c.Outline(pal::kOutline);
    return c;
}

// The thrown blade, 32 x 32, a four-pointed star.
Canvas Boomerang(int frame) {
    Canvas c(32, 32);
    const float turn = frame == 0 ? 0.0f : 0.785f;
    for (int i = 0; i < 4; ++i) {
        const float a = turn + static_cast<float>(i) * 1.5708f;
        const Pt tip{16 + 15 * std::cos(a), 16 + 15 * std::sin(a)};
        const Pt l{16 + 5 * std::cos(a + 0.9f), 16 + 5 * std::sin(a + 0.9f)};
        const Pt r{16 + 5 * std::cos(a - 0.9f), 16 + 5 * std::sin(a - 0.9f)};
        const Pt blade[] = {l, tip, r};
        c.FillPolygon(blade, pal::kSteel);
    }
    c.FillCircle(16, 16, 5, kCape);
    c.Outline(pal::kOutline);
    return c;
}

// The health bar's icon: the helmet, 48 x 48.
Canvas Icon() {
    Canvas c(48, 48);
    c.FillCircle(24, 24, 22, kCapeDark);
    c.FillCircle(24, 28, 13, kArmor);
    const Pt hornL[] = {{16, 22}, {6, 4}, {22, 18}};
    const Pt hornR[] = {{32, 22}, {42, 4}, {26, 18}};
    c.FillPolygon(hornL, pal::kBone);
    c.FillPolygon(hornR, pal::kBone);
    c.FillRect(14, 26, 20, 5, pal::kBlack);
    c.FillCircle(19, 28, 2, kGlow);
    c.FillCircle(29, 28, 2, kGlow);
    c.Outline(pal::kOutline);
    return c;
}

// The burst where the dive lands and a stone breaks, 48 x 48.
Canvas Burst(int frame) {
    Canvas c(48, 48);
    const float r = frame == 0 ? 12.0f : 20.0f;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f;
        c.Line({24, 24}, {24 + r * std::cos(a), 24 + r * std::sin(a)}, 4, kGlow);
    }
    c.FillCircle(24, 24, r * 0.5f, kFlameCore);
    return c;
}

}  // namespace

AtlasSheet BuildBoss1() {
    AtlasBuilder b("boss1");
    auto knight = [&](const std::string& name, const Pose& p) {
        b.Add("boss1_" + name, Knight(p), 0.45f, 0.5f);
    };
    knight("idle_0", {});
    knight("idle_1", {.bob = 1.5f});
    const float stride[] = {5.0f, 0.0f, -5.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        knight("walk_" + std::to_string(i), {.bob = i % 2 == 1 ? 1.5f : 0.0f, .step = stride[i]});
    knight("melee_0", {.sword = 100.0f});
    knight("melee_1", {.sword = 30.0f});
    knight("melee_2", {.bob = -2.0f, .sword = -35.0f});
    knight("throw_0", {.sword = 10.0f, .armUp = true});
    knight("throw_1", {.sword = 10.0f});
    knight("cast_0", {.sword = 60.0f, .armUp = true});
    knight("cast_1", {.bob = 2.0f, .sword = 70.0f, .armUp = true});
    knight("super_0", {.sword = 90.0f, .armUp = true});
    knight("super_1", {.sword = -70.0f, .kneel = true});
    knight("fly_0", {.sword = 0.0f, .lift = 20.0f, .wings = true});
    knight("fly_1", {.bob = 2.0f, .sword = 0.0f, .lift = 20.0f, .wings = true});
    knight("dive_0", {.sword = -60.0f, .lift = 20.0f, .wings = true});
    knight("hit_0", {.bob = -3.0f, .sword = -10.0f});
    knight("showup_0", {.sword = -80.0f, .kneel = true});
    knight("death_0", {.dead = true});
    b.Add("boss1_stone", Stone(), 0.5f, 0.5f);
    b.Add("boss1_tornado_0", Tornado(0), 0.5f, 0.0f);
    b.Add("boss1_tornado_1", Tornado(1), 0.5f, 0.0f);
    b.Add("boss1_orb", Orb(), 0.5f, 0.5f);
    b.Add("boss1_spike", Spike(), 0.5f, 0.5f);
    b.Add("boss1_flame_0", Flame(0), 0.5f, 0.0f);
    b.Add("boss1_flame_1", Flame(1), 0.5f, 0.0f);
    b.Add("boss1_flame_2", Flame(2), 0.5f, 0.0f);
    b.Add("boss1_boomerang_0", Boomerang(0), 0.5f, 0.5f);
    b.Add("boss1_boomerang_1", Boomerang(1), 0.5f, 0.5f);
    b.Add("boss1_icon", Icon(), 0.5f, 0.5f);
    b.Add("boss1_burst_0", Burst(0), 0.5f, 0.5f);
    b.Add("boss1_burst_1", Burst(1), 0.5f, 0.5f);
    return b.Pack();
}

}  // namespace artgen
