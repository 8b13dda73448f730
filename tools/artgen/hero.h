#pragma once

#include "artgen/canvas.h"

namespace artgen {

/// A hero pose as joint angles. Lengths are in pixels, y up from the feet, x toward the facing
/// direction. Limb angles are degrees from straight down, positive swinging forward; the torso
/// angle is degrees from straight up, positive leaning forward.
struct HeroPose {
    bool grounded = true;  // rest the lowest foot on the frame's ground line
    float hipX = 0.0f;
    float hipY = 23.0f;  // ignored when grounded
    float torso = 4.0f;
    float thighF = 8.0f, shinF = 2.0f, thighB = -8.0f, shinB = -6.0f;
    float armF = 14.0f, foreF = 30.0f, armB = -12.0f, foreB = 6.0f;
    float headTilt = 0.0f;  // degrees, positive looks up
    enum class Sword { Back, Hand } sword = Sword::Back;
    float swordAngle = 0.0f;  // degrees from +x, counter-clockwise (y up)
    bool dartInHand = false;
    float scarfWind = 0.2f;  // 0 hangs down, 1 streams straight back
    float spin = 0.0f;       // whole-body rotation about the chest, degrees counter-clockwise
    bool hurt = false;       // flash tint and squinting eyes
    bool dead = false;       // crossed-out eyes
    bool streaks = false;    // speed lines behind the body (dash)
};

/// Draws the hero into a 64 × 64 frame whose bottom centre is the feet.
[[nodiscard]] Canvas DrawHero(const HeroPose& pose);

inline constexpr int kHeroFrame = 64;

}  // namespace artgen
