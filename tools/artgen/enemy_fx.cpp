#include <cmath>
#include <numbers>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

// What every enemy shares: its floating health bar, the warning mark of a detection, hit sparks and
// blood, the frozen, burning and shocked overlays, the shards of a frozen death, and one plain
// enemy (a one-eyed slime) to try them on.

namespace artgen {

namespace {

namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

constexpr Rgba kSlime{92, 190, 84, 255};
constexpr Rgba kSlimeDark{52, 128, 56, 255};
constexpr Rgba kSlimeLight{170, 236, 140, 255};
constexpr Rgba kIce{170, 226, 255, 255};
constexpr Rgba kIceDark{96, 168, 230, 255};
constexpr Rgba kBolt{255, 248, 120, 255};
constexpr Rgba kBlood{170, 14, 30, 255};

std::string Indexed(const char* base, int i) {
    return std::string(base) + "_" + std::to_string(i);
}

Canvas BarBack() {
    Canvas c(26, 6);
    c.FillRect(0, 0, 26, 6, pal::kBlack.WithAlpha(220));
    c.FillRect(1, 1, 24, 4, Rgba{60, 20, 24, 255});
    return c;
}

Canvas BarFill() {
    Canvas c(24, 4);
    c.FillRect(0, 0, 24, 4, pal::kHazardRed);
    c.FillRect(0, 0, 24, 1, Rgba{255, 120, 110, 255});
    return c;
}

// A yellow exclamation mark in a red-rimmed bubble; frame 1 is puffed up for a pulse.
Canvas Warning(int frame) {
    Canvas c(20, 24);
    const float r = frame == 0 ? 8.0f : 9.0f;
    c.FillCircle(10, 10, r + 1.5f, pal::kHazardRed);
    c.FillCircle(10, 10, r, pal::kGoldLight);
    const Pt tail[] = {{7, 17}, {13, 17}, {10, 23}};
    c.FillPolygon(tail, pal::kHazardRed);
    c.FillRoundRect(8.5f, 3.5f, 3, 8, 1.5f, pal::kHazardRed);
    c.FillCircle(10, 14.5f, 1.6f, pal::kHazardRed);
    return c;
}

// A white star of four points with a coloured rim, growing and fading.
Canvas HitStar(int frame) {
    Canvas c(28, 28);
    const float cx = 14;
    const float len = 6.0f + frame * 4.0f;
    const int alpha = 255 - frame * 80;
    for (int i = 0; i < 4; ++i) {
        const float a = i * kPi / 2 + kPi / 4 * (frame % 2);
        const Pt tip{cx + std::cos(a) * len, cx + std::sin(a) * len};
        const Pt s1{cx + std::cos(a + 0.5f) * 3, cx + std::sin(a + 0.5f) * 3};
        const Pt s2{cx + std::cos(a - 0.5f) * 3, cx + std::sin(a - 0.5f) * 3};
        const Pt blade[] = {s1, tip, s2};
        c.FillPolygon(blade, pal::kGold.WithAlpha(alpha));
    }
    c.FillCircle(cx, cx, 4.0f - frame, pal::kWhite.WithAlpha(alpha));
    return c;
}

// Drops flying out and a splat settling on the ground.
Canvas Blood(int frame) {
    Canvas c(32, 20);
    const int alpha = 255 - frame * 60;
    c.FillEllipse(16, 16, 5.0f + frame * 4.0f, 2.0f + frame, kBlood.WithAlpha(alpha));
    for (int i = 0; i < 5; ++i) {
        const float a = kPi * (0.15f + 0.175f * i);
        const float d = 4.0f + frame * 4.0f;
        c.FillCircle(16 + std::cos(a) * d, 14 - std::sin(a) * d * (frame == 2 ? 0.3f : 1.0f),
                     1.8f - frame * 0.3f, kBlood.WithAlpha(alpha));
    }
    return c;
}

// A translucent block of ice that encases a body of about one unit by one and a half.
Canvas Frozen() {
    Canvas c(34, 46);
    c.FillRoundRect(1, 1, 32, 44, 4, kIce.WithAlpha(130));
    c.FillRoundRect(3, 3, 28, 40, 3, kIce.WithAlpha(90));
    c.Line({6, 8}, {12, 4}, 2, pal::kWhite.WithAlpha(200));
    c.Line({6, 14}, {18, 5}, 1.5f, pal::kWhite.WithAlpha(160));
    c.Line({25, 38}, {30, 30}, 1.5f, pal::kWhite.WithAlpha(160));
    c.Line({1, 45}, {33, 45}, 2, kIceDark);
    return c;
}

// Flames licking up from the feet, three frames of flicker.
Canvas Burning(int frame) {
    Canvas c(34, 44);
    for (int i = 0; i < 5; ++i) {
        const float x = 5 + i * 6.0f;
        const float h = 18.0f + static_cast<float>((i * 7 + frame * 5) % 14);
        const Pt flame[] = {{x - 5, 43}, {x + (frame - 1) * 1.5f, 43 - h}, {x + 5, 43}};
        c.FillPolygon(flame, pal::kFire.WithAlpha(210));
        const Pt core[] = {{x - 2.5f, 43}, {x + (frame - 1) * 0.8f, 43 - h * 0.55f}, {x + 2.5f, 43}};
        c.FillPolygon(core, pal::kFireLight.WithAlpha(230));
    }
    return c;
}

// Zig-zag bolts crawling over the body.
Canvas Shocked(int frame) {
    Canvas c(36, 46);
    for (int b = 0; b < 3; ++b) {
        const float x0 = 6.0f + b * 12.0f + (frame ? 3.0f : 0.0f);
        Pt prev{x0, 2.0f + b * 3.0f};
        for (int s = 1; s <= 5; ++s) {
            const Pt next{x0 + ((s + b + frame) % 2 == 0 ? -5.0f : 5.0f), prev.y + 8.0f};
            c.Line(prev, next, 2.2f, kBolt);
            c.Line(prev, next, 0.8f, pal::kWhite);
            prev = next;
        }
    }
    return c;
}

Canvas Shard(int frame) {
    Canvas c(40, 40);
    const int alpha = 255 - frame * 70;
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3 + 0.3f;
        const float d = 5.0f + frame * 7.0f;
        const Pt o{20 + std::cos(a) * d, 20 + std::sin(a) * d};
        const Pt piece[] = {{o.x - 3, o.y + 2}, {o.x + 1, o.y - 4}, {o.x + 3, o.y + 3}};
        c.FillPolygon(piece, kIce.WithAlpha(alpha));
    }
    return c;
}

struct SlimePose {
    float squash = 0.0f;  // wider and flatter (> 0) or taller (< 0)
    float lean = 0.0f;    // top shifted forward (+x is the facing side)
    bool mouthOpen = false;
    bool hurt = false;
    float melt = 0.0f;  // 0 alive .. 1 a puddle
};

// The plain enemy: a one-eyed green slime, facing +x. Origin at its feet.
Canvas Slime(const SlimePose& p) {
    Canvas c(40, 44);
    const float rx = 14.0f * (1.0f + p.squash * 0.25f + p.melt * 0.4f);
    const float ry = 15.0f * (1.0f - p.squash * 0.2f) * (1.0f - p.melt * 0.8f);
    const float cy = 43.0f - ry;
    c.FillEllipse(20, 42.5f, rx + 1, 2.0f, kSlimeDark);
    c.FillEllipse(20 + p.lean * 0.5f, cy, rx, ry, kSlime);
    c.FillEllipse(20 + p.lean - 5, cy - ry * 0.45f, rx * 0.35f, ry * 0.25f, kSlimeLight);
    if (p.melt < 0.6f) {
        const float ex = 24 + p.lean;
        const float ey = cy - ry * 0.15f;
        c.FillCircle(ex, ey, 5.0f, pal::kWhite);
        if (p.hurt) {
            c.Line({ex - 3, ey - 3}, {ex + 3, ey + 3}, 1.5f, pal::kBlack);
            c.Line({ex - 3, ey + 3}, {ex + 3, ey - 3}, 1.5f, pal::kBlack);
        } else {
            c.FillCircle(ex + 1.5f, ey, 2.4f, pal::kBlack);
        }
        c.Line({ex - 6, ey - 7}, {ex + 4, ey - 5}, 2.0f, kSlimeDark);
        if (p.mouthOpen) {
            c.FillEllipse(ex + 2, ey + 8, 5, 3.5f, pal::kBlack);
            c.FillRect(static_cast<int>(ex - 1), static_cast<int>(ey + 5), 2, 2, pal::kWhite);
            c.FillRect(static_cast<int>(ex + 3), static_cast<int>(ey + 5), 2, 2, pal::kWhite);
        } else {
            c.Line({ex - 2, ey + 8}, {ex + 5, ey + 7}, 1.5f, kSlimeDark);
        }
    }
    c.Outline(pal::kOutline);
    if (p.hurt) {
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                const Rgba px = c.At(x, y);
                if (px.a > 0) c.Set(x, y, Mix(px, pal::kWhite.WithAlpha(px.a), 0.5f));
            }
    }
    return c;
}

}  // namespace

AtlasSheet BuildEnemyFx() {
    AtlasBuilder atlas("enemy_fx");
    atlas.Add("enemy_healthbar_back", BarBack(), 0.5f, 0.5f);
    // The fill pivots on its left edge, so scaling it empties it towards the left.
    atlas.Add("enemy_healthbar_fill", BarFill(), 0.0f, 0.5f);
    for (int i = 0; i < 2; ++i)
        atlas.Add(Indexed("enemy_warning", i), Warning(i), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("enemy_hit", i), HitStar(i), 0.5f, 0.5f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("enemy_blood", i), Blood(i), 0.5f, 0.2f);
    atlas.Add("enemy_frozen", Frozen(), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("enemy_burning", i), Burning(i), 0.5f, 0.0f);
    for (int i = 0; i < 2; ++i)
        atlas.Add(Indexed("enemy_shocked", i), Shocked(i), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("enemy_shards", i), Shard(i), 0.5f, 0.5f);
    atlas.Add("enemy_slime_idle_0", Slime({}), 0.5f, 0.0f);
    atlas.Add("enemy_slime_idle_1", Slime({.squash = 0.25f}), 0.5f, 0.0f);
    const float walkSquash[] = {0.3f, 0.0f, -0.25f, 0.0f};
    for (int i = 0; i < 4; ++i)
        atlas.Add(Indexed("enemy_slime_walk", i), Slime({.squash = walkSquash[i], .lean = 2.0f}), 0.5f, 0.0f);
    atlas.Add("enemy_slime_attack_0", Slime({.squash = 0.4f, .lean = -2.0f}), 0.5f, 0.0f);
    atlas.Add("enemy_slime_attack_1", Slime({.squash = -0.3f, .lean = 6.0f, .mouthOpen = true}), 0.5f, 0.0f);
    atlas.Add("enemy_slime_hit_0", Slime({.squash = 0.2f, .lean = -3.0f, .hurt = true}), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("enemy_slime_death", i), Slime({.hurt = true, .melt = 0.3f + 0.35f * i}), 0.5f,
                  0.0f);
    return atlas.Pack();
}

}  // namespace artgen
