// The in-level menus: panel frames, wide and round buttons with their icons, the scroll, star and
// boss marks of the results, the continue timer, the loading bar, and the finish flag of a level.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;

constexpr Rgba kParchment{236, 226, 196, 255};
constexpr Rgba kParchmentDark{196, 176, 132, 255};
constexpr Rgba kNight{34, 44, 80, 240};
constexpr Rgba kNightLight{58, 74, 124, 240};
constexpr Rgba kGreen{70, 180, 70, 255};
constexpr Rgba kGreenDark{40, 120, 44, 255};
constexpr Rgba kRed{206, 56, 56, 255};
constexpr Rgba kRedDark{140, 30, 36, 255};
constexpr Rgba kBlue{52, 120, 210, 255};
constexpr Rgba kBlueDark{30, 74, 150, 255};
const Rgba kIcon = pal::kWhite;

// A dialog frame: a light rim, a dark body and a lighter header band the title sits on.
Canvas PanelFrame(int w, int h) {
    Canvas c(w, h);
    c.FillRoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), 26, pal::kOutline);
    c.FillRoundRect(4, 4, static_cast<float>(w - 8), static_cast<float>(h - 8), 23, kParchment);
    c.FillRoundRect(14, 14, static_cast<float>(w - 28), static_cast<float>(h - 28), 16, kNight);
    c.FillRoundRect(14, 14, static_cast<float>(w - 28), 76, 16, kNightLight);
    // The header above is rounded at all four corners and ends at y 90. This plain strip over y 76
    // to 90 squares off the lower two, so the header meets the divider line flat.
    c.FillRect(14, 76, w - 28, 14, kNightLight);
    c.FillRect(14, 90, w - 28, 3, kParchmentDark);
    for (const float x : {26.0f, static_cast<float>(w) - 26.0f})
        for (const float y : {26.0f, static_cast<float>(h) - 26.0f})
            c.FillCircle(x, y, 5, pal::kGold);
    return c;
}

// A wide button: a dark rim, a coloured body with a light top half and a shade at the bottom.
Canvas WideButton(Rgba body, Rgba dark) {
    constexpr int w = 260, h = 76;
    Canvas c(w, h);
    c.FillRoundRect(0, 0, w, h, 20, pal::kOutline);
    c.FillRoundRect(3, 3, w - 6, h - 6, 17, dark);
    // The body is 8 px shorter than the dark shape under it: dark covers y 3 to 73, the body y 3
    // to 65, and the uncovered strip reads as the button's thickness.
    c.FillRoundRect(3, 3, w - 6, h - 14, 17, body);
    c.FillRoundRect(14, 8, w - 28, 16, 8, pal::kWhite.WithAlpha(60));
    return c;
}

// Side of the square canvas shared by the round icons. Their details are placed from kMid, but the
// radii and offsets are fixed pixels, so a larger kRound would centre the same small picture
// instead of scaling it.
constexpr int kRound = 96;
constexpr float kMid = kRound * 0.5f;

// Face that the round icons draw on, so it has to be called first. The dark disc sits 2 px low and
// the body 1 px high: at the bottom they end at y 92 and 87, which leaves a 5 px shaded lip, while
// at the top the body hides the dark disc.
Canvas RoundButton(Rgba body, Rgba dark) {
    Canvas c(kRound, kRound);
    c.FillCircle(kMid, kMid, 46, pal::kOutline);
    c.FillCircle(kMid, kMid + 2, 42, dark);
    c.FillCircle(kMid, kMid - 1, 40, body);
    c.FillArc(kMid, kMid, 30, 37, 40, 140, pal::kWhite.WithAlpha(70));
    return c;
}

// The bars cover x 31 to 43 and 53 to 65, a 10 px gap centred on 48.
Canvas PauseIcon() {
    Canvas c = RoundButton(kBlue, kBlueDark);
    c.FillRoundRect(kMid - 17, kMid - 20, 12, 40, 3, kIcon);
    c.FillRoundRect(kMid + 5, kMid - 20, 12, 40, 3, kIcon);
    return c;
}

// A triangle pointing right. Its back edge lies 0.6 r left of cx and its tip a full r to the
// right, so cx is not the middle of its box; callers shift cx to balance the picture.
void Triangle(Canvas& c, float cx, float cy, float r) {
    const Pt tri[] = {{cx - r * 0.6f, cy - r}, {cx + r, cy}, {cx - r * 0.6f, cy + r}};
    c.FillPolygon(tri, kIcon);
}

Canvas PlayIcon() {
    Canvas c = RoundButton(kGreen, kGreenDark);
    Triangle(c, kMid + 3, kMid, 22);
    return c;
}

// With cx 42 and r 18 the triangle's tip lands on x 60, exactly where the bar starts, so the two
// shapes touch.
Canvas NextIcon() {
    Canvas c = RoundButton(kGreen, kGreenDark);
    Triangle(c, kMid - 6, kMid, 18);
    c.FillRoundRect(kMid + 12, kMid - 18, 8, 36, 2, kIcon);
    return c;
}

// The band is 8 px thick and sweeps 300 degrees, leaving a 60 degree opening that makes it read as
// a turning arrow once the head is added.
Canvas RestartIcon() {
    Canvas c = RoundButton(pal::kGold, pal::kGoldDark);
    c.FillArc(kMid, kMid, 14, 22, 60, 360, kIcon);
    const Pt head[] = {{kMid + 8, kMid - 30}, {kMid + 24, kMid - 14}, {kMid + 4, kMid - 10}};
    c.FillPolygon(head, kIcon);
    return c;
}

// The walls start at y 44, 2 px above the roof's base at y 46, so no seam shows between them.
// Walls and door both end at y 70.
Canvas HomeIcon() {
    Canvas c = RoundButton(kBlue, kBlueDark);
    const Pt roof[] = {{kMid, kMid - 26}, {kMid + 26, kMid - 2}, {kMid - 26, kMid - 2}};
    c.FillPolygon(roof, kIcon);
    c.FillRect(static_cast<int>(kMid - 17), static_cast<int>(kMid - 4), 34, 26, kIcon);
    c.FillRect(static_cast<int>(kMid - 5), static_cast<int>(kMid + 6), 10, 16, kBlueDark);
    return c;
}

Canvas CloseIcon() {
    Canvas c = RoundButton(kRed, kRedDark);
    c.Line({kMid - 16, kMid - 16}, {kMid + 16, kMid + 16}, 9, kIcon);
    c.Line({kMid - 16, kMid + 16}, {kMid + 16, kMid - 16}, 9, kIcon);
    return c;
}

// Strikes out an icon with one diagonal stroke from top left to bottom right. It has to come after
// the icon's own shapes, which would otherwise paint over it.
void Cross(Canvas& c) {
    c.Line({kMid - 28, kMid - 28}, {kMid + 28, kMid + 28}, 7, kRed);
}

// The off state differs in two ways, a grey face and the red stroke in place of the sound waves.
// The speaker's box ends at x 38 and the cone begins at x 36, so they join without a gap.
Canvas SoundIcon(bool on) {
    Canvas c = RoundButton(on ? kBlue : pal::kStoneDark, on ? kBlueDark : pal::kOutline);
    c.FillRect(static_cast<int>(kMid - 22), static_cast<int>(kMid - 9), 12, 18, kIcon);
    const Pt cone[] = {
        {kMid - 12, kMid - 9}, {kMid + 2, kMid - 22}, {kMid + 2, kMid + 22}, {kMid - 12, kMid + 9}};
    c.FillPolygon(cone, kIcon);
    if (on) {
        c.FillArc(kMid + 2, kMid, 10, 14, -45, 45, kIcon);
        c.FillArc(kMid + 2, kMid, 18, 22, -45, 45, kIcon);
    } else {
        Cross(c);
    }
    return c;
}

// Two notes joined by a beam. Each stem ends at the height of its note head's centre and overlaps
// the head by 2 px, and the beam runs from the left edge of the first stem (x 43) to the right
// edge of the second (x 74). Moving one note means moving its head, stem and beam corners
// together.
Canvas MusicIcon(bool on) {
    Canvas c = RoundButton(on ? kBlue : pal::kStoneDark, on ? kBlueDark : pal::kOutline);
    c.FillEllipse(kMid - 12, kMid + 16, 9, 7, kIcon);
    c.FillEllipse(kMid + 14, kMid + 10, 9, 7, kIcon);
    c.FillRect(static_cast<int>(kMid - 5), static_cast<int>(kMid - 22), 5, 38, kIcon);
    c.FillRect(static_cast<int>(kMid + 21), static_cast<int>(kMid - 28), 5, 38, kIcon);
    const Pt beam[] = {
        {kMid - 5, kMid - 22}, {kMid + 26, kMid - 28}, {kMid + 26, kMid - 18}, {kMid - 5, kMid - 12}};
    c.FillPolygon(beam, kIcon);
    if (!on) Cross(c);
    return c;
}

// A rolled scroll, found (warm parchment and a red seal) or still missing (a grey shape).
Canvas Scroll(int size, bool found) {
    Canvas c(size, size);
    // The picture is laid out on a 48 px grid and multiplied by s, so size 96 gives s = 2 and
    // doubles every measure.
    const float s = static_cast<float>(size) / 48.0f;
    const Rgba paper = found ? kParchment : Rgba{90, 96, 118, 255};
    const Rgba rolls = found ? pal::kWood : Rgba{70, 74, 92, 255};
    c.FillRoundRect(10 * s, 8 * s, 28 * s, 32 * s, 3 * s, paper);
    c.FillRoundRect(6 * s, 5 * s, 36 * s, 8 * s, 4 * s, rolls);
    c.FillRoundRect(6 * s, 35 * s, 36 * s, 8 * s, 4 * s, rolls);
    // Three lines of writing at grid heights 17, 23 and 29. Their thickness is 2 * s, held to at
    // least 1 px because the cast to int would drop it to zero for sizes under 24.
    for (int k = 0; k < 3; ++k)
        c.FillRect(static_cast<int>(15 * s), static_cast<int>((17 + 6 * k) * s), static_cast<int>(18 * s),
                   static_cast<int>(std::max(1.0f, 2 * s)), found ? pal::kDirtDark : Rgba{70, 74, 92, 255});
    if (found) c.FillCircle(30 * s, 34 * s, 5 * s, kRed);
    c.Outline(pal::kOutline);
    return c;
}

// Ten points 36 degrees apart, alternating between radius 29 for the tips and 12.5 for the
// notches. StarShape in menus_map.cpp draws the same figure at a size the caller picks.
Canvas Star() {
    Canvas c(64, 64);
    Pt pts[10];
    for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? 29.0f : 12.5f;
        // Starting at minus a quarter turn puts point 0 straight up, since y grows downward: k = 0
        // gives (32, 4), and k = 5 gives the bottom notch at (32, 45.5).
        const float a =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 5;
        pts[k] = {32 + r * std::cos(a), 33 + r * std::sin(a)};
    }
    c.FillPolygon(pts, pal::kGold);
    c.FillCircle(28, 26, 4, pal::kGoldLight);
    c.Outline(pal::kOutline);
    return c;
}

Canvas QuestionMark() {
    Canvas c(64, 64);
    c.FillCircle(32, 32, 28, Rgba{60, 70, 104, 255});
    c.FillArc(32, 24, 7, 14, -90, 200, kIcon);
    // The stem covers x 29 to 36, so the dot below is centred on 32.5 to line up with it.
    c.FillRect(29, 30, 7, 12, kIcon);
    c.FillCircle(32.5f, 50, 4.5f, kIcon);
    c.Outline(pal::kOutline);
    return c;
}

// A horned skull in a round frame: a boss beaten on a boss-fight level.
Canvas BossMark() {
    Canvas c(112, 112);
    c.FillCircle(56, 56, 54, pal::kOutline);
    c.FillCircle(56, 56, 50, kRedDark);
    // Left and right horn mirror each other about x 56, so matching x values add up to 112. The
    // tips lie about 58 px from the centre and stick out past the frame's radius of 54.
    const Pt hornL[] = {{30, 46}, {16, 14}, {42, 36}};
    const Pt hornR[] = {{82, 46}, {96, 14}, {70, 36}};
    c.FillPolygon(hornL, pal::kBone);
    c.FillPolygon(hornR, pal::kBone);
    // Painted after the horns so the skull covers their roots.
    c.FillCircle(56, 54, 28, pal::kBone);
    c.FillRoundRect(40, 66, 32, 22, 6, pal::kBone);
    c.FillCircle(45, 52, 8, pal::kOutline);
    c.FillCircle(67, 52, 8, pal::kOutline);
    c.FillCircle(45, 52, 3, pal::kEnemyEye);
    c.FillCircle(67, 52, 3, pal::kEnemyEye);
    for (int k = 0; k < 4; ++k)
        c.FillRect(43 + k * 7, 78, 3, 10, pal::kOutline);
    return c;
}

// Shares its canvas size, centre and 66 to 86 band with TimerBack. With the same middle pivot on
// both, the gold ring falls exactly on the track when they are drawn at one position, so change
// these numbers in both functions.
Canvas TimerRing() {
    Canvas c(180, 180);
    c.FillArc(90, 90, 66, 86, 0, 360, pal::kGold);
    c.FillArc(90, 90, 70, 82, 0, 360, pal::kGoldLight.WithAlpha(120));
    return c;
}

Canvas TimerBack() {
    Canvas c(180, 180);
    c.FillCircle(90, 90, 88, pal::kOutline);
    c.FillCircle(90, 90, 84, Rgba{20, 26, 50, 255});
    c.FillArc(90, 90, 66, 86, 0, 360, Rgba{60, 70, 104, 255});
    return c;
}

Canvas BarBack() {
    Canvas c(400, 28);
    c.FillRoundRect(0, 0, 400, 28, 10, pal::kOutline);
    c.FillRoundRect(3, 3, 394, 22, 8, Rgba{20, 26, 50, 255});
    return c;
}

// It is 8 px smaller than BarBack in width and height, which leaves a 4 px border all round when
// it is centred inside.
Canvas BarFill() {
    Canvas c(392, 20);
    c.FillRoundRect(0, 0, 392, 20, 7, kGreen);
    c.FillRoundRect(4, 3, 384, 6, 3, pal::kWhite.WithAlpha(90));
    return c;
}

// The finish flag: a pole with a pennant, two units wide and three high. Lowered it waves in
// three poses; once reached it flies gold at the top of the pole.
Canvas Flag(int pose, bool reached) {
    Canvas c(64, 96);
    c.FillRoundRect(10, 84, 20, 10, 3, pal::kStoneDark);
    c.FillRect(17, 10, 6, 76, pal::kSteelDark);
    c.FillRect(18, 10, 2, 76, pal::kSteel);
    c.FillCircle(20, 9, 5, pal::kGold);
    // Height of the cloth's upper edge. A smaller y is higher, so reaching the flag lifts the
    // cloth by 32 px.
    const float top = reached ? 14.0f : 46.0f;
    // Poses 0, 1 and 2 give about 0, 3.5 and -3.5 px: level, dipped and lifted. Only the middle of
    // the cloth moves; the pole side and the tip stay fixed from pose to pose.
    const float wave = std::sin(static_cast<float>(pose) * 2.1f) * 4.0f;
    const Pt cloth[] = {
        {23, top}, {44, top - 2 + wave}, {60, top + 4}, {44, top + 14 + wave * 0.5f}, {23, top + 24}};
    c.FillPolygon(cloth, reached ? pal::kGold : kRed);
    // The shaded lower part shares its last three points with the cloth, so both follow the same
    // bottom edge. Change those points in both arrays or the shade will stick out.
    const Pt fold[] = {{23, top + 12},
                       {44, top + 10 + wave * 0.5f},
                       {60, top + 4},
                       {44, top + 14 + wave * 0.5f},
                       {23, top + 24}};
    c.FillPolygon(fold, reached ? pal::kGoldDark : kRedDark);
    if (reached) c.FillCircle(36, top + 10, 4, pal::kWhite);
    c.Outline(pal::kOutline);
    return c;
}

}  // namespace

// Draws each menu sprite and hands it to one atlas under the name it is looked up by. The two
// numbers after a canvas are its pivot as fractions of width and height, so 0.5, 0.5 anchors a
// sprite at its middle.
AtlasSheet BuildMenus() {
    AtlasBuilder atlas("menus");
    atlas.Add("menu_panel", PanelFrame(640, 440), 0.5f, 0.5f);
    atlas.Add("menu_panel_wide", PanelFrame(820, 300), 0.5f, 0.5f);
    atlas.Add("menu_button_green", WideButton(kGreen, kGreenDark), 0.5f, 0.5f);
    atlas.Add("menu_button_red", WideButton(kRed, kRedDark), 0.5f, 0.5f);
    atlas.Add("menu_button_blue", WideButton(kBlue, kBlueDark), 0.5f, 0.5f);
    atlas.Add("menu_icon_pause", PauseIcon(), 0.5f, 0.5f);
    atlas.Add("menu_icon_play", PlayIcon(), 0.5f, 0.5f);
    atlas.Add("menu_icon_next", NextIcon(), 0.5f, 0.5f);
    atlas.Add("menu_icon_restart", RestartIcon(), 0.5f, 0.5f);
    atlas.Add("menu_icon_home", HomeIcon(), 0.5f, 0.5f);
    atlas.Add("menu_icon_close", CloseIcon(), 0.5f, 0.5f);
    atlas.Add("menu_icon_sound_on", SoundIcon(true), 0.5f, 0.5f);
    atlas.Add("menu_icon_sound_off", SoundIcon(false), 0.5f, 0.5f);
    atlas.Add("menu_icon_music_on", MusicIcon(true), 0.5f, 0.5f);
    atlas.Add("menu_icon_music_off", MusicIcon(false), 0.5f, 0.5f);
    atlas.Add("menu_scroll", Scroll(48, true), 0.5f, 0.5f);
    atlas.Add("menu_scroll_missing", Scroll(48, false), 0.5f, 0.5f);
    atlas.Add("menu_scroll_big", Scroll(96, true), 0.5f, 0.5f);
    atlas.Add("menu_star", Star(), 0.5f, 0.5f);
    atlas.Add("menu_questionmark", QuestionMark(), 0.5f, 0.5f);
    atlas.Add("menu_boss", BossMark(), 0.5f, 0.5f);
    atlas.Add("menu_timer_ring", TimerRing(), 0.5f, 0.5f);
    atlas.Add("menu_timer_back", TimerBack(), 0.5f, 0.5f);
    // Both bar pieces are anchored at the left edge, so a fill stretched in width grows to the
    // right while its left end stays put.
    atlas.Add("menu_bar_back", BarBack(), 0.0f, 0.5f);
    atlas.Add("menu_bar_fill", BarFill(), 0.0f, 0.5f);
    // World sprites, three units high, centred on the finish zone with the pole on the pivot.
    for (int pose = 0; pose < 3; ++pose)
        atlas.Add("finish_flag_" + std::to_string(pose), Flag(pose, false), 0.3125f, 0.5f);
    // The raised flag has only poses 0 and 1. The pivot 0.3125 of 64 px is x 20, the middle of the
    // pole drawn at x 17 to 23, so moving the pole in Flag calls for a new pivot here and in the
    // loop above.
    for (int pose = 0; pose < 2; ++pose)
        atlas.Add("finish_flag_up_" + std::to_string(pose), Flag(pose, true), 0.3125f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
