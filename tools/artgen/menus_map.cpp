// The main menu's world map, shop, upgrade and character panels, and the second playable hero
// (the hero's frames in ember colours, with its own atlas).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;

// The parchment, night, green and icon colours repeat the values in menus.cpp. Each file holds its
// own copy, so change both to keep the panels matching.
constexpr Rgba kParchment{236, 226, 196, 255};
constexpr Rgba kParchmentDark{196, 176, 132, 255};
constexpr Rgba kNight{34, 44, 80, 240};
constexpr Rgba kNightLight{58, 74, 124, 240};
constexpr Rgba kLocked{92, 98, 120, 255};
constexpr Rgba kLockedDark{60, 64, 84, 255};
constexpr Rgba kGreen{70, 180, 70, 255};
constexpr Rgba kGreenDark{40, 120, 44, 255};
const Rgba kIcon = pal::kWhite;

constexpr float kPi = std::numbers::pi_v<float>;

// One world per page: meadow, desert, snow. Rolling ground bands under a sky, with a dotted path
// the level buttons sit along.
struct WorldLook {
    // The sky fades from skyTop to skyBottom; far is the hill band behind near, and path colours
    // the dots.
    Rgba skyTop, skyBottom, far, near, path;
};
// Row 0 becomes wmap_world_1 and so on. BuildMenusMap loops over exactly three rows, so a new
// world needs its bound raised as well.
constexpr WorldLook kWorlds[] = {
    {{120, 190, 240, 255},
     {200, 232, 250, 255},
     {120, 190, 90, 255},
     {80, 160, 60, 255},
     {230, 210, 150, 255}},
    {{240, 170, 90, 255},
     {252, 224, 160, 255},
     {214, 170, 96, 255},
     {190, 140, 70, 255},
     {250, 236, 190, 255}},
    {{90, 120, 190, 255},
     {180, 200, 236, 255},
     {220, 230, 244, 255},
     {190, 204, 226, 255},
     {140, 160, 200, 255}},
};

Canvas WorldPage(const WorldLook& w) {
    constexpr int kW = 640, kH = 360;
    Canvas c(kW, kH);
    c.VerticalGradient(0, kH, w.skyTop, w.skyBottom);
    // Fills each band one column at a time from its crest down to the bottom edge, near over far.
    // The far crest stays between y 116 and 184 and the near one between 212 and 248, so a strip
    // of the far band remains visible in every column.
    for (int x = 0; x < kW; ++x) {
        const float fx = static_cast<float>(x);
        const int farTop = static_cast<int>(150 + 24 * std::sin(fx / 70.0f) + 10 * std::sin(fx / 23.0f));
        const int nearTop = static_cast<int>(230 + 18 * std::sin(fx / 55.0f + 1.3f));
        c.FillRect(x, farTop, 1, kH - farTop, w.far);
        c.FillRect(x, nearTop, 1, kH - nearTop, w.near);
    }
    // The path snakes through two rows, where the level buttons stand (at 18 % to 82 % across,
    // 38 % and 68 % down): left to right, round the bend, then back.
    constexpr float kLeft = 0.18f * kW, kRight = 0.82f * kW, kTop = 0.38f * kH, kBottom = 0.68f * kH;
    // With 40 steps over 409.6 px the dots are 10.24 px apart, and at 8 px across they stay
    // separate. The rows lie at y 136.8 and 244.8.
    for (int k = 0; k <= 40; ++k) {
        const float x = kLeft + (kRight - kLeft) * static_cast<float>(k) / 40.0f;
        c.FillCircle(x, kTop, 4, w.path);
        c.FillCircle(x, kBottom, 4, w.path);
    }
    // Half the distance between the rows, 54 px, is the radius of the half circle that joins them.
    // It runs from the end of the upper row to the end of the lower one, and 16 steps space its
    // dots about 10.6 px apart, close to the spacing in the rows.
    const float bend = (kBottom - kTop) * 0.5f;
    for (int k = 0; k <= 16; ++k) {
        const float a = -kPi / 2 + kPi * static_cast<float>(k) / 16.0f;
        c.FillCircle(kRight + bend * std::cos(a), kTop + bend + bend * std::sin(a), 4, w.path);
    }
    // Five clouds, 120 px apart and alternating between y 50 and 70. The lowest reaches y 82,
    // clear of the path's upper row.
    for (int k = 0; k < 5; ++k)
        c.FillEllipse(80 + k * 120.0f, 50 + (k % 2) * 20.0f, 34, 12, pal::kWhite.WithAlpha(200));
    return c;
}

// A level button: a round badge, warm when open and grey when locked.
Canvas LevelBadge(bool locked) {
    constexpr int s = 120;
    Canvas c(s, s);
    c.FillCircle(60, 60, 58, pal::kOutline);
    // The shade sits 4 px lower than the face and is 3 px larger, so 7 px of it shows at the
    // bottom and almost none at the top.
    c.FillCircle(60, 63, 54, locked ? kLockedDark : pal::kWoodDark);
    c.FillCircle(60, 59, 51, locked ? kLocked : pal::kWood);
    c.FillCircle(60, 59, 40, locked ? kLockedDark : kParchment);
    c.FillArc(60, 59, 44, 49, 30, 150, pal::kWhite.WithAlpha(70));
    return c;
}

Canvas Padlock() {
    Canvas c(64, 72);
    // The wider dark arc lies under the steel one and leaves a 2 px rim on both sides. The body
    // comes afterwards and covers the open ends of the shackle.
    c.FillArc(32, 30, 12, 20, 180, 360, pal::kOutline);
    c.FillArc(32, 30, 14, 18, 180, 360, pal::kHazardSteel);
    c.FillRoundRect(8, 28, 48, 40, 8, pal::kOutline);
    c.FillRoundRect(11, 31, 42, 34, 6, pal::kGold);
    c.FillRoundRect(11, 31, 42, 10, 6, pal::kGoldLight);
    c.FillCircle(32, 46, 5, pal::kOutline);
    c.FillRect(30, 46, 4, 12, pal::kOutline);
    return c;
}

// The ring round the current level.
Canvas OpenRing() {
    // The band's inner radius of 60 clears the level badge's radius of 58, so the ring fits round
    // a badge on the same centre. The eight beads sit at radius 64, the middle of the band.
    Canvas c(140, 140);
    c.FillArc(70, 70, 60, 68, 0, 360, pal::kGold);
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * kPi / 4.0f;
        c.FillCircle(70 + 64 * std::cos(a), 70 + 64 * std::sin(a), 5, pal::kGoldLight);
    }
    return c;
}

Canvas PassTick() {
    Canvas c(48, 48);
    c.FillCircle(24, 24, 22, pal::kOutline);
    c.FillCircle(24, 24, 19, kGreen);
    // Both strokes share the point (21, 33), which closes the corner of the tick.
    c.Line({13, 25}, {21, 33}, 6, kIcon);
    c.Line({21, 33}, {36, 15}, 6, kIcon);
    return c;
}

// The radii are fractions of size, so the shape scales: 36 px gives tips at 16.6 and notches at
// 7.2. The centre is 1 px below the middle because the upper tip reaches further than the lower
// ones.
Canvas StarShape(int size, Rgba body, Rgba light) {
    Canvas c(size, size);
    const float m = static_cast<float>(size) * 0.5f;
    Pt pts[10];
    for (int k = 0; k < 10; ++k) {
        const float r = (k % 2 == 0 ? 0.46f : 0.2f) * static_cast<float>(size);
        const float a = -kPi / 2 + static_cast<float>(k) * kPi / 5;
        pts[k] = {m + r * std::cos(a), m + 1 + r * std::sin(a)};
    }
    c.FillPolygon(pts, body);
    c.FillCircle(m - 3, m - 3, static_cast<float>(size) * 0.07f, light);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Arrow(bool right) {
    constexpr int s = 96;
    Canvas c(s, s);
    c.FillCircle(48, 48, 46, pal::kOutline);
    c.FillCircle(48, 50, 42, pal::kGoldDark);
    c.FillCircle(48, 47, 40, pal::kGold);
    // The sign of d mirrors the triangle about x 48: its tip is at x 68 for right and 28 for left,
    // and the disc stays the same.
    const float d = right ? 1.0f : -1.0f;
    const Pt tri[] = {{48 - d * 14, 26}, {48 + d * 20, 48}, {48 - d * 14, 70}};
    c.FillPolygon(tri, kIcon);
    return c;
}

// The rims are fixed in pixels while the disc follows size: at 48 the radii are 23, 21 and 18. The
// face has radius size / 2 - 6, so size has to be above 12 for any gold to show.
Canvas Coin(int size) {
    Canvas c(size, size);
    const float m = static_cast<float>(size) * 0.5f;
    c.FillCircle(m, m, m - 1, pal::kOutline);
    c.FillCircle(m, m, m - 3, pal::kGoldDark);
    c.FillCircle(m - 1, m - 1, m - 6, pal::kGold);
    c.FillRoundRect(m - 3, m - m * 0.45f, 6, m * 0.9f, 3, pal::kGoldLight);
    return c;
}

// An item card of the shop: a parchment face with a dark price strip along the bottom.
Canvas Card(int w, int h, Rgba band) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.FillRoundRect(0, 0, fw, fh, 22, pal::kOutline);
    c.FillRoundRect(4, 4, fw - 8, fh - 8, 19, kParchment);
    // The dark pane takes 62 % of the height, 223 px of 360 or 93 px of 150, but the band is a
    // fixed 40 px. A card under about 65 px tall would have a pane shorter than its band.
    c.FillRoundRect(12, 12, fw - 24, fh * 0.62f, 14, kNight);
    c.FillRoundRect(12, 12, fw - 24, 40, 14, band);
    // Squares off the rounded lower corners of the band, which ends at y 52.
    c.FillRect(12, 40, w - 24, 12, band);
    c.FillRect(12, static_cast<int>(fh * 0.62f) + 8, w - 24, 3, kParchmentDark);
    return c;
}

Canvas Dot(bool on) {
    Canvas c(28, 28);
    c.FillCircle(14, 14, 13, pal::kOutline);
    c.FillCircle(14, 14, 10, on ? kGreen : kLockedDark);
    if (on) c.FillCircle(11, 11, 3, pal::kWhite.WithAlpha(140));
    return c;
}

// The common disc under the shop and upgrade icons, centred on (48, 48). It fills the canvas it
// returns, so an icon's own shapes go on top afterwards.
Canvas IconBack(Rgba body, Rgba dark) {
    Canvas c(96, 96);
    c.FillCircle(48, 48, 46, pal::kOutline);
    c.FillCircle(48, 50, 42, dark);
    c.FillCircle(48, 47, 40, body);
    return c;
}

Canvas DartIcon(bool power) {
    Canvas c = IconBack(power ? Rgba{150, 70, 210, 255} : Rgba{52, 120, 210, 255},
                        power ? Rgba{90, 40, 140, 255} : Rgba{30, 74, 150, 255});
    // A power dart is drawn once, through the middle at y 48; the plain icon shows three at y 34,
    // 48 and 62. Points are given relative to y, so each dart keeps the same upward tilt.
    for (int k = 0; k < (power ? 1 : 3); ++k) {
        const float y = power ? 48.0f : 34.0f + static_cast<float>(k) * 14.0f;
        c.Line({24, y + 8}, {70, y - 8}, 5, pal::kSteel);
        const Pt tip[] = {{70, y - 14}, {80, y - 11}, {72, y - 2}};
        c.FillPolygon(tip, pal::kSteel);
        c.Line({20, y + 10}, {30, y + 6}, 7, power ? pal::kMagic : pal::kHeroTunic);
    }
    if (power) c.FillArc(48, 48, 30, 34, 0, 360, pal::kMagic.WithAlpha(160));
    return c;
}

Canvas HeartIcon() {
    Canvas c = IconBack(Rgba{240, 120, 150, 255}, Rgba{180, 60, 90, 255});
    // Two circles form the lobes and a triangle the point. The triangle's upper edge runs from x
    // 25 to 71 at y 45, nearly the full width of both lobes, which hides the join.
    c.FillCircle(37, 40, 13, pal::kHeart);
    c.FillCircle(59, 40, 13, pal::kHeart);
    const Pt tip[] = {{25, 45}, {71, 45}, {48, 72}};
    c.FillPolygon(tip, pal::kHeart);
    c.FillCircle(34, 36, 4, pal::kHeartLight);
    return c;
}

// Takes the canvas by value, so it draws on its own copy and returns that; callers can pass a
// fresh IconBack directly. The face is set about 4 px inside the dark outline shape.
Canvas ShieldShape(Canvas c, Rgba face) {
    const Pt shield[] = {{26, 24}, {70, 24}, {70, 50}, {48, 76}, {26, 50}};
    c.FillPolygon(shield, pal::kOutline);
    const Pt inner[] = {{30, 28}, {66, 28}, {66, 49}, {48, 71}, {30, 49}};
    c.FillPolygon(inner, face);
    c.FillRect(45, 30, 6, 38, pal::kWhite.WithAlpha(120));
    return c;
}

Canvas GodIcon() {
    return ShieldShape(IconBack(pal::kGold, pal::kGoldDark), Rgba{255, 250, 220, 255});
}

Canvas VideoIcon() {
    Canvas c = IconBack(kGreen, kGreenDark);
    c.FillRoundRect(20, 28, 56, 40, 8, kIcon);
    const Pt tri[] = {{42, 38}, {58, 48}, {42, 58}};
    c.FillPolygon(tri, kGreenDark);
    return c;
}

Canvas SwordIcon() {
    Canvas c = IconBack(Rgba{206, 56, 56, 255}, Rgba{140, 30, 36, 255});
    c.Line({28, 70}, {68, 26}, 8, pal::kSteel);
    c.Line({32, 56}, {42, 66}, 6, pal::kHilt);
    c.Line({24, 74}, {32, 66}, 6, pal::kHeroBoots);
    return c;
}

Canvas HolderIcon() {
    Canvas c = IconBack(pal::kWood, pal::kWoodDark);
    c.FillRoundRect(28, 34, 40, 40, 8, pal::kHeroBoots);
    // The blades start at y 38, 4 px inside the pouch, and stick out above it to y 18.
    for (int k = 0; k < 3; ++k)
        c.Line({36.0f + k * 12.0f, 38}, {36.0f + k * 12.0f, 18}, 5, pal::kSteel);
    c.FillRect(28, 46, 40, 5, pal::kHilt);
    return c;
}

Canvas DodgeIcon() {
    Canvas c = IconBack(Rgba{40, 200, 255, 255}, Rgba{22, 140, 200, 255});
    for (int k = 0; k < 3; ++k)
        c.Line({22.0f + k * 4, 34.0f + k * 14}, {58.0f + k * 4, 34.0f + k * 14}, 5, kIcon);
    c.FillArc(62, 48, 10, 16, -80, 80, kIcon);
    return c;
}

Canvas ShieldIcon() {
    return ShieldShape(IconBack(Rgba{52, 120, 210, 255}, Rgba{30, 74, 150, 255}), pal::kHazardSteel);
}

// --- The second hero: the same poses, its own colours ------------------------------------------

struct Swap {
    // A pixel close to from is painted in to. Hurt versions need no rows of their own, because
    // Recolour works them out.
    Rgba from, to;
};

// Cyan and white become crimson and gold; the dark hair turns silver.
const Swap kEmber[] = {
    {pal::kHeroTunic, {222, 52, 52, 255}},
    {pal::kHeroTunicDark, {150, 28, 36, 255}},
    {pal::kHeroScarf, {255, 200, 60, 255}},
    {Shade(pal::kHeroScarf, 0.85f), Shade({255, 200, 60, 255}, 0.85f)},
    {pal::kHeroHair, {214, 214, 226, 255}},
    {pal::kHeroPants, {60, 36, 30, 255}},
    {pal::kHeroPantsDark, {42, 26, 22, 255}},
};
// The hurt frames are the hero mixed toward this pink.
constexpr Rgba kHurtTint{255, 110, 110, 255};
// Tint and ratio have to agree with those used to draw the hero's hurt frames. If they drift
// apart, Recolour no longer recognises these pixels and leaves them in the first hero's colours.
constexpr float kHurtMix = 0.35f;

// Sum of the differences in red, green and blue. Alpha is left out, so half-transparent pixels of
// a colour match as well.
int Distance(Rgba a, Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

Canvas Recolour(const Canvas& frame) {
    // Starting from a copy means that a pixel matching no row, whatever it shows, keeps its
    // colour. That lets the table list only what changes.
    Canvas out = frame;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Rgba p = frame.At(x, y);
            if (p.a == 0) continue;
            // The first matching row wins and ends the search, so row order matters if two from
            // colours ever lie within the tolerance of each other.
            for (const Swap& s : kEmber) {
                // A total difference of 3 absorbs rounding in mixed or shaded colours: being off
                // by one in all three channels still matches, being off by four in one does not.
                if (Distance(p, s.from) <= 3) {
                    out.Set(x, y, s.to.WithAlpha(p.a));
                    break;
                }
                // The same row is tried again with the hurt tint mixed in. On a match the new
                // colour gets that tint too, so a hurt frame still looks hurt, and the pixel's own
                // alpha is put back.
                const Rgba hurtFrom = Mix(s.from, {kHurtTint.r, kHurtTint.g, kHurtTint.b, p.a}, kHurtMix);
                if (Distance(p, hurtFrom) <= 3) {
                    out.Set(x, y, Mix(s.to, kHurtTint, kHurtMix).WithAlpha(p.a));
                    break;
                }
            }
        }
    }
    return out;
}

Canvas Scaled(const Canvas& src, int scale) {
    Canvas c(src.Width() * scale, src.Height() * scale);
    c.Blit(src, 0, 0, scale);
    return c;
}

// A character card's picture: the hero standing in a round window.
Canvas Portrait(const Canvas& idle, Rgba back) {
    Canvas c(200, 200);
    c.FillCircle(100, 100, 98, pal::kOutline);
    c.FillCircle(100, 100, 92, back);
    c.FillArc(100, 100, 80, 88, 200, 340, pal::kWhite.WithAlpha(60));
    const Canvas big = Scaled(idle, 3);
    // Centres the figure across the card and rests the bottom edge of its frame on y 196. A 40 by
    // 60 frame grows to 120 by 180 and lands at (40, 16); one taller than 65 px would start above
    // the canvas.
    c.Blit(big, 100 - big.Width() / 2, 196 - big.Height());
    return c;
}

}  // namespace

// Builds the first hero's sheet again, cuts out each frame, recolours it and packs it anew. New
// poses therefore appear here without extra work, and the copied pivots keep both heroes lined up
// in the same pose.
AtlasSheet BuildHeroEmber() {
    const AtlasSheet hero = BuildHero();
    AtlasBuilder atlas("hero_ember");
    for (const FrameRect& f : hero.frames) {
        // Swaps the part before the first underscore, so hero_idle_0 becomes ember_idle_0. With no
        // underscore, npos + 1 wraps to 0 and the whole name follows the new prefix.
        const std::string name = "ember_" + f.name.substr(f.name.find('_') + 1);
        atlas.Add(name, Recolour(hero.Crop(f.name)), f.pivotX, f.pivotY);
    }
    return atlas.Pack();
}

AtlasSheet BuildMenusMap() {
    AtlasBuilder atlas("menus_map");
    for (int w = 0; w < 3; ++w)
        atlas.Add("wmap_world_" + std::to_string(w + 1), WorldPage(kWorlds[w]), 0.5f, 0.5f);
    atlas.Add("wmap_level", LevelBadge(false), 0.5f, 0.5f);
    atlas.Add("wmap_level_locked", LevelBadge(true), 0.5f, 0.5f);
    atlas.Add("wmap_lock", Padlock(), 0.5f, 0.5f);
    atlas.Add("wmap_open", OpenRing(), 0.5f, 0.5f);
    atlas.Add("wmap_pass", PassTick(), 0.5f, 0.5f);
    atlas.Add("wmap_star", StarShape(36, pal::kGold, pal::kGoldLight), 0.5f, 0.5f);
    atlas.Add("wmap_next", Arrow(true), 0.5f, 0.5f);
    atlas.Add("wmap_prev", Arrow(false), 0.5f, 0.5f);
    atlas.Add("shop_coin", Coin(48), 0.5f, 0.5f);
    atlas.Add("shop_card", Card(280, 360, kNightLight), 0.5f, 0.5f);
    atlas.Add("shop_card_wide", Card(560, 150, kNightLight), 0.5f, 0.5f);
    atlas.Add("shop_icon_darts", DartIcon(false), 0.5f, 0.5f);
    atlas.Add("shop_icon_power_dart", DartIcon(true), 0.5f, 0.5f);
    atlas.Add("shop_icon_life", HeartIcon(), 0.5f, 0.5f);
    atlas.Add("shop_icon_god", GodIcon(), 0.5f, 0.5f);
    atlas.Add("shop_icon_video", VideoIcon(), 0.5f, 0.5f);
    atlas.Add("upgrade_icon_sword", SwordIcon(), 0.5f, 0.5f);
    // The same picture as shop_icon_darts, stored again under its own name so that the upgrade
    // panel can change without touching the shop.
    atlas.Add("upgrade_icon_dart", DartIcon(false), 0.5f, 0.5f);
    atlas.Add("upgrade_icon_holder", HolderIcon(), 0.5f, 0.5f);
    atlas.Add("upgrade_icon_shield", ShieldIcon(), 0.5f, 0.5f);
    atlas.Add("upgrade_icon_dodge", DodgeIcon(), 0.5f, 0.5f);
    atlas.Add("upgrade_dot_on", Dot(true), 0.5f, 0.5f);
    atlas.Add("upgrade_dot_off", Dot(false), 0.5f, 0.5f);
    atlas.Add("chooser_card", Card(300, 420, Rgba{120, 60, 160, 240}), 0.5f, 0.5f);
    const AtlasSheet hero = BuildHero();
    // The frame is looked up by name, so renaming it in the hero's sheet means changing it here.
    const Canvas idle = hero.Crop("hero_idle_0");
    atlas.Add("chooser_portrait_hero", Portrait(idle, Rgba{60, 110, 170, 255}), 0.5f, 0.5f);
    // The frame is recoloured before the portrait is put together, so the table cannot touch the
    // window's background or rim.
    atlas.Add("chooser_portrait_ember", Portrait(Recolour(idle), Rgba{150, 70, 50, 255}), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
