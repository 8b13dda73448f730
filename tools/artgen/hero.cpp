/*
 * Turns a HeroPose into a finished hero frame. Solve converts the joint angles to joint positions
 * in a y-up space, and Painter spins those about the chest and flips them into canvas pixels.
 * DrawHero solves once, solves again at a corrected height if the pose is grounded, and then
 * paints from back to front, so the order of the paint calls decides what covers what. The outline
 * and the hurt tint work on the finished pixels and must come last.
 */
#include "artgen/hero.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;

// Bone lengths in pixels. A straight leg is 22 long from hip to ankle.
constexpr float kThigh = 11.0f;
constexpr float kShin = 11.0f;
constexpr float kTorso = 16.0f;
constexpr float kUpperArm = 8.0f;
constexpr float kForeArm = 8.0f;
constexpr float kHeadRadius = 7.0f;

float Rad(float deg) {
    return deg * std::numbers::pi_v<float> / 180.0f;
}

// Unit vector for a limb angle measured from straight down, positive toward +x.
Pt Down(float deg) {
    // Down(0) is (0, -1) and Down(90) is (1, 0), straight ahead.
    return {std::sin(Rad(deg)), -std::cos(Rad(deg))};
}
Pt Up(float deg) {
    // The same idea measured from straight up: Up(0) is (0, 1), and a positive angle leans toward
    // +x.
    return {std::sin(Rad(deg)), std::cos(Rad(deg))};
}
Pt Add(Pt a, Pt d, float len) {
    return {a.x + d.x * len, a.y + d.y * len};
}

// Joint positions in the figure's own y-up space.
struct Skeleton {
    Pt hip, neck, head;
    Pt kneeF, ankleF, toeF, kneeB, ankleB, toeB;
    Pt shoulder, elbowF, handF, elbowB, handB;
};

// Limb angles are absolute and do not add up along the limb: turning a thigh moves the knee but
// leaves the shin's direction alone. Both legs start at the one hip and both arms at the one
// shoulder.
Skeleton Solve(const HeroPose& p) {
    Skeleton s;
    s.hip = {p.hipX, p.hipY};
    s.neck = Add(s.hip, Up(p.torso), kTorso);
    // The head follows only 60% of the torso's lean, and looking up shifts it back. Torso 6 with
    // headTilt 15 gives 3.6 - 4.5 = -0.9 degrees.
    s.head = Add(s.neck, Up(p.torso * 0.6f - p.headTilt * 0.3f), kHeadRadius + 1.0f);
    s.shoulder = Add(s.hip, Up(p.torso), kTorso - 2.5f);
    auto leg = [&](float thigh, float shin, Pt& knee, Pt& ankle, Pt& toe) {
        knee = Add(s.hip, Down(thigh), kThigh);
        ankle = Add(knee, Down(shin), kShin);
        // The foot is 4 px long at a right angle to the shin, so shin 0 gives a level foot and a
        // positive shin lifts the toe.
        toe = {ankle.x + std::cos(Rad(shin)) * 4.0f, ankle.y + std::sin(Rad(shin)) * 4.0f};
    };
    leg(p.thighF, p.shinF, s.kneeF, s.ankleF, s.toeF);
    leg(p.thighB, p.shinB, s.kneeB, s.ankleB, s.toeB);
    s.elbowF = Add(s.shoulder, Down(p.armF), kUpperArm);
    s.handF = Add(s.elbowF, Down(p.foreF), kForeArm);
    s.elbowB = Add(s.shoulder, Down(p.armB), kUpperArm);
    s.handB = Add(s.elbowB, Down(p.foreB), kForeArm);
    return s;
}

// Keeps a reference to the canvas, so the canvas must outlive it. Rotation preserves lengths,
// which is why stroke widths and radii pass through unchanged.
class Painter final {
public:
    Painter(Canvas& c, Pt origin, Pt pivot, float spinDeg) : m_c(c), m_origin(origin), m_pivot(pivot) {
        m_cos = std::cos(Rad(spinDeg));
        m_sin = std::sin(Rad(spinDeg));
    }
    // Figure space (y up) to canvas pixels (y down), spun about the pivot.
    Pt Map(Pt p) const {
        const float dx = p.x - m_pivot.x;
        const float dy = p.y - m_pivot.y;
        const float rx = m_pivot.x + dx * m_cos - dy * m_sin;
        const float ry = m_pivot.y + dx * m_sin + dy * m_cos;
        // With origin (32, 64) and no spin, figure point (0, 23) lands on pixel (32, 41).
        return {m_origin.x + rx, m_origin.y - ry};
    }
    void Line(Pt a, Pt b, float w, Rgba c) { m_c.Line(Map(a), Map(b), w, c); }
    void Circle(Pt p, float r, Rgba c) {
        const Pt q = Map(p);
        m_c.FillCircle(q.x, q.y, r, c);
    }

private:
    Canvas& m_c;
    Pt m_origin;
    Pt m_pivot;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
};

void DrawSword(Painter& paint, Pt hand, float angleDeg) {
    const Pt dir{std::cos(Rad(angleDeg)), std::sin(Rad(angleDeg))};
    // The blade direction turned a quarter counter-clockwise, used to lay the guard across it.
    const Pt side{-dir.y, dir.x};
    const Pt guard = Add(hand, dir, 2.0f);
    const Pt tip = Add(hand, dir, 21.0f);
    paint.Line(Add(hand, dir, -3.0f), guard, 2.5f, pal::kHeroBoots);
    paint.Line(Add(guard, side, -3.5f), Add(guard, side, 3.5f), 2.5f, pal::kHilt);
    paint.Line(Add(guard, dir, 1.5f), tip, 3.5f, pal::kSteel);
    paint.Line(Add(guard, dir, 2.0f), Add(tip, dir, -2.0f), 1.0f, pal::kSteelDark);
}

void DrawDart(Painter& paint, Pt hand) {
    // Offsets from the hand are fixed, so the dart tilts up about 20 degrees whatever the arm
    // does; only the body's spin turns it.
    paint.Line({hand.x - 4.0f, hand.y - 1.0f}, {hand.x + 7.0f, hand.y + 3.0f}, 2.0f, pal::kSteel);
    paint.Line({hand.x - 5.0f, hand.y - 1.5f}, {hand.x - 3.0f, hand.y - 0.8f}, 3.5f, pal::kHeroTunicDark);
}

}  // namespace

Canvas DrawHero(const HeroPose& pose) {
    Skeleton s = Solve(pose);
    if (pose.grounded) {
        // Rest the lowest part (after the spin) one row above the frame bottom, which leaves room
        // for the outline and puts the sole on the pivot line.
        const Pt chest0 = Add(s.hip, Up(pose.torso), kTorso * 0.5f);
        const float cs = std::cos(Rad(pose.spin));
        const float sn = std::sin(Rad(pose.spin));
        // The y part of Painter::Map before the flip. It must use the same pivot and rotation, or
        // spun poses would float or sink.
        auto spunY = [&](Pt p) { return chest0.y + (p.x - chest0.x) * sn + (p.y - chest0.y) * cs; };
        // Each part has a radius close to half its drawn thickness. Hip, head and hands are listed
        // beside the feet because a spun body may rest on one of them.
        const std::pair<Pt, float> parts[] = {{s.ankleF, 2.3f}, {s.ankleB, 2.3f},      {s.toeF, 2.0f},
                                              {s.toeB, 2.0f},   {s.kneeF, 2.5f},       {s.kneeB, 2.5f},
                                              {s.hip, 5.0f},    {s.head, kHeadRadius}, {s.handF, 2.0f},
                                              {s.handB, 2.0f},  {s.neck, 5.0f}};
        float lowest = 1e9f;
        for (const auto& [p, r] : parts)
            lowest = std::min(lowest, spunY(p) - r);
        HeroPose shifted = pose;
        // Moving the hip moves the chest pivot equally, so one correction is exact. In the default
        // pose the back toe is lowest at about -1.25, so hipY goes from 23 to about 25.25 and the
        // sole ends at y = 1.
        shifted.hipY = pose.hipY + (1.0f - lowest);
        s = Solve(shifted);
    }
    Canvas c(kHeroFrame, kHeroFrame);
    const Pt chest = Add(s.hip, Up(pose.torso), kTorso * 0.5f);
    Painter paint(c, {kHeroFrame * 0.5f, static_cast<float>(kHeroFrame)}, chest, pose.spin);

    if (pose.streaks) {
        for (int i = 0; i < 3; ++i) {
            const float y = chest.y - 6.0f + i * 6.0f;
            paint.Line({chest.x - 30.0f + i * 3.0f, y}, {chest.x - 14.0f, y}, 2.0f,
                       pal::kMagic.WithAlpha(150));
        }
    }

    // Scarf tails stream back from the neck; wind lifts them from hanging to horizontal.
    const float wind = std::clamp(pose.scarfWind, 0.0f, 1.0f);
    // Wind 0 gives (-0.3, -0.95), nearly straight down, and wind 1 gives (-1, -0.05), nearly level
    // behind.
    const Pt scarfDir{-0.3f - 0.7f * wind, -0.95f + 0.9f * wind};
    const Pt knot = Add(s.neck, Up(pose.torso), -1.0f);
    paint.Line(knot, Add(knot, scarfDir, 11.0f), 3.0f, Shade(pal::kHeroScarf, 0.85f));
    paint.Line(knot, Add(Add(knot, scarfDir, 8.0f), {0.0f, 1.0f}, 2.5f), 3.0f, pal::kHeroScarf);

    if (pose.sword == HeroPose::Sword::Back) {
        // Slung across the back: mostly hidden by the torso, the hilt showing behind the head.
        const Pt top = Add(s.neck, Up(pose.torso - 50.0f), 5.0f);
        const Pt bottom = Add(s.hip, Up(pose.torso - 110.0f), 6.0f);
        paint.Line(top, bottom, 3.5f, pal::kHeroBoots);
        paint.Line(top, Add(top, Up(pose.torso - 30.0f), 3.0f), 2.5f, pal::kHilt);
    }
    // Far limbs first, in darker shades, so the near side always reads on top.
    paint.Line(s.shoulder, s.elbowB, 4.0f, pal::kHeroTunicDark);
    paint.Line(s.elbowB, s.handB, 3.5f, pal::kHeroSkinDark);
    paint.Line(s.hip, s.kneeB, 5.0f, pal::kHeroPantsDark);
    paint.Line(s.kneeB, s.ankleB, 4.5f, pal::kHeroPantsDark);
    paint.Line(s.ankleB, s.toeB, 4.0f, Shade(pal::kHeroBoots, 0.8f));

    paint.Line(s.hip, s.neck, 10.0f, pal::kHeroTunic);
    paint.Line(s.hip, Add(s.hip, Up(pose.torso), 2.0f), 10.5f, pal::kHeroPants);
    paint.Line(Add(s.hip, Up(pose.torso), 3.5f), Add(s.hip, Up(pose.torso), 4.5f), 10.5f, pal::kHeroBoots);
    // Start and end coincide, so this marks a spot one stroke wide: the buckle.
    paint.Line(Add(s.hip, Up(pose.torso), 4.0f), Add(s.hip, Up(pose.torso), 4.0f), 2.5f, pal::kHilt);
    // Near limbs get a stroke of outline colour so they read against the body they cross.
    paint.Line(s.kneeF, s.ankleF, 6.5f, pal::kOutline);
    // The dark shin stroke is 6.5 wide under 4.5 of colour, leaving a 1 px rim each side. The
    // thigh is painted after it and covers the rim at the knee.
    paint.Line(s.hip, s.kneeF, 5.0f, pal::kHeroPants);
    paint.Line(s.kneeF, s.ankleF, 4.5f, pal::kHeroPants);
    paint.Line(s.ankleF, s.toeF, 4.0f, pal::kHeroBoots);

    // Head: hair behind, face shifted forward, a headband in the hero's colour.
    const Pt face = {s.head.x + 1.2f, s.head.y - 0.6f};
    // The face moves forward 1.2 and is 1.2 smaller in radius, so it reaches as far forward as the
    // hair, which shows mainly at the back.
    paint.Circle(s.head, kHeadRadius, pal::kHeroHair);
    paint.Circle(face, kHeadRadius - 1.2f, pal::kHeroSkin);
    paint.Line({s.head.x - 6.5f, s.head.y + 2.5f}, {s.head.x + 6.0f, s.head.y + 2.5f}, 2.0f, pal::kHeroTunic);
    paint.Line({s.head.x - 3.0f, s.head.y + 4.5f}, {s.head.x + 4.0f, s.head.y + 5.5f}, 3.0f, pal::kHeroHair);
    const Pt eye = {face.x + 2.5f, face.y + 0.5f};
    // Dead takes precedence over hurt for the eyes, but the tint below looks at hurt alone.
    if (pose.dead) {
        paint.Line({eye.x - 1.2f, eye.y - 1.2f}, {eye.x + 1.2f, eye.y + 1.2f}, 1.0f, pal::kBlack);
        paint.Line({eye.x - 1.2f, eye.y + 1.2f}, {eye.x + 1.2f, eye.y - 1.2f}, 1.0f, pal::kBlack);
    } else if (pose.hurt) {
        paint.Line({eye.x - 1.5f, eye.y + 0.8f}, {eye.x + 1.0f, eye.y}, 1.2f, pal::kBlack);
    } else {
        paint.Line({eye.x, eye.y - 1.0f}, {eye.x, eye.y + 1.0f}, 1.6f, pal::kBlack);
    }

    // The near arm follows the head, so a raised arm passes in front of the face. All its dark
    // strokes come before the colours; otherwise the forearm's rim would cut across the sleeve at
    // the elbow.
    paint.Line(s.shoulder, s.elbowF, 6.0f, pal::kOutline);
    paint.Line(s.elbowF, s.handF, 5.5f, pal::kOutline);
    paint.Circle(s.handF, 3.0f, pal::kOutline);
    paint.Line(s.shoulder, s.elbowF, 4.0f, pal::kHeroTunic);
    paint.Line(s.elbowF, s.handF, 3.5f, pal::kHeroSkin);
    paint.Circle(s.handF, 2.0f, pal::kHeroSkin);
    if (pose.sword == HeroPose::Sword::Hand) DrawSword(paint, s.handF, pose.swordAngle);
    if (pose.dartInHand) DrawDart(paint, s.handF);

    c.Outline(pal::kOutline);
    if (pose.hurt) {
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                const Rgba p = c.At(x, y);
                // The tint colour borrows the pixel's own alpha, so mixing shifts the colour but
                // not the coverage, and empty pixels stay empty.
                if (p.a > 0) c.Set(x, y, Mix(p, {255, 110, 110, p.a}, 0.35f));
            }
    }
    return c;
}

}  // namespace artgen
