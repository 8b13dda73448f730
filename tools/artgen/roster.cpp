// The enemy roster: one silhouette per kind, so a player tells a swordsman from an archer or a
// bomb on legs at a glance. Every kind has the same five poses (idle, walk, attack, hit, death).
#include <cmath>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;

// Local colours sit beside the shared palette. Where a Dark partner exists, it goes on shaded or
// secondary parts such as legs, hoods and fins, while the plain colour fills the main mass.
constexpr Rgba kArcherGreen{70, 140, 70, 255};
constexpr Rgba kArcherGreenDark{40, 96, 48, 255};
constexpr Rgba kBomberKhaki{150, 140, 80, 255};
constexpr Rgba kBomberKhakiDark{104, 96, 52, 255};
// story.cpp defines its own kRobe and kRobeDark with different values. The unnamed namespaces keep
// the two pairs apart, so a change here does not recolour the elder.
constexpr Rgba kRobe{90, 40, 150, 255};
constexpr Rgba kRobeDark{58, 24, 104, 255};
constexpr Rgba kImp{236, 92, 60, 255};
constexpr Rgba kBombBody{54, 54, 70, 255};
constexpr Rgba kBombShine{120, 120, 150, 255};
constexpr Rgba kFish{40, 150, 190, 255};
constexpr Rgba kFishDark{24, 96, 140, 255};
constexpr Rgba kWasp{250, 200, 40, 255};
constexpr Rgba kWaspStripe{40, 30, 20, 255};
constexpr Rgba kBruteSkin{120, 150, 90, 255};
constexpr Rgba kBruteSkinDark{80, 104, 60, 255};

/// One pose of any kind: a step phase, an attack phase (0 none, 1 wind-up, 2 strike), a hit
/// flash or the death pose.
struct Pose {
    // Pixels of vertical body shift. Kinds on legs and the summoner subtract it, so 1 lifts the
    // body, while Swimmer and Flyer add it, so 1 lowers them.
    float bob = 0.0f;
    // Signed stride. Legs moves the feet apart by it, Summoner widens the hem, Swimmer shifts the
    // tail tips, and Flyer reads only its sign.
    float step = 0.0f;
    int attack = 0;
    // Changes no geometry. The kind draws its normal pose and Finish lightens the result.
    bool hurt = false;
    // Replaces the living pose. The kinds that stand on the floor test it first and return early,
    // so bob, step and attack have no effect there.
    bool dead = false;
};

// Mixes 45% white into the pixels that are already drawn. The white takes the pixel's own alpha,
// so the mix cannot make a translucent part such as a wing more or less opaque.
void Flash(Canvas& c) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Rgba px = c.At(x, y);
            // Empty pixels are skipped so the flash stays inside the silhouette.
            if (px.a > 0) c.Set(x, y, Mix(px, pal::kWhite.WithAlpha(px.a), 0.45f));
        }
}

// Must be the last call on a canvas, because the outline has to wrap the complete shape. The flash
// follows the outline so that the dark rim lightens together with the body.
void Finish(Canvas& c, const Pose& p) {
    c.Outline(pal::kOutline);
    if (p.hurt) Flash(c);
}

/// Crossed-out eyes of a fallen body lying along the floor line.
void Fallen(Canvas& c, float cx, float floorY, float length, Rgba body, Rgba dark) {
    // The dark ellipse reaches lower than the body ellipse drawn over it, which leaves a shaded
    // underside along the floor.
    c.FillEllipse(cx, floorY - 5, length, 5.5f, dark);
    c.FillEllipse(cx, floorY - 6, length - 3, 4, body);
    // Both eyes sit in the left half, so the head lies to the left. For the walker they are
    // centred at x 16 and 22.
    for (float x : {cx - length * 0.5f, cx - length * 0.5f + 6}) {
        c.Line({x - 2, floorY - 9}, {x + 2, floorY - 5}, 1.2f, pal::kBlack);
        c.Line({x - 2, floorY - 5}, {x + 2, floorY - 9}, 1.2f, pal::kBlack);
    }
}

/// Two legs under a body centred at cx, ending on the floor line.
void Legs(Canvas& c, float cx, float hipY, float floorY, float spread, float step, Rgba front, Rgba back) {
    // Hips move by half the step and feet by all of it, which slants the legs. With spread 4 and
    // step 3 the hips are 5.5 px from cx and the feet 7; with step -3 they are 2.5 and 1.
    c.Line({cx - spread - step * 0.5f, hipY}, {cx - spread - step, floorY - 2}, 4, back);
    c.Line({cx + spread + step * 0.5f, hipY}, {cx + spread + step, floorY - 2}, 4, front);
    // Both feet are shifted 1 px towards +x, so the toes point the way the figure faces.
    c.FillEllipse(cx - spread - step + 1, floorY - 2, 3.5f, 2, back);
    c.FillEllipse(cx + spread + step + 1, floorY - 2, 3.5f, 2, front);
}

// The pupil is a 1 x 2 block on whole pixels, so fractional positions are truncated. It goes on
// after the iris, which would otherwise cover it.
void Eye(Canvas& c, float x, float y, Rgba colour) {
    c.FillCircle(x, y, 2.2f, colour);
    c.FillRect(static_cast<int>(x), static_cast<int>(y - 1), 1, 2, pal::kBlack);
}

// --- Kinds, all facing +x ------------------------------------------------------------------------

// A sword goblin: small, red, a blade held forward.
Canvas Walker(const Pose& p) {
    Canvas c(48, 48);
    if (p.dead) {
        Fallen(c, 24, 48, 16, pal::kEnemyBody, pal::kEnemyBodyDark);
        c.Line({30, 44}, {44, 45}, 2, pal::kSteel);
        Finish(c, p);
        return c;
    }
    // The strike lunges 3 px forward. Body, legs, head and blade are all placed from cx and cy, so
    // they move together. Subtracting bob raises the figure because y grows downwards.
    const float cx = 22 + (p.attack == 2 ? 3.0f : 0.0f), cy = 28 - p.bob;
    Legs(c, cx, cy + 7, 48, 4, p.step, pal::kEnemyBody, pal::kEnemyBodyDark);
    c.FillEllipse(cx, cy, 9, 10, pal::kEnemyBody);
    c.FillEllipse(cx + 2, cy - 12, 7, 6, pal::kEnemyBody);
    const Pt ear[] = {{cx - 3, cy - 15}, {cx - 12, cy - 20}, {cx - 4, cy - 10}};
    c.FillPolygon(ear, pal::kEnemyBodyDark);
    Eye(c, cx + 5, cy - 13, pal::kEnemyEye);
    // The blade: raised on the wind-up, thrust level on the strike.
    const Pt hand{cx + 8, cy + 1};
    // Only the far end of the blade changes between poses. On the wind-up, with cx 22 and cy 27
    // after the bob, it runs from the hand at (30, 28) up to (24, 5).
    const Pt tip =
        p.attack == 1 ? Pt{cx + 2, cy - 22} : (p.attack == 2 ? Pt{cx + 24, cy} : Pt{cx + 16, cy - 10});
    c.Line(hand, tip, 2.5f, pal::kSteel);
    // A short stroke across the hand, drawn after the blade so that it covers the blade's root.
    c.Line({hand.x - 2, hand.y + 2}, {hand.x + 2, hand.y - 2}, 2.5f, pal::kHilt);
    Finish(c, p);
    return c;
}

// An archer: a tall green hooded figure with a bow as tall as itself.
Canvas Archer(const Pose& p) {
    Canvas c(48, 48);
    if (p.dead) {
        Fallen(c, 22, 48, 16, kArcherGreen, kArcherGreenDark);
        c.FillArc(38, 42, 7, 8.5f, 0, 180, pal::kWood);
        Finish(c, p);
        return c;
    }
    const float cx = 20, cy = 26 - p.bob;
    // Both legs get the dark green, so they stay distinct from the lighter coat above them.
    Legs(c, cx, cy + 10, 48, 3, p.step, kArcherGreenDark, kArcherGreenDark);
    const Pt body[] = {{cx - 7, cy + 11}, {cx - 4, cy - 8}, {cx + 4, cy - 8}, {cx + 7, cy + 11}};
    c.FillPolygon(body, kArcherGreen);
    const Pt hood[] = {{cx - 6, cy - 6}, {cx - 1, cy - 21}, {cx + 7, cy - 7}};
    c.FillPolygon(hood, kArcherGreenDark);
    Eye(c, cx + 3, cy - 10, pal::kEnemyEye);
    // The bow in front; drawn back on the wind-up, loosed on the strike.
    const float draw = p.attack == 1 ? 6.0f : 0.0f;
    // The arc is centred on (cx + 10, cy) and spans 80 degrees to either side of +x. Its ends fall
    // about 2.5 px forward and 13 px up and down, which is where the string halves are tied. Move
    // the bow and the string together.
    c.FillArc(cx + 10, cy, 13, 14.5f, -80, 80, pal::kWood);
    // The two halves meet at the nock, at x 30 when relaxed and x 24 when drawn by 6.
    c.Line({cx + 12.5f, cy - 13}, {cx + 10 - draw, cy}, 1, pal::kWhite);
    c.Line({cx + 10 - draw, cy}, {cx + 12.5f, cy + 13}, 1, pal::kWhite);
    // The arrow is 18 px long and starts at the nock, so it follows the string: x 24 to 42 on the
    // wind-up, 30 to 48 on the strike.
    if (p.attack >= 1) c.Line({cx + 10 - draw, cy}, {cx + 28 - draw, cy}, 1.5f, pal::kWoodDark);
    Finish(c, p);
    return c;
}

// A grenadier: squat, khaki, round helmet, a lit bomb in the raised hand.
Canvas Bomber(const Pose& p) {
    Canvas c(48, 48);
    if (p.dead) {
        Fallen(c, 24, 48, 17, kBomberKhaki, kBomberKhakiDark);
        Finish(c, p);
        return c;
    }
    const float cx = 22, cy = 32 - p.bob;
    Legs(c, cx, cy + 6, 48, 6, p.step, kBomberKhakiDark, kBomberKhakiDark);
    c.FillEllipse(cx, cy, 12, 9, kBomberKhaki);
    c.FillEllipse(cx + 1, cy - 11, 7, 6, pal::kHeroSkin);
    // An inner radius of 0 turns the arc into a solid half disc, which makes the helmet.
    c.FillArc(cx + 1, cy - 12, 0, 9, 0, 180, kBomberKhakiDark);
    Eye(c, cx + 5, cy - 10, pal::kWhite);
    c.FillRect(static_cast<int>(cx - 10), static_cast<int>(cy - 2), 20, 3, pal::kWoodDark);
    // The bomb is carried in front, swung up behind the head on the wind-up and brought forward
    // and high on the strike.
    const Pt bomb =
        p.attack == 1 ? Pt{cx - 10, cy - 20} : (p.attack == 2 ? Pt{cx + 16, cy - 16} : Pt{cx + 13, cy});
    // The arm runs to the bomb's centre, and the bomb painted next covers its end. Fuse and flame
    // are offsets from the same point, so moving the bomb carries everything along.
    c.Line({cx + 6, cy - 2}, bomb, 3.5f, kBomberKhaki);
    c.FillCircle(bomb.x, bomb.y, 4, kBombBody);
    c.Line({bomb.x, bomb.y - 4}, {bomb.x + 2, bomb.y - 7}, 1, pal::kWoodDark);
    c.FillCircle(bomb.x + 2, bomb.y - 8, 1.5f, pal::kFire);
    Finish(c, p);
    return c;
}

// A summoner: a hooded purple robe to the floor and a staff with a glowing orb.
Canvas Summoner(const Pose& p) {
    Canvas c(48, 56);
    if (p.dead) {
        Fallen(c, 24, 56, 18, kRobe, kRobeDark);
        c.FillCircle(42, 50, 3, pal::kMagic);
        Finish(c, p);
        return c;
    }
    // There are no legs here, so the stride shows in the hem: a step of 3 gives a sway of 1.5 and
    // a hem 12.5 px to each side instead of 11. The hem stays at y 55 while bob moves only the
    // upper part.
    const float cx = 22, cy = 30 - p.bob, sway = p.step * 0.5f;
    const Pt robe[] = {{cx - 11 - sway, 55}, {cx - 5, cy - 10}, {cx + 5, cy - 10}, {cx + 11 + sway, 55}};
    c.FillPolygon(robe, kRobe);
    c.FillRect(static_cast<int>(cx - 11), 52, 22, 3, kRobeDark);
    const Pt hood[] = {{cx - 8, cy - 6}, {cx, cy - 24}, {cx + 8, cy - 6}};
    c.FillPolygon(hood, kRobeDark);
    Eye(c, cx + 3, cy - 11, pal::kMagic);
    // The wind-up lifts the staff by 10 px and the strike moves it 4 px forward. The orb is placed
    // from the staff's top, so it follows both.
    const float staffTop = p.attack == 1 ? cy - 30 : cy - 20;
    const float staffX = cx + 13 + (p.attack == 2 ? 4.0f : 0.0f);
    c.Line({staffX, 55}, {staffX, staffTop}, 2.5f, pal::kWoodDark);
    c.FillCircle(staffX, staffTop - 3, p.attack == 2 ? 6.0f : 4.0f, pal::kMagic);
    if (p.attack == 2)
        for (int i = 0; i < 6; ++i) {
            // 1.047 radians is about 60 degrees, so six rays go once round. They start at radius
            // 7, just outside the strike's orb of radius 6.
            const float a = static_cast<float>(i) * 1.047f;
            c.Line({staffX + 7 * std::cos(a), staffTop - 3 + 7 * std::sin(a)},
                   {staffX + 10 * std::cos(a), staffTop - 3 + 10 * std::sin(a)}, 1.2f, pal::kMagic);
        }
    Finish(c, p);
    return c;
}

// A minion: a small horned imp, half a summoner's height.
Canvas Minion(const Pose& p) {
    Canvas c(32, 32);
    if (p.dead) {
        Fallen(c, 16, 32, 10, kImp, Shade(kImp, 0.7f));
        Finish(c, p);
        return c;
    }
    const float cx = 15 + (p.attack == 2 ? 3.0f : 0.0f), cy = 20 - p.bob;
    // The stride is scaled to the small body: 3 becomes 1.8 px.
    Legs(c, cx, cy + 4, 32, 3, p.step * 0.6f, kImp, Shade(kImp, 0.7f));
    c.FillCircle(cx, cy, 7, kImp);
    const Pt horn1[] = {{cx - 4, cy - 5}, {cx - 6, cy - 12}, {cx - 1, cy - 6}};
    const Pt horn2[] = {{cx + 2, cy - 6}, {cx + 5, cy - 12}, {cx + 5, cy - 4}};
    c.FillPolygon(horn1, pal::kBone);
    c.FillPolygon(horn2, pal::kBone);
    Eye(c, cx + 3, cy - 1, pal::kEnemyEye);
    // Either attack phase extends the arm from 8 to 11 px, but only the wind-up raises it; the
    // strike brings it back to the low position.
    c.Line({cx + 5, cy + 2}, {cx + (p.attack ? 11.0f : 8.0f), cy + (p.attack == 1 ? -4.0f : 3.0f)}, 2, kImp);
    Finish(c, p);
    return c;
}

// An exploder: a walking bomb with a lit fuse; the strike is the swell before the blast.
Canvas Exploder(const Pose& p) {
    Canvas c(48, 48);
    if (p.dead) {
        // No body is left to lie down, so Fallen is not used. The remains are a flat patch from y
        // 40 to the floor at 48.
        c.FillEllipse(24, 44, 16, 4, kBombBody);
        Finish(c, p);
        return c;
    }
    // The radius grows from 12 to 14 and then 16. Cap, fuse and spark subtract the same swell, so
    // they stay on top: on the strike the body's top is at cy - 16 and the 4 px cap starts at cy -
    // 20.
    const float swell = p.attack == 1 ? 2.0f : (p.attack == 2 ? 4.0f : 0.0f);
    const float cx = 24, cy = 30 - p.bob;
    Legs(c, cx, cy + 8, 48, 5, p.step, kBombBody, kBombBody);
    c.FillCircle(cx, cy, 12 + swell, p.attack == 2 ? Mix(kBombBody, pal::kHazardRed, 0.6f) : kBombBody);
    c.FillCircle(cx - 5, cy - 5, 3, kBombShine);
    c.FillRect(static_cast<int>(cx - 3), static_cast<int>(cy - 16 - swell), 6, 4, pal::kStoneDark);
    c.Line({cx, cy - 16 - swell}, {cx + 5, cy - 22 - swell}, 1.5f, pal::kWoodDark);
    c.FillCircle(cx + 6, cy - 23 - swell, p.attack ? 3.0f : 2.0f, pal::kFireLight);
    Eye(c, cx + 5, cy, pal::kHazardRed);
    Finish(c, p);
    return c;
}

// A swimmer: a piranha, all jaw; centre pivot.
Canvas Swimmer(const Pose& p) {
    Canvas c(48, 32);
    // The body is centred on the middle of the canvas, matching the centre pivot set in
    // BuildRoster. The dead pose ignores bob.
    const float cy = 16 + (p.dead ? 0.0f : p.bob), tail = p.step;
    const Rgba body = p.dead ? Shade(kFish, 0.7f) : kFish;
    // The root of the tail stays at x 12 and only the two outer tips move, so the tail swings. A
    // step of 3 puts them at cy - 5 and cy + 11.
    const Pt tailFin[] = {{12, cy}, {3, cy - 8 + tail}, {3, cy + 8 + tail}};
    c.FillPolygon(tailFin, kFishDark);
    c.FillEllipse(25, cy, 14, 9, body);
    const Pt fin[] = {{20, cy - 8}, {27, cy - 14}, {30, cy - 8}};
    c.FillPolygon(fin, kFishDark);
    // Vertical radius of the mouth: wide open at 5 on the wind-up, snapped nearly shut at 1 on the
    // strike. The teeth use it too, so they stay on the upper lip.
    const float jaw = p.attack == 1 ? 5.0f : (p.attack == 2 ? 1.0f : 2.0f);
    c.FillEllipse(36, cy + 2, 6, jaw, pal::kBlack);
    for (int i = 0; i < 3; ++i)
        c.FillRect(33 + i * 3, static_cast<int>(cy + 2 - jaw), 2, 2, pal::kBone);
    if (p.dead) {
        // The crossed eye is drawn here because the dead fish keeps its swimming shape and does
        // not go through Fallen.
        c.Line({30, cy - 6}, {34, cy - 2}, 1.2f, pal::kBlack);
        c.Line({30, cy - 2}, {34, cy - 6}, 1.2f, pal::kBlack);
    } else {
        Eye(c, 32, cy - 4, pal::kEnemyEye);
    }
    Finish(c, p);
    return c;
}

// A flyer: a striped hornet with a long stinger; centre pivot.
Canvas Flyer(const Pose& p) {
    Canvas c(48, 40);
    // A dead hornet sinks 6 px below the centre and loses its wings.
    const float cy = 20 + (p.dead ? 6.0f : p.bob);
    // A negative step raises the wing tips by 3 px and any other step lowers them by 3. In the
    // walk cycle only the third frame, with step -3, has them up.
    const float wing = p.step >= 0 ? -1.0f : 1.0f;
    if (!p.dead)
        for (float wx : {20.0f, 27.0f}) {
            const Pt w[] = {{wx, cy - 4}, {wx - 6, cy - 14 - wing * 3}, {wx + 4, cy - 12 - wing * 3}};
            c.FillPolygon(w, pal::kWhite.WithAlpha(200));
        }
    c.FillEllipse(16, cy, 10, 6, kWasp);
    for (float sx : {11.0f, 17.0f})
        c.FillRect(static_cast<int>(sx), static_cast<int>(cy - 6), 3, 12, kWaspStripe);
    c.FillCircle(30, cy - 1, 6, kWasp);
    // Either attack phase turns the tip further down, from cy + 3 to cy + 6.
    const Pt sting[] = {
        {7, cy - 2}, {p.attack == 2 ? -4.0f : 1.0f, cy + (p.attack ? 6.0f : 3.0f)}, {8, cy + 3}};
    c.FillPolygon(sting, pal::kBlack);
    if (p.dead) {
        c.Line({30, cy - 4}, {34, cy}, 1.2f, pal::kBlack);
        c.Line({30, cy}, {34, cy - 4}, 1.2f, pal::kBlack);
    } else {
        Eye(c, 32, cy - 2, pal::kHazardRed);
    }
    Finish(c, p);
    return c;
}

// A brute: a broad ogre twice the walker's bulk, with a spiked club; 64 × 64.
Canvas Brute(const Pose& p) {
    Canvas c(64, 64);
    if (p.dead) {
        Fallen(c, 32, 64, 24, kBruteSkin, kBruteSkinDark);
        c.Line({48, 60}, {62, 56}, 5, pal::kWoodDark);
        Finish(c, p);
        return c;
    }
    const float cx = 30 + (p.attack == 2 ? 4.0f : 0.0f), cy = 36 - p.bob;
    Legs(c, cx, cy + 12, 64, 8, p.step, kBruteSkinDark, kBruteSkinDark);
    c.FillRoundRect(cx - 16, cy - 8, 32, 22, 8, kBruteSkin);
    c.FillRect(static_cast<int>(cx - 16), static_cast<int>(cy + 8), 32, 5, pal::kWoodDark);
    c.FillEllipse(cx + 4, cy - 14, 9, 8, kBruteSkin);
    const Pt horn[] = {{cx - 2, cy - 19}, {cx - 8, cy - 30}, {cx + 3, cy - 21}};
    c.FillPolygon(horn, pal::kBone);
    Eye(c, cx + 8, cy - 16, pal::kEnemyEye);
    c.FillRect(static_cast<int>(cx + 5), static_cast<int>(cy - 10), 7, 2, pal::kBone);
    const Pt hand{cx + 14, cy - 2};
    // The club swings from behind the head on the wind-up to a low point in front on the strike.
    // Shaft, head and spikes are all placed from this point.
    const Pt head =
        p.attack == 1 ? Pt{cx - 4, cy - 30} : (p.attack == 2 ? Pt{cx + 30, cy + 6} : Pt{cx + 22, cy - 18});
    c.Line(hand, head, 5, pal::kWoodDark);
    c.FillCircle(head.x, head.y, 6, pal::kWood);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns starting at 45 degrees put the four spikes on the diagonals. They reach 9
        // px from the centre, 3 px beyond the club's round head.
        const float a = static_cast<float>(i) * 1.571f + 0.785f;
        c.Line({head.x, head.y}, {head.x + 9 * std::cos(a), head.y + 9 * std::sin(a)}, 1.5f, pal::kSteel);
    }
    Finish(c, p);
    return c;
}

}  // namespace

// Draws ten frames for each of the nine kinds, two idle, four walk, two attack, one hit and one
// death, and packs the 90 into one atlas. Frame names follow the pattern roster_walker_walk_2.
AtlasSheet BuildRoster() {
    AtlasBuilder atlas("roster");
    struct Kind {
        const char* name;
        // The draw functions share one signature, so a new kind needs only its function and a row
        // in the table.
        Canvas (*draw)(const Pose&);
        // True for kinds pivoted at their centre; the others are pivoted at the bottom edge, where
        // their feet are.
        bool floats;
    };
    const Kind kinds[] = {
        {"walker", Walker, false},     {"archer", Archer, false}, {"bomber", Bomber, false},
        {"summoner", Summoner, false}, {"minion", Minion, false}, {"exploder", Exploder, false},
        {"swimmer", Swimmer, true},    {"flyer", Flyer, true},    {"brute", Brute, false}};
    // Paired with the bob on odd frames, this gives feet apart, body up, feet together, body up,
    // and then the loop repeats.
    const float stride[] = {3.0f, 0.0f, -3.0f, 0.0f};
    for (const Kind& k : kinds) {
        const float pivotY = k.floats ? 0.5f : 0.0f;
        // Captures k and pivotY by reference, so it must not outlive this pass of the loop.
        auto add = [&](const std::string& pose, int i, const Pose& p) {
            atlas.Add("roster_" + std::string(k.name) + "_" + pose + "_" + std::to_string(i), k.draw(p), 0.5f,
                      pivotY);
        };
        add("idle", 0, {});
        // Designated initialisers must follow the order in which Pose declares its fields, so
        // reordering the struct breaks these calls.
        add("idle", 1, {.bob = 1.0f});
        for (int i = 0; i < 4; ++i)
            add("walk", i, {.bob = i % 2 == 1 ? 1.0f : 0.0f, .step = stride[i]});
        add("attack", 0, {.bob = 1.0f, .attack = 1});
        add("attack", 1, {.attack = 2});
        add("hit", 0, {.hurt = true});
        add("death", 0, {.dead = true});
    }
    return atlas.Pack();
}

}  // namespace artgen
