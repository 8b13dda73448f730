/*
 * Defines the hero's animation frames as poses and packs them into the "hero" atlas. Idle and Run
 * compute their poses from a cycle, while the others start from the default HeroPose and override
 * chosen fields through Make. Each pose goes through BuildHero's add helper, which has DrawHero
 * paint it and stores it under its animation name and index. Poses stay grounded unless they say
 * otherwise, and aliases are added once the atlas is packed.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "artgen/art.h"
#include "artgen/hero.h"

namespace artgen {

namespace {

using Sword = HeroPose::Sword;

HeroPose Idle(int i) {
    // Quarter-turn steps give 0, 1, 0, -1, so the torso leans 3, 4, 3, 2 degrees and the loop
    // closes without a jump.
    const float breath = std::sin(i * std::numbers::pi_v<float> / 2.0f);
    HeroPose p;
    p.torso = 3.0f + breath;
    p.armF = 12.0f + breath * 3.0f;
    p.foreF = 32.0f + breath * 4.0f;
    p.armB = -10.0f - breath * 2.0f;
    p.thighF = 7.0f + breath * 0.8f;
    p.thighB = -7.0f - breath * 0.8f;
    p.scarfWind = 0.15f + 0.05f * (i % 2);
    return p;
}

HeroPose Run(int i) {
    // Six steps of 60 degrees make one full stride, so a seventh frame would equal the first.
    const float phase = i * 2.0f * std::numbers::pi_v<float> / 6.0f;
    const float s = std::sin(phase);
    const float c = std::cos(phase);
    HeroPose p;
    p.torso = 14.0f;
    p.thighF = 38.0f * s;
    // The shin trails the thigh by at least 20 degrees, so the knee never bends the wrong way. The
    // extra fold peaks at 40: in frame 3 the thigh is at 0 and the shin at -60. The other leg uses
    // the opposite sign of c, half a cycle apart.
    p.shinF = p.thighF - 20.0f - 40.0f * std::max(0.0f, -c);
    p.thighB = -38.0f * s;
    p.shinB = p.thighB - 20.0f - 40.0f * std::max(0.0f, c);
    // Each arm swings against the leg of its own side, and the forearm stays 70 degrees ahead of
    // the upper arm.
    p.armF = -40.0f * s + 5.0f;
    p.foreF = p.armF + 70.0f;
    p.armB = 40.0f * s + 5.0f;
    p.foreB = p.armB + 70.0f;
    p.scarfWind = 0.85f + 0.1f * s;
    return p;
}

// Fields the tweak leaves alone keep the HeroPose defaults. The tweak runs at once and is not
// stored, so lambdas here may capture locals by reference.
HeroPose Make(auto&& tweak) {
    HeroPose p;
    tweak(p);
    return p;
}

}  // namespace

AtlasSheet BuildHero() {
    AtlasBuilder atlas("hero");
    // The pivot is the bottom centre of the frame, matching the feet line that DrawHero draws to.
    // Poses with a single frame still carry index 0.
    auto add = [&](const std::string& pose, int index, const HeroPose& p) {
        atlas.Add("hero_" + pose + "_" + std::to_string(index), DrawHero(p), 0.5f, 0.0f);
    };
    for (int i = 0; i < 4; ++i)
        add("idle", i, Idle(i));
    for (int i = 0; i < 6; ++i)
        add("run", i, Run(i));

    add("jump_up", 0, Make([](HeroPose& p) {
            // Without grounding, hipY is used as given. The raised front leg then puts its ankle
            // at about 24 - 3.8 - 11 = 9.2 px above the frame bottom.
            p.grounded = false;
            p.hipY = 24.0f;
            p.torso = 6.0f;
            p.thighF = 70.0f, p.shinF = 0.0f, p.thighB = -10.0f, p.shinB = -40.0f;
            p.armF = 150.0f, p.foreF = 170.0f, p.armB = -35.0f, p.foreB = -20.0f;
            p.headTilt = 15.0f;
            p.scarfWind = 0.3f;
        }));
    add("fall", 0, Make([](HeroPose& p) {
            p.grounded = false;
            p.hipY = 22.0f;
            p.torso = -4.0f;
            p.thighF = 25.0f, p.shinF = -5.0f, p.thighB = -20.0f, p.shinB = -35.0f;
            p.armF = 110.0f, p.foreF = 140.0f, p.armB = -110.0f, p.foreB = -140.0f;
            p.headTilt = -10.0f;
            p.scarfWind = 0.1f;
        }));
    for (int i = 0; i < 2; ++i) {
        add("double_jump", i, Make([i](HeroPose& p) {
                p.grounded = false;
                p.hipY = 24.0f;
                p.torso = 30.0f;
                p.thighF = 100.0f, p.shinF = 10.0f, p.thighB = 85.0f, p.shinB = 0.0f;
                p.armF = 70.0f, p.foreF = 20.0f, p.armB = 60.0f, p.foreB = 10.0f;
                // Negative spin is clockwise, a forward tumble. The limbs are the same in both
                // frames, so the 140 degree turn is the whole motion.
                p.spin = i == 0 ? -60.0f : -200.0f;
                p.scarfWind = 1.0f;
            }));
    }
    // The wall is on the right: hand and front foot press against x = +16 px.
    add("wall_slide", 0, Make([](HeroPose& p) {
            p.grounded = false;
            p.hipX = 0.0f;
            p.hipY = 24.0f;
            p.torso = -8.0f;
            // The front toe reaches x = 9.0 + 1.0 + 4.0 = 14, and half its 4 px stroke brings the
            // edge to 16. Changing hipX or these two front-leg angles moves the foot off the wall.
            p.thighF = 55.0f, p.shinF = 5.0f, p.thighB = 10.0f, p.shinB = -25.0f;
            p.armF = 140.0f, p.foreF = 170.0f, p.armB = 40.0f, p.foreB = 80.0f;
            p.headTilt = -10.0f;
            p.scarfWind = 0.0f;
        }));
    for (int i = 0; i < 3; ++i) {
        add("dodge", i, Make([i](HeroPose& p) {
                const float lean[] = {45.0f, 70.0f, 40.0f};
                p.torso = lean[i];
                p.thighF = 80.0f, p.shinF = 20.0f;
                p.thighB = -50.0f - i * 5.0f, p.shinB = -70.0f;
                p.armF = 70.0f, p.foreF = 90.0f, p.armB = -70.0f, p.foreB = -60.0f;
                p.scarfWind = 1.0f;
                // Speed lines appear in the deepest lean only.
                p.streaks = i == 1;
            }));
    }
    for (int i = 0; i < 2; ++i) {
        add("stagger", i, Make([i](HeroPose& p) {
                // The second frame straightens up: the torso goes from 35 to 22 degrees and the
                // front thigh from 85 to 65. The hard-landing aliases show these same frames.
                p.torso = i == 0 ? 35.0f : 22.0f;
                p.thighF = 85.0f - i * 20.0f, p.shinF = -10.0f;
                p.thighB = 50.0f - i * 15.0f, p.shinB = -30.0f;
                p.armF = i == 0 ? 60.0f : 35.0f, p.foreF = 40.0f;
                p.armB = -45.0f, p.foreB = -20.0f;
                p.headTilt = -15.0f;
                p.scarfWind = 0.0f;
            }));
    }
    // Overhead cut: wind-up behind the head, the swing, the follow-through.
    const float cutArm[] = {170.0f, 95.0f, 40.0f};
    // Sword angles count from +x while arm angles count from straight down, so arm 95 and sword 10
    // both point nearly straight ahead. The blade goes from up and back, through level, to down in
    // front.
    const float cutSword[] = {120.0f, 10.0f, -55.0f};
    const float cutTorso[] = {-6.0f, 14.0f, 22.0f};
    for (int i = 0; i < 3; ++i) {
        add("attack1", i, Make([&, i](HeroPose& p) {
                p.torso = cutTorso[i];
                p.thighF = 30.0f, p.shinF = 10.0f, p.thighB = -25.0f, p.shinB = -20.0f;
                p.armF = cutArm[i], p.foreF = cutArm[i] + 10.0f;
                p.armB = -30.0f, p.foreB = -10.0f;
                p.sword = Sword::Hand;
                p.swordAngle = cutSword[i];
                p.scarfWind = 0.3f + i * 0.2f;
            }));
    }
    // Rising cut: low guard, lunge, upward finish.
    const float riseArm[] = {20.0f, 85.0f, 150.0f};
    // The blade starts low behind the hero at -150, passes level at 0 and ends almost upright at
    // 80.
    const float riseSword[] = {-150.0f, 0.0f, 80.0f};
    const float riseTorso[] = {10.0f, 26.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        add("attack2", i, Make([&, i](HeroPose& p) {
                p.torso = riseTorso[i];
                p.thighF = 45.0f, p.shinF = 5.0f, p.thighB = -35.0f, p.shinB = -35.0f;
                p.armF = riseArm[i], p.foreF = riseArm[i] + 5.0f;
                p.armB = -40.0f, p.foreB = -20.0f;
                p.sword = Sword::Hand;
                p.swordAngle = riseSword[i];
                p.scarfWind = 0.6f;
            }));
    }
    for (int i = 0; i < 2; ++i) {
        add("throw", i, Make([i](HeroPose& p) {
                p.torso = i == 0 ? -8.0f : 18.0f;
                p.thighF = 25.0f, p.shinF = 5.0f, p.thighB = -20.0f, p.shinB = -15.0f;
                p.armF = i == 0 ? -120.0f : 95.0f, p.foreF = i == 0 ? -165.0f : 90.0f;
                p.armB = i == 0 ? 60.0f : -40.0f, p.foreB = i == 0 ? 80.0f : -30.0f;
                // The dart is held during the wind-up only; the release frame shows an empty hand.
                p.dartInHand = i == 0;
                p.scarfWind = 0.4f;
            }));
    }
    add("hurt", 0, Make([](HeroPose& p) {
            p.torso = -22.0f;
            p.thighF = 20.0f, p.shinF = 0.0f, p.thighB = -15.0f, p.shinB = -20.0f;
            p.armF = 120.0f, p.foreF = 150.0f, p.armB = -120.0f, p.foreB = -150.0f;
            p.headTilt = 25.0f;
            p.hurt = true;
            p.scarfWind = 0.6f;
        }));
    add("dead", 0, Make([](HeroPose& p) {
            p.torso = 0.0f;
            p.thighF = 5.0f, p.shinF = 0.0f, p.thighB = -5.0f, p.shinB = 0.0f;
            p.armF = 170.0f, p.foreF = 175.0f, p.armB = 30.0f, p.foreB = 20.0f;
            // A quarter turn counter-clockwise lays the hero flat with the head toward -x.
            // Grounding then rests the figure on its lowest part, the head with radius 7, so the
            // chest settles at y = 8.
            p.spin = 90.0f;
            p.dead = true;
            p.scarfWind = 0.0f;
        }));
    add("sit_down", 0, Make([](HeroPose& p) {
            p.torso = -5.0f;
            // Near-level thighs with hanging shins leave the feet lowest, so grounding sets the
            // hip about 16 px up, against about 25 when standing.
            p.thighF = 88.0f, p.shinF = 20.0f, p.thighB = 80.0f, p.shinB = 5.0f;
            p.armF = 30.0f, p.foreF = 70.0f, p.armB = -35.0f, p.foreB = -10.0f;
            p.scarfWind = 0.0f;
        }));
    // Alias works on the packed sheet, so it has to follow Pack. It takes the new name first, then
    // the name of a frame added above.
    AtlasSheet sheet = atlas.Pack();
    // A hard landing looks like the stagger; animations may ask for it by either name.
    sheet.Alias("hero_land_hard_0", "hero_stagger_0");
    sheet.Alias("hero_land_hard_1", "hero_stagger_1");
    return sheet;
}

}  // namespace artgen
