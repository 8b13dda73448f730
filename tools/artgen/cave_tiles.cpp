#include <algorithm>
#include <cstdint>
#include <string>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
constexpr int kTile = 32;

// Cool rock instead of earth, a pale worn rim instead of grass: the same roles (solid ground has a
// bright walkable edge, planks are wood, decoration is pale and unoutlined) in a darker place.
constexpr Rgba kRock{74, 70, 96, 255};
constexpr Rgba kRockDark{52, 48, 70, 255};
constexpr Rgba kRockLight{100, 96, 126, 255};
constexpr Rgba kRim{168, 164, 190, 255};
constexpr Rgba kRimDark{122, 118, 146, 255};
constexpr Rgba kMoss{86, 150, 132, 255};
constexpr Rgba kCrystal{120, 230, 240, 255};
constexpr Rgba kTimber{176, 120, 70, 255};
constexpr Rgba kTimberDark{118, 76, 42, 255};
constexpr Rgba kTimberLight{206, 156, 100, 255};
constexpr Rgba kIron{96, 102, 118, 255};

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x45d9f3bU;
    x ^= x >> 16;
    x *= 0x45d9f3bU;
    x ^= x >> 16;
    return x;
}

// Rock with cracks and flecks; the same seed draws the same stone on every run.
Canvas Rock(std::uint32_t seed) {
    Canvas c(kTile, kTile);
    c.FillRect(0, 0, kTile, kTile, kRock);
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t h = Hash(seed * 131U + static_cast<std::uint32_t>(i));
        const float x = 4.0f + static_cast<float>(h % 24U);
        const float y = 4.0f + static_cast<float>((h >> 8) % 24U);
        const float dx = static_cast<float>((h >> 16) % 9U) - 4.0f;
        c.Line({x, y}, {x + dx, y + 5.0f}, 1.0f, kRockDark);
    }
    for (int i = 0; i < 7; ++i) {
        const std::uint32_t h = Hash(seed * 977U + 31U + static_cast<std::uint32_t>(i));
        const int x = 1 + static_cast<int>(h % 29U);
        const int y = 1 + static_cast<int>((h >> 8) % 29U);
        c.FillRect(x, y, 2, 2, (h >> 20) % 3U == 0 ? kRockLight : kRockDark);
    }
    return c;
}

// The walkable rim along the surface line from (0, yLeft) to (32, yRight), drawn onto `c`.
void RimAlong(Canvas& c, float yLeft, float yRight, std::uint32_t seed) {
    const float band = 6.0f;
    const Pt rim[] = {{0, yLeft}, {32, yRight}, {32, yRight + band}, {0, yLeft + band}};
    c.FillPolygon(rim, kRimDark);
    const Pt upper[] = {{0, yLeft}, {32, yRight}, {32, yRight + band - 2.5f}, {0, yLeft + band - 2.5f}};
    c.FillPolygon(upper, kRim);
    // Moss in a few hollows and now and then a crystal chip, so long floors do not look stamped.
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t h = Hash(seed * 53U + static_cast<std::uint32_t>(i));
        const int x = 2 + static_cast<int>(h % 26U);
        const float y = yLeft + (yRight - yLeft) * (x + 2.0f) / 32.0f + band - 1.0f;
        c.FillRect(x, static_cast<int>(y), 4, 2, kMoss);
    }
    if (Hash(seed) % 3U == 0) {
        const int x = 6 + static_cast<int>(Hash(seed + 7U) % 20U);
        const float y = yLeft + (yRight - yLeft) * x / 32.0f + band + 2.0f;
        const Pt chip[] = {{x - 2.0f, y + 3}, {x + 0.0f, y - 2}, {x + 2.0f, y + 3}};
        c.FillPolygon(chip, kCrystal);
    }
    c.Line({-1, yLeft - 0.6f}, {33, yRight - 0.6f}, 1.2f, pal::kOutline);
}

// A solid tile with a rim: a full square, or a slope whose top runs from yLeft to yRight.
Canvas Surface(float yLeft, float yRight, std::uint32_t seed) {
    const Canvas rock = Rock(seed);
    Canvas mask(kTile, kTile);
    const Pt solid[] = {{0, yLeft}, {32, yRight}, {32, 32}, {0, 32}};
    mask.FillPolygon(solid, pal::kWhite);
    Canvas rim(kTile, kTile);
    RimAlong(rim, yLeft, yRight, seed);
    Canvas c(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            if (mask.At(x, y).a > 0) c.Set(x, y, rock.At(x, y));
            if (mask.At(x, y).a > 0 || rim.At(x, y) == pal::kOutline) c.Blend(x, y, rim.At(x, y));
        }
    return c;
}

void Edge(Canvas& c, bool left, bool bottom) {
    const int x = left ? 0 : kTile - 3;
    c.FillRect(x, 0, 3, kTile, kRockDark);
    c.FillRect(left ? 0 : kTile - 1, 0, 1, kTile, pal::kOutline);
    if (bottom) c.FillRect(0, kTile - 1, kTile, 1, pal::kOutline);
}

Canvas Bottom(std::uint32_t seed) {
    Canvas c = Rock(seed);
    c.FillRect(0, kTile - 5, kTile, 4, kRockDark);
    for (int x : {5, 19}) {
        const Pt drip[] = {
            {static_cast<float>(x), kTile - 5.0f}, {x + 5.0f, kTile - 5.0f}, {x + 2.5f, kTile - 1.0f}};
        c.FillPolygon(drip, kRockDark);
    }
    c.FillRect(0, kTile - 1, kTile, 1, pal::kOutline);
    return c;
}

// A timber board on iron straps; like the ground set's plank its walkable top is the upper 8 px.
Canvas Plank(int end) {
    Canvas c(kTile, kTile);
    for (int x : {6, 22}) {
        c.FillRect(x, 8, 3, 10, kIron);
        c.FillRect(x, 17, 3, 1, pal::kOutline);
    }
    c.FillRect(0, 0, kTile, 8, pal::kOutline);
    c.FillRect(0, 1, kTile, 6, kTimber);
    c.FillRect(0, 1, kTile, 2, kTimberLight);
    c.FillRect(0, 6, kTile, 1, kTimberDark);
    c.FillRect(10, 1, 1, 6, kTimberDark);
    c.FillRect(7, 3, 2, 2, kIron);
    c.FillRect(23, 3, 2, 2, kIron);
    if (end < 0) {
        c.FillRect(0, 0, 2, 8, pal::kOutline);
        c.FillRect(2, 1, 2, 6, kTimberDark);
    } else if (end > 0) {
        c.FillRect(kTile - 2, 0, 2, 8, pal::kOutline);
        c.FillRect(kTile - 4, 1, 2, 6, kTimberDark);
    }
    return c;
}

// Big dressed blocks, offset every row, darker than the rock so walls read as built.
Canvas Wall() {
    Canvas c(kTile, kTile);
    c.FillRect(0, 0, kTile, kTile, pal::kOutline);
    for (int row = 0; row < 2; ++row) {
        const int offset = row == 0 ? 0 : 10;
        for (int x = -offset; x < kTile; x += 20) {
            c.FillRect(x + 1, row * 16 + 1, 18, 14, kRockDark);
            c.FillRect(x + 1, row * 16 + 1, 18, 2, kRock);
            c.FillRect(x + 15, row * 16 + 11, 3, 3, Shade(kRockDark, 0.8f));
        }
    }
    return c;
}

Canvas Ceiling() {
    Canvas c(kTile, kTile);
    c.FillRect(0, 0, kTile, 22, Shade(kRockDark, 0.85f));
    c.FillRect(0, 18, kTile, 4, kRock);
    c.FillRect(0, 22, kTile, 1, pal::kOutline);
    const float tips[][3] = {{2, 9, 31}, {12, 7, 27}, {21, 10, 30}};
    for (const auto& t : tips) {
        const Pt stalactite[] = {{t[0], 22}, {t[0] + t[1], 22}, {t[0] + t[1] / 2.0f, t[2]}};
        c.FillPolygon(stalactite, kRockDark);
        c.Line({t[0] + 1.5f, 23}, {t[0] + t[1] / 2.0f, t[2] - 3.0f}, 1.0f, kRockLight);
    }
    return c;
}

// Pale glowing caps: the cave's bush.
Canvas Mushrooms() {
    Canvas c(kTile, kTile);
    const Rgba stem = Rgba{200, 210, 220, 200};
    const Rgba cap = Mix(kCrystal, Rgba{180, 160, 240, 255}, 0.5f).WithAlpha(200);
    const float spots[][3] = {{9, 22, 6}, {20, 18, 8}, {27, 25, 4}};
    for (const auto& s : spots) {
        c.FillRect(static_cast<int>(s[0]) - 1, static_cast<int>(s[1]), 3, 32 - static_cast<int>(s[1]), stem);
        c.FillEllipse(s[0], s[1], s[2], s[2] * 0.55f, cap);
        c.FillCircle(s[0] - s[2] * 0.3f, s[1] - 1.0f, 1.3f, Rgba{240, 255, 255, 220});
    }
    return c;
}

// A cluster of crystals: the cave's tuft.
Canvas Crystals() {
    Canvas c(kTile, kTile);
    const Rgba glow = kCrystal.WithAlpha(200);
    const Rgba deep = Mix(kCrystal, kRockDark, 0.45f).WithAlpha(210);
    const float shards[][3] = {{8, 4, 16}, {15, 5, 9}, {22, 4, 14}};
    for (const auto& s : shards) {
        const Pt left[] = {{s[0] - s[1], 32}, {s[0], s[2]}, {s[0], 32}};
        const Pt right[] = {{s[0], 32}, {s[0], s[2]}, {s[0] + s[1], 32}};
        c.FillPolygon(left, glow);
        c.FillPolygon(right, deep);
    }
    return c;
}

// Roots hanging from above: the cave's vine.
Canvas Roots() {
    Canvas c(kTile, kTile);
    const Rgba root = Mix(kTimberDark, Rgba{170, 170, 200, 255}, 0.45f).WithAlpha(210);
    c.Line({9, 0}, {12, 12}, 2.0f, root);
    c.Line({12, 12}, {8, 26}, 1.6f, root);
    c.Line({12, 12}, {16, 20}, 1.2f, root);
    c.Line({23, 0}, {21, 16}, 1.8f, root);
    c.Line({21, 16}, {24, 24}, 1.2f, root);
    c.FillCircle(8, 26, 1.6f, kCrystal.WithAlpha(200));
    return c;
}

// The slope's surface heights at its left and right edges, read from its collision polygon.
void SlopeLine(const TileInfo& tile, float& yLeft, float& yRight) {
    yLeft = yRight = 32.0f;
    for (const Pt& p : tile.polygon) {
        if (p.x <= 0.0f) yLeft = std::min(yLeft, p.y);
        if (p.x >= 32.0f) yRight = std::min(yRight, p.y);
    }
}

Canvas Paint(const TileInfo& tile, std::uint32_t seed) {
    const std::string& n = tile.name;
    if (!tile.polygon.empty()) {
        float yLeft = 0.0f;
        float yRight = 0.0f;
        SlopeLine(tile, yLeft, yRight);
        return Surface(yLeft, yRight, seed);
    }
    if (n == "ground_fill") return Rock(seed);
    if (n == "ground_top") return Surface(0.6f, 0.6f, seed);
    if (n == "ground_left" || n == "ground_right") {
        Canvas c = Rock(seed);
        Edge(c, n == "ground_left", false);
        return c;
    }
    if (n == "ground_top_left" || n == "ground_top_right") {
        const bool left = n == "ground_top_left";
        Canvas c = Rock(seed);
        Edge(c, left, false);
        Canvas top = Surface(0.6f, 0.6f, seed);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < kTile; ++x)
                c.Set(x, y, top.At(x, y));
        c.FillRect(left ? 0 : kTile - 1, 0, 1, 7, pal::kOutline);
        return c;
    }
    if (n == "ground_bottom") return Bottom(seed);
    if (n == "ground_bottom_left" || n == "ground_bottom_right") {
        Canvas c = Bottom(seed);
        Edge(c, n == "ground_bottom_left", true);
        return c;
    }
    if (n == "platform") return Plank(0);
    if (n == "platform_left") return Plank(-1);
    if (n == "platform_right") return Plank(1);
    if (n == "wall") return Wall();
    if (n == "ceiling") return Ceiling();
    if (n == "deco_bush") return Mushrooms();
    if (n == "deco_grass") return Crystals();
    if (n == "deco_vine") return Roots();
    return {};
}

}  // namespace

TileSet BuildCaveTiles() {
    // The ground set gives the layout: the same tiles at the same ids with the same shapes, so a map
    // changes its look by naming this tileset instead. Spikes stay as they are: a hazard reads the
    // same in every theme.
    const TileSet ground = BuildTiles();
    TileSet set;
    set.name = "cave";
    set.columns = ground.columns;
    set.tiles = ground.tiles;
    set.atlas.name = "cave_tiles";
    set.atlas.sheet = Canvas(ground.atlas.sheet.Width(), ground.atlas.sheet.Height());
    for (std::size_t i = 0; i < ground.tiles.size(); ++i) {
        const TileInfo& tile = ground.tiles[i];
        const FrameRect& at = ground.atlas.frames[i];
        Canvas image = Paint(tile, static_cast<std::uint32_t>(i) + 101U);
        if (image.Width() == 0) image = ground.atlas.Crop(at.name);
        set.atlas.sheet.Copy(image, at.x, at.y);
        set.atlas.frames.push_back({"cave_tile_" + tile.name, at.x, at.y, at.w, at.h, at.pivotX, at.pivotY});
    }
    return set;
}

}  // namespace artgen
