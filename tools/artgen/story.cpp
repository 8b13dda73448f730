// The story atlas: conversation portraits and speech bubbles, the elder who talks, the sign and its
// pictures, the tutorial picture, the dark-room cover and the warning notice.
#include <algorithm>
#include <cstdint>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr int kPortrait = 160;
constexpr Rgba kRobe{120, 84, 170, 255};
constexpr Rgba kRobeDark{84, 56, 126, 255};
constexpr Rgba kBeard{236, 236, 228, 255};
constexpr Rgba kPaper{250, 244, 226, 255};
constexpr Rgba kInk{40, 36, 52, 255};

// A round frame behind a portrait, in the speaker's colour.
Canvas PortraitFrame(Rgba tint) {
    Canvas c(kPortrait, kPortrait);
    c.FillCircle(80, 80, 76, pal::kOutline);
    c.FillCircle(80, 80, 72, tint);
    c.FillCircle(80, 80, 64, Rgba{30, 34, 56, 255});
    return c;
}

// The hero's own idle frame at twice its size, head and shoulders in the frame.
Canvas HeroPortrait(const AtlasSheet& hero) {
    Canvas c = PortraitFrame(pal::kHeroTunic);
    const Canvas idle = hero.Crop("hero_idle_0");
    Canvas face(kPortrait, kPortrait);
    face.Blit(idle, -16, 24, 3);
    // Keep only what falls inside the inner circle.
    for (int y = 0; y < kPortrait; ++y)
        for (int x = 0; x < kPortrait; ++x) {
            const int dx = x - 80, dy = y - 80;
            if (dx * dx + dy * dy <= 63 * 63) c.Blend(x, y, face.At(x, y));
        }
    return c;
}

// The old man of the first level: hood, white beard, kind eyes.
void ElderFace(Canvas& c, float cx, float cy, float s) {
    c.FillEllipse(cx, cy + 40 * s, 46 * s, 34 * s, kRobe);     // shoulders
    c.FillEllipse(cx, cy - 4 * s, 30 * s, 34 * s, kRobeDark);  // hood
    c.FillEllipse(cx, cy, 22 * s, 24 * s, pal::kHeroSkin);     // face
    c.FillEllipse(cx, cy + 20 * s, 18 * s, 16 * s, kBeard);    // beard
    c.FillRect(static_cast<int>(cx - 14 * s), static_cast<int>(cy - 6 * s), static_cast<int>(10 * s),
               static_cast<int>(3 * s), kBeard);  // brows
    c.FillRect(static_cast<int>(cx + 4 * s), static_cast<int>(cy - 6 * s), static_cast<int>(10 * s),
               static_cast<int>(3 * s), kBeard);
    c.FillCircle(cx - 9 * s, cy + 1 * s, 2.5f * s, kInk);  // eyes
    c.FillCircle(cx + 9 * s, cy + 1 * s, 2.5f * s, kInk);
    c.FillEllipse(cx, cy + 8 * s, 5 * s, 4 * s, pal::kHeroSkinDark);  // nose
}

Canvas ElderPortrait() {
    Canvas c = PortraitFrame(kRobe);
    Canvas face(kPortrait, kPortrait);
    ElderFace(face, 80, 74, 1.6f);
    for (int y = 0; y < kPortrait; ++y)
        for (int x = 0; x < kPortrait; ++x) {
            const int dx = x - 80, dy = y - 80;
            if (dx * dx + dy * dy <= 63 * 63) c.Blend(x, y, face.At(x, y));
        }
    return c;
}

// The elder standing in the level, leaning on a staff (48 x 64, feet at the bottom).
Canvas ElderStanding() {
    Canvas c(48, 64);
    c.Line({38, 12}, {38, 62}, 3, pal::kWoodDark);  // staff
    const Pt robe[] = {{12, 62}, {36, 62}, {32, 30}, {16, 30}};
    c.FillPolygon(robe, kRobe);
    c.FillRect(14, 34, 20, 3, kRobeDark);  // belt
    ElderFace(c, 24, 22, 0.42f);
    c.FillCircle(38, 28, 3, pal::kHeroSkin);  // hand on the staff
    c.Outline(pal::kOutline);
    return c;
}

// The "someone wants to talk" marker over a speaker.
Canvas TalkMarker() {
    Canvas c(24, 24);
    c.FillRoundRect(1, 1, 22, 18, 6, kPaper);
    const Pt tail[] = {{6, 18}, {12, 18}, {6, 23}};
    c.FillPolygon(tail, kPaper);
    c.FillRect(11, 4, 3, 8, pal::kHazardRed);
    c.FillRect(11, 14, 3, 3, pal::kHazardRed);
    c.Outline(pal::kOutline);
    return c;
}

// A speech bubble for the conversation panel, its tail toward the speaker's side.
Canvas Bubble(bool tailLeft) {
    constexpr int w = 720, h = 170;
    Canvas c(w, h);
    c.FillRoundRect(2, 2, w - 4, h - 24, 24, pal::kOutline);
    c.FillRoundRect(6, 6, w - 12, h - 32, 20, kPaper);
    const float tx = tailLeft ? 60.0f : w - 60.0f;
    const float dir = tailLeft ? -1.0f : 1.0f;
    const Pt outer[] = {{tx - 22, h - 26.0f}, {tx + 22, h - 26.0f}, {tx + dir * 34, h - 2.0f}};
    c.FillPolygon(outer, pal::kOutline);
    const Pt inner[] = {{tx - 16, h - 30.0f}, {tx + 16, h - 30.0f}, {tx + dir * 28, h - 8.0f}};
    c.FillPolygon(inner, kPaper);
    return c;
}

// The wooden sign post that stands in the level (32 x 48, bottom centre).
Canvas SignPost() {
    Canvas c(32, 48);
    c.FillRect(14, 20, 5, 28, pal::kWoodDark);
    c.FillRoundRect(2, 4, 28, 18, 3, pal::kWood);
    c.FillRect(5, 9, 22, 2, pal::kWoodDark);
    c.FillRect(5, 14, 16, 2, pal::kWoodDark);
    c.Outline(pal::kOutline);
    return c;
}

// The dodge lesson shown over the sign: the hero dashes through an enemy (96 x 64).
Canvas SignDodge() {
    Canvas c(96, 64);
    c.FillRoundRect(1, 1, 94, 62, 8, pal::kOutline);
    c.FillRoundRect(3, 3, 90, 58, 7, kPaper);
    c.FillEllipse(62, 40, 12, 14, pal::kEnemyBody);  // enemy
    c.FillCircle(58, 36, 2, pal::kEnemyEye);
    c.FillEllipse(30, 40, 7, 10, pal::kHeroTunic.WithAlpha(90));  // after-images
    c.FillEllipse(42, 40, 7, 10, pal::kHeroTunic.WithAlpha(150));
    c.FillEllipse(76, 40, 7, 10, pal::kHeroTunic);  // the hero, past it
    c.FillCircle(76, 27, 5, pal::kHeroSkin);
    for (int i = 0; i < 3; ++i)
        c.Line({12.0f, 34.0f + 6 * i}, {24.0f, 34.0f + 6 * i}, 2, pal::kSteelDark);  // speed lines
    const Pt arrow[] = {{40, 10}, {56, 10}, {56, 6}, {64, 13}, {56, 20}, {56, 16}, {40, 16}};
    c.FillPolygon(arrow, pal::kHeroTunicDark);
    return c;
}

// What to press, under the sign: the dodge button for touch (40 x 40).
Canvas SignTouch() {
    Canvas c(40, 40);
    c.FillCircle(20, 20, 18, pal::kOutline);
    c.FillCircle(20, 20, 16, pal::kMagic.WithAlpha(220));
    const Pt dash[] = {{10, 16}, {24, 16}, {24, 11}, {32, 20}, {24, 29}, {24, 24}, {10, 24}};
    c.FillPolygon(dash, pal::kWhite);
    return c;
}

// ... and for the keyboard: a key cap with an arrow under a bar (Shift) (40 x 40).
Canvas SignKey() {
    Canvas c(40, 40);
    c.FillRoundRect(2, 4, 36, 32, 6, pal::kOutline);
    c.FillRoundRect(4, 6, 32, 26, 5, pal::kSteel);
    const Pt up[] = {{20, 10}, {29, 20}, {24, 20}, {24, 27}, {16, 27}, {16, 20}, {11, 20}};
    c.FillPolygon(up, kInk);
    return c;
}

// The picture of the dodge tutorial panel (480 x 270).
Canvas TutorialDodge() {
    constexpr int w = 480, h = 270;
    Canvas c(w, h);
    c.FillRoundRect(0, 0, w, h, 18, pal::kOutline);
    c.FillRoundRect(4, 4, w - 8, h - 8, 15, Rgba{36, 44, 78, 255});
    c.FillRect(4, 200, w - 8, 66, pal::kDirt);
    c.FillRect(4, 196, w - 8, 8, pal::kGrass);
    c.FillEllipse(300, 160, 36, 40, pal::kEnemyBody);
    c.FillCircle(290, 148, 6, pal::kEnemyEye);
    for (int i = 0; i < 4; ++i)
        c.FillEllipse(120.0f + 44 * i, 168, 16, 26,
                      pal::kHeroTunic.WithAlpha(static_cast<std::uint8_t>(60 + 45 * i)));
    c.FillEllipse(390, 168, 16, 26, pal::kHeroTunic);
    c.FillCircle(390, 134, 12, pal::kHeroSkin);
    c.FillCircle(240, 60, 34, pal::kOutline);
    c.FillCircle(240, 60, 30, pal::kMagic);
    const Pt dash[] = {{222, 52}, {246, 52}, {246, 42}, {262, 60}, {246, 78}, {246, 68}, {222, 68}};
    c.FillPolygon(dash, pal::kWhite);
    return c;
}

// The close button of the tutorial panel (96 x 48).
Canvas ButtonOk() {
    Canvas c(96, 48);
    c.FillRoundRect(0, 0, 96, 48, 14, pal::kOutline);
    c.FillRoundRect(3, 3, 90, 42, 12, pal::kGrass);
    c.Line({30, 24}, {42, 34}, 6, pal::kWhite);
    c.Line({42, 34}, {66, 14}, 6, pal::kWhite);
    return c;
}

// The skip button of the conversation panel (96 x 48): two right arrows.
Canvas ButtonSkip() {
    Canvas c(96, 48);
    c.FillRoundRect(0, 0, 96, 48, 14, pal::kOutline);
    c.FillRoundRect(3, 3, 90, 42, 12, Rgba{70, 80, 120, 255});
    for (int i = 0; i < 2; ++i) {
        const float x = 30.0f + 20 * i;
        const Pt head[] = {{x, 12}, {x + 16, 24}, {x, 36}};
        c.FillPolygon(head, pal::kWhite);
    }
    return c;
}

// The dark-room cover: nearly black, its edge softened so the room's outline is not a hard box
// (256 x 160 = 8 x 5 units).
Canvas DarkRoomCover() {
    constexpr int w = 256, h = 160, edge = 10;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const float f = d >= edge ? 1.0f : static_cast<float>(d + 1) / (edge + 1);
            c.Set(x, y, Rgba{6, 6, 14, static_cast<std::uint8_t>(250 * f)});
        }
    return c;
}

// The warning notice during a scripted look (240 x 64): a hazard stripe with a "!" sign.
Canvas Warning() {
    constexpr int w = 240, h = 64;
    Canvas c(w, h);
    c.FillRoundRect(0, 0, w, h, 10, pal::kOutline);
    c.FillRoundRect(3, 3, w - 6, h - 6, 8, pal::kGold);
    for (int x = -40; x < w; x += 28) {
        const Pt stripe[] = {{x + 0.0f, h - 4.0f}, {x + 14.0f, h - 4.0f}, {x + 40.0f, 4}, {x + 26.0f, 4}};
        c.FillPolygon(stripe, pal::kOutline.WithAlpha(200));
    }
    c.FillCircle(w / 2.0f, h / 2.0f, 24, pal::kHazardRed);
    c.FillRect(w / 2 - 3, 14, 6, 22, pal::kWhite);
    c.FillRect(w / 2 - 3, 41, 6, 6, pal::kWhite);
    return c;
}

}  // namespace

AtlasSheet BuildStory() {
    const AtlasSheet hero = BuildHero();
    AtlasBuilder b("story");
    b.Add("portrait_hero", HeroPortrait(hero), 0.5f, 0.5f);
    b.Add("portrait_elder", ElderPortrait(), 0.5f, 0.5f);
    b.Add("story_elder", ElderStanding(), 0.5f, 0.0f);
    b.Add("story_talk_marker", TalkMarker(), 0.5f, 0.5f);
    b.Add("ui_speech_bubble_left", Bubble(true), 0.5f, 0.5f);
    b.Add("ui_speech_bubble_right", Bubble(false), 0.5f, 0.5f);
    b.Add("sign_post", SignPost(), 0.5f, 0.0f);
    b.Add("sign_dodge", SignDodge(), 0.5f, 0.0f);
    b.Add("sign_touch_dodge", SignTouch(), 0.5f, 0.5f);
    b.Add("sign_key_dodge", SignKey(), 0.5f, 0.5f);
    b.Add("tutorial_dodge", TutorialDodge(), 0.5f, 0.5f);
    b.Add("ui_button_ok", ButtonOk(), 0.5f, 0.5f);
    b.Add("ui_button_skip", ButtonSkip(), 0.5f, 0.5f);
    b.Add("dark_room_cover", DarkRoomCover(), 0.5f, 0.5f);
    b.Add("ui_warning", Warning(), 0.5f, 0.5f);
    return b.Pack();
}

}  // namespace artgen
