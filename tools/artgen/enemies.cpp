/*
 * Draws the frames of two enemies, a walker and a flyer, and packs them into one atlas.
 * BuildEnemies describes each walker frame as a WalkerPose, which is painted facing left and then
 * mirrored, while the symmetric flyer is painted directly from a frame number and two flags. Both
 * painters work from back to front, since later shapes cover earlier ones, then add the outline,
 * and last of all whiten the sprite if it is hurt.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

// Offsets from a standing pose, so a default WalkerPose is the first idle frame. Forward is
// positive for the legs and lunge, which the painter subtracts from x, but negative for hand.x,
// which it adds unchanged.
struct WalkerPose {
    float bob = 0.0f;   // body raise, pixels
    float legF = 0.0f;  // foot offsets, pixels forward (+x is the facing side)
    float legB = 0.0f;
    float lunge = 0.0f;    // body shift forward
    Pt hand{-6.0f, 9.0f};  // front claw relative to the shoulder (facing left: -x is forward)
    bool hurt = false;
    // Selects a separate lying picture that ignores the other fields, hurt included.
    bool dead = false;
};

// A horned brute, drawn facing left and mirrored so it faces +x like every character sprite.
Canvas WalkerFacingLeft(const WalkerPose& p) {
    Canvas c(48, 48);
    if (p.dead) {
        c.FillEllipse(24, 41, 18, 6, pal::kEnemyBodyDark);
        c.FillEllipse(24, 40, 15, 4.5f, Shade(pal::kEnemyBody, 0.8f));
        for (float x : {17.0f, 27.0f}) {
            c.Line({x - 2, 37}, {x + 2, 41}, 1.2f, pal::kBlack);
            c.Line({x - 2, 41}, {x + 2, 37}, 1.2f, pal::kBlack);
        }
        const Pt hornL[] = {{8, 38}, {2, 34}, {9, 42}};
        c.FillPolygon(hornL, pal::kBone);
        c.Outline(pal::kOutline);
        return c;
    }
    // Forward is towards smaller x until the mirroring: a lunge of 5 puts the centre at 19 here
    // and at 29 in the finished sprite.
    const float cx = 24 - p.lunge;
    // Raising the body leaves the feet on their fixed row, so the legs stretch to follow it.
    const float cy = 27 - p.bob;
    // Feet.
    c.FillEllipse(cx + 6 - p.legB, 44, 5, 3, pal::kEnemyPurpleDark);
    c.FillEllipse(cx - 6 - p.legF, 44, 5, 3, pal::kEnemyPurple);
    // The hip moves half as far as the foot, which slants the leg: with legF = 4 the front foot is
    // at cx - 10 and its hip at cx - 8. The upper ends are hidden by the body painted later.
    c.Line({cx + 6 - p.legB * 0.5f, cy + 8}, {cx + 6 - p.legB, 42}, 4, pal::kEnemyPurpleDark);
    c.Line({cx - 6 - p.legF * 0.5f, cy + 8}, {cx - 6 - p.legF, 42}, 4, pal::kEnemyPurple);
    // Horns, body, belly.
    const Pt hornL[] = {{cx - 10, cy - 10}, {cx - 15, cy - 22}, {cx - 5, cy - 13}};
    const Pt hornR[] = {{cx + 5, cy - 13}, {cx + 13, cy - 22}, {cx + 10, cy - 9}};
    c.FillPolygon(hornL, pal::kBone);
    c.FillPolygon(hornR, pal::kBone);
    // The rear arm comes before the body, which covers its shoulder end. It has no pose field of
    // its own and just moves with the body.
    c.Line({cx + 11, cy + 3}, {cx + 15, cy + 10}, 4.5f, Shade(pal::kEnemyBodyDark, 0.8f));
    c.FillEllipse(cx, cy, 15, 14, pal::kEnemyBody);
    c.FillEllipse(cx + 2, cy + 5, 9, 7, pal::kEnemyBelly);
    // Angry eyes and teeth, looking left.
    for (float ex : {-7.0f, 1.0f}) {
        c.FillCircle(cx + ex, cy - 4, 3.5f, pal::kEnemyEye);
        // FillRect takes whole pixels, so the position is truncated: with cx = 24 the first pupil
        // starts at column 14, left of its eye's centre at 17, which turns the gaze forward.
        c.FillRect(static_cast<int>(cx + ex - 2.5f), static_cast<int>(cy - 5), 2, 3, pal::kBlack);
    }
    c.Line({cx - 11, cy - 10}, {cx - 4, cy - 7}, 2.0f, pal::kOutline);
    c.Line({cx - 2, cy - 7}, {cx + 5, cy - 10}, 2.0f, pal::kOutline);
    // With cx = 24 the mouth spans columns 16 to 24 and the teeth take 17-18, 20-21 and 23-24,
    // leaving dark gaps between them.
    c.FillRect(static_cast<int>(cx - 8), static_cast<int>(cy + 3), 9, 3, pal::kBlack);
    for (int i = 0; i < 3; ++i)
        c.FillRect(static_cast<int>(cx - 7 + i * 3), static_cast<int>(cy + 3), 2, 2, pal::kBone);
    // Front arm with claws, from the body's leading side.
    const Pt shoulder{cx - 11, cy + 3};
    // Follows the body because the shoulder does. In the first attack frame the shoulder is at
    // (15, 28) and the hand at (12, 14), raised above it.
    const Pt hand{shoulder.x + p.hand.x, shoulder.y + p.hand.y};
    c.Line(shoulder, hand, 5.0f, pal::kEnemyBodyDark);
    for (int i = -1; i <= 1; ++i)
        c.Line(hand, {hand.x - 4, hand.y + i * 2.5f}, 1.5f, pal::kBone);
    // Has to follow the last shape, because it only paints transparent pixels beside what is
    // already drawn.
    c.Outline(pal::kOutline);
    if (p.hurt) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // Runs after the outline so that it is whitened too. Transparent pixels are
                // skipped, and white borrows the pixel's own alpha, so the silhouette stays
                // unchanged.
                const Rgba px = c.At(x, y);
                if (px.a > 0) c.Set(x, y, Mix(px, pal::kWhite.WithAlpha(px.a), 0.4f));
            }
    }
    return c;
}

// Poses should go through here rather than straight to the painter, or the frame would face the
// wrong way.
Canvas Walker(const WalkerPose& p) {
    return WalkerFacingLeft(p).FlippedX();
}

Canvas Flyer(int frame, bool hurt, bool dead) {
    Canvas c(48, 40);
    const float cx = 24;
    // The dead flyer hangs 6 pixels lower on the canvas.
    const float cy = dead ? 26 : 20;
    // Rows grow downwards, so -1 lifts the wing tips to cy - 12 and 1 drops them to cy + 12.
    const float lift = frame == 0 ? -1.0f : 1.0f;
    // One list of points serves both wings, with side mirroring x around the centre. They are
    // painted first so that the body overlaps their inner edge.
    for (int side : {-1, 1}) {
        const Pt wing[] = {{cx + side * 5.0f, cy - 2},
                           {cx + side * 22.0f, cy + lift * 12},
                           {cx + side * 17.0f, cy + lift * 5 + 3},
                           {cx + side * 12.0f, cy + lift * 7 + 4},
                           {cx + side * 7.0f, cy + 5}};
        c.FillPolygon(wing, dead ? Shade(pal::kEnemyPurpleDark, 0.8f) : pal::kEnemyPurpleDark);
    }
    c.FillCircle(cx, cy, 8.5f, dead ? Shade(pal::kEnemyPurple, 0.7f) : pal::kEnemyPurple);
    const Pt earL[] = {{cx - 7, cy - 4}, {cx - 6, cy - 13}, {cx - 2, cy - 7}};
    const Pt earR[] = {{cx + 2, cy - 7}, {cx + 6, cy - 13}, {cx + 7, cy - 4}};
    c.FillPolygon(earL, pal::kEnemyPurple);
    c.FillPolygon(earR, pal::kEnemyPurple);
    // Crosses replace both the eyes and the brows; the fangs below are shared by both states.
    if (dead) {
        for (float ex : {-3.5f, 3.5f}) {
            c.Line({cx + ex - 1.5f, cy - 3.5f}, {cx + ex + 1.5f, cy - 0.5f}, 1.0f, pal::kBlack);
            c.Line({cx + ex - 1.5f, cy - 0.5f}, {cx + ex + 1.5f, cy - 3.5f}, 1.0f, pal::kBlack);
        }
    } else {
        for (float ex : {-3.5f, 3.5f})
            c.FillCircle(cx + ex, cy - 2, 2.2f, pal::kHazardRed);
        c.Line({cx - 6, cy - 6}, {cx - 1, cy - 4}, 1.5f, pal::kOutline);
        c.Line({cx + 1, cy - 4}, {cx + 6, cy - 6}, 1.5f, pal::kOutline);
    }
    const Pt fangL[] = {{cx - 3, cy + 3}, {cx - 1, cy + 3}, {cx - 2, cy + 6}};
    const Pt fangR[] = {{cx + 1, cy + 3}, {cx + 3, cy + 3}, {cx + 2, cy + 6}};
    c.FillPolygon(fangL, pal::kBone);
    c.FillPolygon(fangR, pal::kBone);
    c.Outline(pal::kOutline);
    if (hurt) {
        // These bounds repeat the canvas size chosen at the top, so a larger canvas needs them
        // raised too, or its extra rows and columns stay untinted.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                const Rgba px = c.At(x, y);
                if (px.a > 0) c.Set(x, y, Mix(px, pal::kWhite.WithAlpha(px.a), 0.4f));
            }
    }
    return c;
}

}  // namespace

AtlasSheet BuildEnemies() {
    AtlasBuilder atlas("enemies");
    auto walker = [&](const std::string& pose, int i, const WalkerPose& p) {
        // The pivot is the bottom centre, at the walker's feet, whereas the flyer below pivots on
        // the middle of its canvas.
        atlas.Add("enemy_walker_" + pose + "_" + std::to_string(i), Walker(p), 0.5f, 0.0f);
    };
    walker("idle", 0, {});
    walker("idle", 1, {.bob = 1.0f});
    // The back foot gets the negated value, so the feet are 4 pixels out in opposite directions on
    // frames 0 and 2. They pass each other on frames 1 and 3, where the body also rises by 1.5.
    const float stride[] = {4.0f, 0.0f, -4.0f, 0.0f};
    for (int i = 0; i < 4; ++i)
        walker("walk", i, {.bob = i % 2 == 1 ? 1.5f : 0.0f, .legF = stride[i], .legB = -stride[i]});
    walker("attack", 0, {.bob = 2.0f, .legF = -2.0f, .legB = 2.0f, .lunge = -2.0f, .hand = {-3.0f, -14.0f}});
    walker("attack", 1, {.legF = 5.0f, .legB = -3.0f, .lunge = 5.0f, .hand = {-12.0f, 2.0f}});
    walker("hurt", 0, {.lunge = -3.0f, .hurt = true});
    walker("dead", 0, {.dead = true});
    atlas.Add("enemy_flyer_fly_0", Flyer(0, false, false), 0.5f, 0.5f);
    atlas.Add("enemy_flyer_fly_1", Flyer(1, false, false), 0.5f, 0.5f);
    atlas.Add("enemy_flyer_hurt_0", Flyer(0, true, false), 0.5f, 0.5f);
    // Uses frame 1 for its lowered wings.
    atlas.Add("enemy_flyer_dead_0", Flyer(1, false, true), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
