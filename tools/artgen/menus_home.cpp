// The scenes around the levels: the main menu's night landscape and title banner, the studio
// emblem of the splash and logo scenes, the story's text box and the four pictures of the opening
// story (the quiet village, the shadow raid, the hero taking up the blade, the road out).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;

constexpr Rgba kSkyTop{14, 18, 48, 255};
constexpr Rgba kSkyLow{70, 56, 120, 255};
constexpr Rgba kDusk{236, 140, 92, 255};
constexpr Rgba kHillFar{44, 46, 92, 255};
constexpr Rgba kHillMid{30, 34, 70, 255};
constexpr Rgba kHillNear{18, 22, 46, 255};
constexpr Rgba kMoon{250, 244, 214, 255};
constexpr Rgba kWindow{255, 214, 110, 255};
constexpr Rgba kShadow{16, 8, 28, 255};
constexpr Rgba kBanner{150, 32, 44, 255};
constexpr Rgba kBannerDark{100, 18, 30, 255};

// A deterministic scatter: the same stars on every run.
float Hash(int i, int salt) {
    // The arithmetic is unsigned on purpose: these products overflow quickly, and unsigned values
    // wrap in a defined way where signed ones would not.
    unsigned v = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(salt) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    // Drops the low 8 bits, keeps the next 16 and divides by their largest value, so the result
    // lies between 0 and 1 with both ends possible.
    return static_cast<float>((v >> 8) & 0xffff) / 65535.0f;
}

// Uses four salts in a row, from salt to salt + 3, for x, y, radius and brightness. With one salt
// for x and y the stars would fall on a straight diagonal. maxY bounds the star centres and keeps
// them up in the sky.
void Stars(Canvas& c, int count, int maxY, int salt) {
    for (int i = 0; i < count; ++i) {
        const float x = Hash(i, salt) * static_cast<float>(c.Width());
        const float y = Hash(i, salt + 1) * static_cast<float>(maxY);
        const float r = 0.6f + Hash(i, salt + 2) * 1.4f;
        // Alpha runs from 120 to at most 120 + 135 = 255, so even the brightest star stays within
        // a byte.
        c.FillCircle(x, y, r, pal::kWhite.WithAlpha(120 + static_cast<int>(Hash(i, salt + 3) * 135)));
    }
}

// A rolling ridge: a polygon under a sum of two waves.
void Ridge(Canvas& c, float base, float amp, float wave, float phase, Rgba colour) {
    // The outline starts at the bottom left corner, follows the crest from left to right and ends
    // at the bottom right corner, so the ridge fills everything below its crest. Whatever is drawn
    // later has to cover the part that should not show.
    std::vector<Pt> pts;
    const int w = c.Width();
    pts.push_back({0, static_cast<float>(c.Height())});
    // The width should be a multiple of 8, as 1024 and 640 are, so that the last sample lands on
    // the right edge. Otherwise the crest would stop short and slope down to the corner.
    for (int x = 0; x <= w; x += 8) {
        const float fx = static_cast<float>(x);
        // The waves are subtracted because y grows downward. The second is shorter and 0.4 as
        // high, which breaks up the regular rhythm, and together they stay within 1.4 amp of base:
        // base 300 and amp 30 keep the crest between y 258 and 342.
        pts.push_back(
            {fx, base - amp * std::sin(fx / wave + phase) - amp * 0.4f * std::sin(fx / (wave * 0.37f))});
    }
    pts.push_back({static_cast<float>(w), static_cast<float>(c.Height())});
    c.FillPolygon(pts, colour);
}

// Three stacked triangles that widen downward. For h = 100 and ground 400 the tops are at y 300,
// 322 and 344, the half widths 18, 26 and 34, and each is 40 tall, so neighbours overlap by 18 px.
void PineTree(Canvas& c, float x, float ground, float h, Rgba colour) {
    for (int i = 0; i < 3; ++i) {
        const float top = ground - h + static_cast<float>(i) * h * 0.22f;
        const float half = h * (0.18f + 0.08f * static_cast<float>(i));
        const Pt tri[] = {{x, top}, {x + half, top + h * 0.4f}, {x - half, top + h * 0.4f}};
        c.FillPolygon(tri, colour);
    }
    // The trunk starts at 0.8 h below the treetop while the lowest triangle ends at 0.84 h, so
    // they overlap. The minimum of 2 px keeps the trunk visible on trees shorter than 25 px.
    c.FillRect(static_cast<int>(x - h * 0.04f), static_cast<int>(ground - h * 0.2f),
               std::max(2, static_cast<int>(h * 0.08f)), static_cast<int>(h * 0.2f), colour);
}

// A castle on its hill: towers with pointed roofs and lit windows.
void Castle(Canvas& c, float cx, float ground, float s, Rgba wall) {
    // All measures are for scale 1 and multiplied by s; cx is the middle of the castle and ground
    // the line its walls stand on.
    c.FillRect(static_cast<int>(cx - 60 * s), static_cast<int>(ground - 70 * s), static_cast<int>(120 * s),
               static_cast<int>(70 * s), wall);
    // These are the towers' left edges. Each tower is 40 wide, so the centres are at -50, 0 and 50
    // and the castle is symmetric about cx.
    for (const float dx : {-70.0f, -20.0f, 30.0f}) {
        const float tx = cx + dx * s;
        // Comparing floats exactly works here because dx is copied straight from the list above.
        // If the middle entry changes, this test has to change with it, or the tall middle tower
        // is lost.
        const float th = (dx == -20.0f ? 130.0f : 100.0f) * s;
        c.FillRect(static_cast<int>(tx), static_cast<int>(ground - th), static_cast<int>(40 * s),
                   static_cast<int>(th), wall);
        const Pt roof[] = {
            {tx - 6 * s, ground - th}, {tx + 20 * s, ground - th - 40 * s}, {tx + 46 * s, ground - th}};
        c.FillPolygon(roof, wall);
        c.FillRoundRect(tx + 14 * s, ground - th + 20 * s, 12 * s, 18 * s, 5 * s, kWindow);
    }
    // The gate comes after the towers because it lies within the middle one, which would otherwise
    // paint over it.
    c.FillRoundRect(cx - 14 * s, ground - 36 * s, 28 * s, 36 * s, 12 * s, kShadow);
}

// The hero as a dark cut-out: scarf flying, blade raised or at rest.
void HeroSilhouette(Canvas& c, float x, float ground, float s, bool raised, Rgba colour) {
    // Measures go up from ground, the line under the feet, and scale with s. The colour argument
    // covers the body only; scarf, blade and guard keep their own colours so they stand out from
    // the silhouette.
    c.FillEllipse(x, ground - 30 * s, 10 * s, 20 * s, colour);                  // body
    c.FillCircle(x, ground - 58 * s, 9 * s, colour);                            // head
    c.Line({x - 4 * s, ground - 14 * s}, {x - 10 * s, ground}, 6 * s, colour);  // legs
    c.Line({x + 4 * s, ground - 14 * s}, {x + 12 * s, ground}, 6 * s, colour);
    c.Line({x - 4 * s, ground - 52 * s}, {x - 30 * s, ground - 46 * s}, 5 * s, pal::kHeroScarf);  // scarf
    c.Line({x - 30 * s, ground - 46 * s}, {x - 40 * s, ground - 40 * s}, 4 * s, pal::kHeroScarf);
    // The raised blade ends 120 * s above ground. At scale 2 with ground 302, as on the blade
    // page, the tip reaches y 62, so the page needs that much room above the figure.
    if (raised) {
        c.Line({x + 6 * s, ground - 42 * s}, {x + 16 * s, ground - 70 * s}, 5 * s, colour);  // arm
        c.Line({x + 16 * s, ground - 70 * s}, {x + 30 * s, ground - 120 * s}, 4 * s, pal::kSteel);
        // The guard's middle is the hand at (16, -70) in unscaled measures, the point where arm
        // and blade meet.
        c.Line({x + 10 * s, ground - 72 * s}, {x + 22 * s, ground - 68 * s}, 4 * s, pal::kHilt);
    } else {
        c.Line({x + 6 * s, ground - 42 * s}, {x + 18 * s, ground - 24 * s}, 5 * s, colour);
        c.Line({x + 18 * s, ground - 24 * s}, {x + 54 * s, ground - 10 * s}, 4 * s, pal::kSteel);
    }
}

// Paints over the outer 6 px of the picture, so the pages call it last to trim shapes that run up
// to the edge.
void Frame(Canvas& c, Rgba rim) {
    const int w = c.Width(), h = c.Height();
    c.FillRect(0, 0, w, 6, rim);
    c.FillRect(0, h - 6, w, 6, rim);
    c.FillRect(0, 0, 6, h, rim);
    c.FillRect(w - 6, 0, 6, h, rim);
    c.FillRect(6, 6, w - 12, 2, pal::kOutline);
    c.FillRect(6, h - 8, w - 12, 2, pal::kOutline);
}

constexpr int kWide = 1024, kTall = 440;

// The main menu behind its buttons: stars, the moon, three ridges and the castle to the right.
Canvas HomeBackground() {
    Canvas c(kWide, kTall);
    c.VerticalGradient(0, kTall * 2 / 3, kSkyTop, kSkyLow);
    // The second gradient starts at row 293 with the colour the first one ends on, so no edge
    // shows where the two meet.
    c.VerticalGradient(kTall * 2 / 3, kTall, kSkyLow, kDusk);
    // The order from here on is far to near, each layer covering the one before. The moon follows
    // the stars so that none shine through it.
    Stars(c, 140, kTall / 2, 3);
    c.FillCircle(190, 90, 40, kMoon);
    c.FillCircle(178, 100, 6, Rgba{226, 218, 186, 255});
    Ridge(c, 300, 30, 90, 0.5f, kHillFar);
    Castle(c, 820, 292, 1.0f, kHillMid);
    Ridge(c, 350, 24, 60, 2.0f, kHillMid);
    // Each tree gets a 75 px slot and is pushed right by up to 30 px, so neighbours stand at least
    // 45 px apart. Heights vary from 60 to 100 px.
    for (int i = 0; i < 14; ++i)
        PineTree(c, 20.0f + static_cast<float>(i) * 75.0f + Hash(i, 9) * 30.0f, 400, 60 + Hash(i, 10) * 40,
                 kHillNear);
    // Drawn after the trees, so it hides their feet wherever its crest rises above y 400.
    Ridge(c, 410, 10, 50, 1.0f, kHillNear);
    return c;
}

// The ribbon the title sits on.
Canvas TitleBanner() {
    constexpr int w = 760, h = 150;
    Canvas c(w, h);
    // The tails reach in to x 90 but the ribbon starts at x 60, so 30 px of each tail is tucked
    // behind it. The last point, 30 px in from the outer edge, cuts the notch.
    const Pt left[] = {{0, 40}, {90, 40}, {90, 130}, {0, 130}, {30, 85}};
    const Pt right[] = {{w, 40}, {w - 90.0f, 40}, {w - 90.0f, 130}, {w, 130}, {w - 30.0f, 85}};
    c.FillPolygon(left, kBannerDark);
    c.FillPolygon(right, kBannerDark);
    c.FillRoundRect(60, 16, w - 120, 104, 10, pal::kOutline);
    c.FillRoundRect(64, 20, w - 128, 96, 8, kBanner);
    c.FillRect(64, 26, w - 128, 4, pal::kGold);
    c.FillRect(64, 106, w - 128, 4, pal::kGold);
    return c;
}

// The studio emblem: a blade crossed with a dart in a gold ring.
Canvas StudioEmblem() {
    constexpr int s = 320;
    constexpr float m = s * 0.5f;
    Canvas c(s, s);
    // The rings come from smaller discs painted over larger ones: radius 150 under 144 leaves a 6
    // px dark edge, and 144 under 130 a 14 px gold band.
    c.FillCircle(m, m, 150, pal::kOutline);
    c.FillCircle(m, m, 144, pal::kGold);
    c.FillCircle(m, m, 130, Rgba{24, 30, 64, 255});
    c.FillArc(m, m, 112, 118, 0, 360, pal::kGoldDark);
    c.Line({m - 80, m + 80}, {m + 70, m - 70}, 16, pal::kSteel);
    // Follows the same line as the blade at a quarter of its width, giving a bright ridge along
    // the middle. Both lines have to move together.
    c.Line({m - 80, m + 80}, {m + 70, m - 70}, 4, pal::kWhite);
    c.Line({m - 92, m + 52}, {m - 52, m + 92}, 14, pal::kHilt);
    // Drawn after the blade, so the dart passes in front where they cross at the centre. Its tip
    // and fin are painted later still to cover the ends of the shaft.
    c.Line({m + 80, m + 80}, {m - 50, m - 50}, 8, pal::kWoodLight);
    const Pt tip[] = {{m - 70, m - 70}, {m - 36, m - 56}, {m - 56, m - 36}};
    c.FillPolygon(tip, pal::kSteel);
    const Pt fin[] = {{m + 80, m + 80}, {m + 94, m + 58}, {m + 58, m + 94}};
    c.FillPolygon(fin, pal::kHeroTunic);
    return c;
}

// The story's text box: a dark pane with a gold rim.
Canvas TextBox() {
    constexpr int w = 1000, h = 170;
    Canvas c(w, h);
    // Nested boxes make the rim: 4 px of outline, then 6 px of gold before the pane starts at 10.
    // The radii shrink from 18 to 15 to 11 to keep the corners even.
    c.FillRoundRect(0, 0, w, h, 18, pal::kOutline);
    c.FillRoundRect(4, 4, w - 8, h - 8, 15, pal::kGoldDark);
    c.FillRoundRect(10, 10, w - 20, h - 20, 11, Rgba{14, 16, 34, 235});
    return c;
}

constexpr int kPageW = 640, kPageH = 360;

Canvas PageVillage() {
    Canvas c(kPageW, kPageH);
    // The sky runs to row 272 although the ground begins at 270; the small overlap leaves no bare
    // rows at the horizon.
    c.VerticalGradient(0, 272, Rgba{90, 120, 200, 255}, kDusk);
    c.FillCircle(500, 150, 46, Rgba{255, 210, 120, 255});
    Ridge(c, 250, 18, 70, 0.2f, Rgba{70, 110, 90, 255});
    c.FillRect(0, 270, kPageW, 90, pal::kGrassDark);
    // Houses stand at x 90, 220, 350 and 480, each 80 wide with a roof reaching 12 px past both
    // walls. PageRaid repeats these positions so that the reader sees the same village burning;
    // move the houses in both.
    for (int i = 0; i < 4; ++i) {
        const float x = 90.0f + static_cast<float>(i) * 130.0f;
        c.FillRect(static_cast<int>(x), 210, 80, 64, pal::kWood);
        const Pt roof[] = {{x - 12, 212}, {x + 40, 170}, {x + 92, 212}};
        c.FillPolygon(roof, pal::kEnemyBodyDark);
        c.FillRect(static_cast<int>(x) + 30, 240, 20, 34, pal::kWoodDark);
        c.FillRect(static_cast<int>(x) + 8, 224, 14, 12, kWindow);
    }
    for (int i = 0; i < 5; ++i)
        PineTree(c, 40.0f + static_cast<float>(i) * 140.0f, 300, 50, pal::kGrassDark);
    Frame(c, pal::kGold);
    return c;
}

Canvas PageRaid() {
    Canvas c(kPageW, kPageH);
    c.VerticalGradient(0, 272, Rgba{30, 10, 30, 255}, Rgba{170, 40, 30, 255});
    c.FillRect(0, 270, kPageW, 90, Rgba{40, 24, 26, 255});
    for (int i = 0; i < 4; ++i) {
        const float x = 90.0f + static_cast<float>(i) * 130.0f;
        c.FillRect(static_cast<int>(x), 210, 80, 64, Rgba{60, 36, 30, 255});
        const Pt roof[] = {{x - 12, 212}, {x + 40, 170}, {x + 92, 212}};
        c.FillPolygon(roof, Rgba{40, 20, 22, 255});
        // Three flames per roof. The index i * 3 + f gives each of the twelve a number from 0 to
        // 11 and so its own height, with centres between y 152 and 176. The middle flame takes the
        // lighter colour.
        for (int f = 0; f < 3; ++f)
            c.FillEllipse(x + 20.0f + static_cast<float>(f) * 20.0f, 176 - Hash(i * 3 + f, 5) * 24, 12, 26,
                          f == 1 ? pal::kFireLight : pal::kFire);
    }
    // The shadow riders on the ridge: dark bodies with yellow eyes.
    for (int i = 0; i < 6; ++i) {
        const float x = 60.0f + static_cast<float>(i) * 100.0f;
        // Hash raises or lowers each rider within y 120 to 160, so the row looks uneven yet comes
        // out the same on every run.
        const float y = 120.0f + Hash(i, 7) * 40.0f;
        c.FillEllipse(x, y, 26, 34, kShadow);
        c.FillCircle(x - 8, y - 10, 4, pal::kEnemyEye);
        c.FillCircle(x + 8, y - 10, 4, pal::kEnemyEye);
        const Pt horn[] = {{x - 20, y - 24}, {x - 30, y - 50}, {x - 8, y - 30}};
        c.FillPolygon(horn, kShadow);
        const Pt horn2[] = {{x + 20, y - 24}, {x + 30, y - 50}, {x + 8, y - 30}};
        c.FillPolygon(horn2, kShadow);
    }
    Frame(c, pal::kHazardRed);
    return c;
}

Canvas PageBlade() {
    Canvas c(kPageW, kPageH);
    c.VerticalGradient(0, kPageH, Rgba{20, 24, 60, 255}, Rgba{90, 70, 140, 255});
    Stars(c, 60, 200, 21);
    c.FillCircle(kPageW * 0.5f, 150, 110, pal::kMagic.WithAlpha(50));
    c.FillCircle(kPageW * 0.5f, 150, 70, pal::kMagic.WithAlpha(60));
    Ridge(c, 300, 12, 60, 1.2f, kHillNear);
    // Placed after the glow and the ridge so that the dark figure stands in front of both.
    HeroSilhouette(c, kPageW * 0.5f, 302, 2.0f, true, pal::kOutline);
    Frame(c, pal::kMagic);
    return c;
}

Canvas PageRoad() {
    Canvas c(kPageW, kPageH);
    c.VerticalGradient(0, 252, Rgba{250, 180, 110, 255}, Rgba{255, 230, 170, 255});
    Ridge(c, 230, 26, 80, 0.7f, Rgba{110, 90, 140, 255});
    c.FillRect(0, 250, kPageW, 110, pal::kGrass);
    // The road narrows from 140 px at the bottom edge to 20 px at the horizon, which makes it seem
    // to lead away.
    const Pt road[] = {{250, kPageH}, {390, kPageH}, {330, 250}, {310, 250}};
    c.FillPolygon(road, pal::kDirtLight);
    for (int i = 0; i < 6; ++i) {
        // The first three trees stand at x 40, 110 and 180, the others at 420, 500 and 580,
        // leaving the middle free for the road, which spans x 250 to 390 at its widest.
        const float x =
            i < 3 ? 40.0f + static_cast<float>(i) * 70.0f : 420.0f + static_cast<float>(i - 3) * 80.0f;
        PineTree(c, x, 300 + Hash(i, 4) * 30, 90 + Hash(i, 6) * 30, pal::kGrassDark);
    }
    HeroSilhouette(c, 330, 320, 1.2f, false, pal::kOutline);
    Frame(c, pal::kGrassLight);
    return c;
}

}  // namespace

// Collects the finished pictures under the names they are looked up by and packs them once the
// last is added. All are anchored at their middle.
AtlasSheet BuildMenusHome() {
    AtlasBuilder atlas("menus_home");
    atlas.Add("home_background", HomeBackground(), 0.5f, 0.5f);
    atlas.Add("home_title_banner", TitleBanner(), 0.5f, 0.5f);
    atlas.Add("home_studio_emblem", StudioEmblem(), 0.5f, 0.5f);
    atlas.Add("story_text_box", TextBox(), 0.5f, 0.5f);
    atlas.Add("story_page_village", PageVillage(), 0.5f, 0.5f);
    atlas.Add("story_page_raid", PageRaid(), 0.5f, 0.5f);
    atlas.Add("story_page_blade", PageBlade(), 0.5f, 0.5f);
    atlas.Add("story_page_road", PageRoad(), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
