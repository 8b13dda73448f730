/*
 * Draws the small effect sprites, such as projectiles, explosion, dust, sparks and slash, and
 * packs them into the "fx" atlas. Each drawing function fills a fresh canvas with fixed shapes,
 * later ones lying over earlier ones, and returns it by value. They share no state and use no
 * random source, so a given frame number gives the same picture on each run. BuildFx runs the
 * frame loops, names the frames, sets their pivots and packs last; its loop counts must stay
 * within the frame ranges the drawing functions can take.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

std::string Indexed(const char* base, int i) {
    return std::string(base) + "_" + std::to_string(i);
}

Canvas DartFx() {
    Canvas c(20, 6);
    c.Line({4, 3}, {15, 3}, 1.6f, pal::kSteel);
    const Pt tip[] = {{19, 3}, {14.5f, 1}, {14.5f, 5}};
    c.FillPolygon(tip, pal::kSteelDark);
    const Pt fin[] = {{6, 3}, {1, 0.5f}, {1, 5.5f}};
    c.FillPolygon(fin, pal::kHeroTunic);
    return c;
}

Canvas PowerDart() {
    Canvas c(28, 12);
    // The two translucent glows go down first, the fainter and wider one below, so the white shaft
    // and tip stay crisp on top.
    c.FillEllipse(14, 6, 13.5f, 5.5f, pal::kMagic.WithAlpha(70));
    c.FillEllipse(15, 6, 10, 3.5f, pal::kMagic.WithAlpha(130));
    c.Line({6, 6}, {20, 6}, 2.0f, pal::kWhite);
    const Pt tip[] = {{26, 6}, {19.5f, 3}, {19.5f, 9}};
    c.FillPolygon(tip, pal::kWhite);
    const Pt fin[] = {{8, 6}, {2, 2.5f}, {2, 9.5f}};
    c.FillPolygon(fin, pal::kMagic);
    return c;
}

Canvas Bullet() {
    Canvas c(12, 12);
    // Radius 5 around the centre of a 12 px canvas leaves one pixel free on each side for the
    // outline.
    c.FillCircle(6, 6, 5, pal::kHazardRed);
    c.FillCircle(6, 6, 3, pal::kFire);
    c.FillCircle(5, 5, 1.3f, pal::kFireLight);
    c.Outline(pal::kOutline);
    return c;
}

Canvas Arrow() {
    Canvas c(32, 7);
    c.Line({5, 3.5f}, {26, 3.5f}, 1.6f, pal::kWoodDark);
    const Pt head[] = {{31, 3.5f}, {25, 0.5f}, {25, 6.5f}};
    c.FillPolygon(head, pal::kHazardSteelDark);
    const Pt fin[] = {{7, 3.5f}, {1, 0.5f}, {3, 3.5f}, {1, 6.5f}};
    c.FillPolygon(fin, pal::kHazardRed);
    return c;
}

Canvas Grenade() {
    Canvas c(16, 18);
    c.FillCircle(8, 11, 6, Rgba{60, 64, 74, 255});
    c.FillCircle(6, 9, 2, Rgba{120, 126, 140, 255});
    c.FillRect(6, 3, 4, 3, Rgba{90, 94, 104, 255});
    c.Line({9, 3}, {12, 1}, 1.2f, pal::kWoodDark);
    c.Outline(pal::kOutline);
    // The fuse spark is painted after Outline, so it gets no dark rim and reads as light.
    c.FillCircle(13, 1.5f, 1.5f, pal::kFireLight);
    return c;
}

Canvas Explosion(int frame) {
    Canvas c(48, 48);
    // Frames 0 to 4 map to t = 0 to 1, and the blast radius r grows from 9 to 22 px.
    const float t = frame / 4.0f;
    const float r = 9 + 13 * t;
    // Smoke first, so the fireball bursts in front of it while it lasts.
    for (int i = 0; i < 7; ++i) {
        const float a = i * 2 * kPi / 7 + 0.4f;
        const float d = r * (0.55f + 0.3f * t);
        // Smoke fades in, then thins: frame 0 gives alpha 0, frame 1 gives 96, frame 2 gives 147,
        // frame 3 gives 126, and the last about 69.
        const int alpha = static_cast<int>(230 * std::min(1.0f, 1.6f * t) * (1.3f - t));
        c.FillCircle(24 + d * std::cos(a), 24 + d * std::sin(a), 4 + 5 * t,
                     Rgba{96, 90, 92, 255}.WithAlpha(alpha));
    }
    // The fireball stops one frame early, so frame 4 holds nothing but smoke.
    if (frame < 4) {
        std::vector<Pt> burst;
        const int points = 10;
        for (int i = 0; i < points * 2; ++i) {
            const float a = i * kPi / points + frame * 0.3f;
            // Even vertices sit at r and odd ones at 0.65 r, 18 degrees apart, which makes a
            // ten-pointed star. The frame term in the angle turns it a little each frame.
            const float rr = i % 2 == 0 ? r : r * 0.65f;
            burst.push_back({24 + rr * std::cos(a), 24 + rr * std::sin(a)});
        }
        const int fade = static_cast<int>(255 * (1.0f - 0.5f * t));
        c.FillPolygon(burst, Mix(pal::kFire, pal::kHazardRed, t).WithAlpha(fade));
        c.FillCircle(24, 24, r * 0.55f, Mix(pal::kFireLight, pal::kFire, t).WithAlpha(fade));
        if (frame < 2) c.FillCircle(24, 24, r * 0.3f, pal::kWhite);
    }
    return c;
}

Canvas Dust(int frame, int width) {
    Canvas c(width, 16);
    const Rgba dust{236, 226, 206, 255};
    // Puffs move outward in proportion to the width. At width 32 the spread is 4, 8, then 12 px,
    // so in frame 2 the outer puff sits 11.4 px from the middle with radius 3.7, still inside the
    // 16 px half width.
    const float spread = (frame + 1) * width / 8.0f;
    // Alpha runs 230, 170, 110; a fifth frame would make it negative.
    const int alpha = 230 - frame * 60;
    for (int side : {-1, 1}) {
        for (int i = 0; i < 2; ++i) {
            const float x = width * 0.5f + side * (spread * (0.45f + 0.5f * i));
            c.FillCircle(x, 12 - i * 2.0f - frame, 3.5f - i * 0.8f + frame * 0.5f, dust.WithAlpha(alpha));
        }
    }
    return c;
}

Canvas Spark(int frame, int size, Rgba outer, Rgba inner) {
    Canvas c(size, size);
    const float cx = size * 0.5f;
    // Long rays reach 6, 8.9 and 11.8 px at size 24, just inside the half size of 12. More frames
    // would need a smaller growth factor.
    const float len = size * (0.25f + 0.12f * frame);
    const int alpha = 255 - frame * 70;
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4 + frame * 0.2f;
        const float l = i % 2 == 0 ? len : len * 0.6f;
        c.Line({cx + std::cos(a) * 2, cx + std::sin(a) * 2}, {cx + std::cos(a) * l, cx + std::sin(a) * l},
               frame == 2 ? 1.2f : 2.2f, outer.WithAlpha(alpha));
    }
    if (frame < 2) c.FillCircle(cx, cx, 3.5f - frame, inner);
    return c;
}

Canvas Respawn(int frame) {
    Canvas c(48, 64);
    // Half widths of the beam, indexed by frame without a check, so frame must be 0 to 3. Used as
    // the corner radius too, they give the beam fully round ends.
    const float widths[] = {6, 16, 20, 10};
    const int alphas[] = {160, 200, 150, 80};
    const float w = widths[frame];
    c.FillRoundRect(24 - w, 4, w * 2, 58, w, pal::kMagic.WithAlpha(alphas[frame] / 2));
    c.FillRoundRect(24 - w * 0.5f, 8, w, 54, w * 0.5f, pal::kWhite.WithAlpha(alphas[frame]));
    c.FillEllipse(24, 60, w + 6, 3, pal::kMagic.WithAlpha(alphas[frame]));
    for (int i = 0; i < 5; ++i) {
        const float x = 24 + ((i * 37) % 30 - 15);
        // Each mote keeps its x and climbs 14 px per frame, wrapping within 52 rows: the first
        // goes 56, 42, 28, 14, while the second goes 33, 19, 5 and then wraps to 43.
        const float y = 56 - ((i * 23 + frame * 14) % 52);
        c.FillRect(static_cast<int>(x), static_cast<int>(y), 2, 2, pal::kWhite.WithAlpha(alphas[frame]));
    }
    return c;
}

// A crescent swept ahead of the hero, growing then thinning as the cut finishes.
Canvas Slash(int frame) {
    Canvas c(64, 64);
    // Arc limits in degrees, one entry per frame 0 to 2. The sweep spans 70, 120, then 80 degrees.
    const float start[] = {80, -10, -60};
    const float end[] = {150, 110, 20};
    const int alpha[] = {200, 240, 140};
    c.FillArc(32, 32, 20, 30, start[frame], end[frame], pal::kMagic.WithAlpha(alpha[frame] / 2));
    // The white core is inset in radius and at both ends, so a magic-coloured fringe shows around
    // it.
    c.FillArc(32, 32, 23, 29, start[frame] + 8, end[frame] - 4, pal::kWhite.WithAlpha(alpha[frame]));
    return c;
}

Canvas TextBackground() {
    Canvas c(64, 20);
    c.FillRoundRect(0, 0, 64, 20, 8, Rgba{10, 14, 30, 170});
    c.FillRoundRect(1, 1, 62, 3, 2, Rgba{255, 255, 255, 40});
    return c;
}

}  // namespace

AtlasSheet BuildFx() {
    AtlasBuilder atlas("fx");
    atlas.Add("fx_dart", DartFx(), 0.5f, 0.5f);
    atlas.Add("fx_power_dart", PowerDart(), 0.5f, 0.5f);
    atlas.Add("fx_enemy_bullet", Bullet(), 0.5f, 0.5f);
    atlas.Add("fx_arrow", Arrow(), 0.5f, 0.5f);
    // Pivots are fractions of the frame with y counted from the bottom. The body's centre is 7 px
    // above the bottom of 18, close to 0.4, so the grenade turns about its body and not its fuse.
    atlas.Add("fx_grenade", Grenade(), 0.5f, 0.4f);
    for (int i = 0; i < 5; ++i)
        atlas.Add(Indexed("fx_explosion", i), Explosion(i), 0.5f, 0.5f);
    // Dust pivots on its bottom edge, so it can be placed at ground height.
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("fx_jump_dust", i), Dust(i, 32), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("fx_land_dust", i), Dust(i, 48), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("fx_hurt_spark", i), Spark(i, 24, pal::kHazardRed, pal::kWhite), 0.5f, 0.5f);
    for (int i = 0; i < 4; ++i)
        atlas.Add(Indexed("fx_respawn", i), Respawn(i), 0.5f, 0.0f);
    for (int i = 0; i < 3; ++i)
        atlas.Add(Indexed("fx_slash", i), Slash(i), 0.5f, 0.5f);
    atlas.Add("fx_text_bg", TextBackground(), 0.5f, 0.5f);
    atlas.Add("fx_dart_hit", Spark(0, 16, pal::kMagic, pal::kWhite), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
