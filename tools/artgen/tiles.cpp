/*
 * Paints the 32 x 32 ground, slope, platform, wall and decoration tiles and lays them out in a
 * grid on one sheet. The ground painters start from speckled dirt and add grass or edges on top,
 * so the order of calls decides what stays visible. BuildTiles pairs each picture with its
 * TileInfo in a single list, then walks that list once to fill the sheet, the frames and the tile
 * records. One index therefore means the same tile in all three, and the order of the list fixes
 * each tile's cell. Speckles come from hashed seeds, so repeated runs paint the same pattern.
 */
#include <array>
#include <cstdint>

#include "artgen/art.h"
#include "artgen/hash.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

namespace pal = palette;
// Many coordinates below are written out for 32 px, so changing this constant alone would not
// rescale the tiles.
constexpr int kTile = 32;

// Takes position, width and shade of a speck from different bits of one hash. Specks start at
// columns 2 to 28 and are 2 or 3 wide, so they end by column 30 and do not cross into the next
// tile. The top value must stay below 27, or the modulus reaches zero.
void Speckle(Canvas& c, std::uint32_t seed, int count, Rgba dark, Rgba light, int top = 0) {
    for (int i = 0; i < count; ++i) {
        // Multiplying by 977 keeps the inputs of neighbouring seeds apart: with nine specks, seed
        // 1 hashes 977 to 985 and seed 2 starts at 1954.
        const std::uint32_t h = Hash(seed * 977U + static_cast<std::uint32_t>(i));
        const int x = 2 + static_cast<int>(h % 27U);
        const int y = top + 2 + static_cast<int>((h >> 8) % static_cast<std::uint32_t>(27 - top));
        c.FillRect(x, y, 2 + static_cast<int>((h >> 16) % 2U), 2, (h >> 20) % 3U == 0 ? light : dark);
    }
}

Canvas Dirt(std::uint32_t seed) {
    Canvas c(kTile, kTile);
    c.FillRect(0, 0, kTile, kTile, pal::kDirt);
    Speckle(c, seed, 9, pal::kDirtDark, pal::kDirtLight);
    return c;
}

// Grass band whose upper edge follows the surface line from (0, yLeft) to (32, yRight).
void GrassAlong(Canvas& c, float yLeft, float yRight) {
    const float band = 7.0f;
    const Pt top[] = {{0, yLeft}, {32, yRight}, {32, yRight + band}, {0, yLeft + band}};
    c.FillPolygon(top, pal::kGrassDark);
    // The lighter green stops 2.5 px short of the band's lower edge, leaving a dark fringe there.
    const Pt upper[] = {{0, yLeft}, {32, yRight}, {32, yRight + band - 2.5f}, {0, yLeft + band - 2.5f}};
    c.FillPolygon(upper, pal::kGrass);
    // Tufts hanging into the dirt make the edge read as grass rather than a stripe.
    for (int x = 3; x < 32; x += 8) {
        // Height of the band's lower edge at the middle of the 3 px tuft. For a surface from 16 to
        // 0 and x 11 this is 16 - 6.25 + 7 = 16.75, so the tuft fills rows 15 to 17.
        const float y = yLeft + (yRight - yLeft) * (x + 1.5f) / 32.0f + band;
        c.FillRect(x, static_cast<int>(y) - 1, 3, 3, pal::kGrassDark);
    }
    c.Line({0, yLeft + 0.8f}, {32, yRight + 0.8f}, 1.6f, pal::kGrassLight);
    // Drawn last and slightly above the surface, running 1 px past both sides so that the line
    // continues into the next tile.
    c.Line({-1, yLeft - 0.6f}, {33, yRight - 0.6f}, 1.2f, pal::kOutline);
}

// Draws dirt and grass on separate canvases and combines them through a mask of the solid area, so
// the space above the surface stays empty.
Canvas Slope(float yLeft, float yRight, std::uint32_t seed) {
    Canvas dirt = Dirt(seed);
    Canvas c(kTile, kTile);
    const Pt solid[] = {{0, yLeft}, {32, yRight}, {32, 32}, {0, 32}};
    Canvas mask(kTile, kTile);
    // Only the alpha of the mask is read later; its colour does not matter.
    mask.FillPolygon(solid, pal::kWhite);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if (mask.At(x, y).a > 0) c.Set(x, y, dirt.At(x, y));
    Canvas grass(kTile, kTile);
    GrassAlong(grass, yLeft, yRight);
    // The surface outline lies partly above the solid area, so pixels that are exactly kOutline
    // pass even where the mask is empty. Blending instead of setting keeps the dirt where the
    // grass canvas is blank.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if (mask.At(x, y).a > 0 || grass.At(x, y) == pal::kOutline) c.Blend(x, y, grass.At(x, y));
    return c;
}

Canvas GroundTop(std::uint32_t seed) {
    Canvas c = Dirt(seed);
    // A surface at 0.6 puts the centre of the outline, drawn 0.6 higher, on the tile's top edge.
    GrassAlong(c, 0.6f, 0.6f);
    return c;
}

// Paints over whatever is already in the three left columns, so corner tiles have to restore their
// grass or bottom line afterwards.
void LeftEdge(Canvas& c) {
    c.FillRect(0, 0, 3, kTile, pal::kDirtDark);
    c.FillRect(0, 0, 1, kTile, pal::kOutline);
}

void RightEdge(Canvas& c) {
    c.FillRect(kTile - 3, 0, 3, kTile, pal::kDirtDark);
    c.FillRect(kTile - 1, 0, 1, kTile, pal::kOutline);
}

Canvas Plank() {
    Canvas c(kTile, kTile);
    // Brackets first so the board overlaps them; they hang below the walkable top 8 px.
    for (int x : {5, 23}) {
        const Pt bracket[] = {{static_cast<float>(x), 8}, {x + 4.0f, 8}, {x + 2.0f, 15}};
        c.FillPolygon(bracket, pal::kWoodDark);
    }
    // The outline colour fills eight rows and the wood covers rows 1 to 6, which leaves rows 0 and
    // 7 as the border.
    c.FillRect(0, 0, kTile, 8, pal::kOutline);
    c.FillRect(0, 1, kTile, 6, pal::kWood);
    c.FillRect(0, 1, kTile, 2, pal::kWoodLight);
    c.FillRect(0, 6, kTile, 1, pal::kWoodDark);
    c.FillRect(15, 1, 1, 6, pal::kWoodDark);
    c.FillRect(4, 4, 2, 2, pal::kOutline);
    c.FillRect(26, 4, 2, 2, pal::kOutline);
    return c;
}

Canvas PlankEnd(bool left) {
    Canvas c = Plank();
    const int x = left ? 0 : kTile - 2;
    c.FillRect(x, 0, 2, 8, pal::kOutline);
    // The dark end grain sits just inside the border, in columns 2 and 3 or 28 and 29, and so
    // leaves the nails of Plank visible.
    c.FillRect(left ? 2 : kTile - 4, 1, 2, 6, pal::kWoodDark);
    return c;
}

Canvas GroundBottom(std::uint32_t seed) {
    Canvas c = Dirt(seed);
    c.FillRect(0, kTile - 4, kTile, 3, pal::kDirtDark);
    c.FillRect(0, kTile - 1, kTile, 1, pal::kOutline);
    return c;
}

Canvas Wall() {
    Canvas c(kTile, kTile);
    c.FillRect(0, 0, kTile, kTile, pal::kStoneDark);
    const int rows[][3] = {{0, 0, 16}, {1, 16, 16}};
    for (const auto& r : rows) {
        // The second course is shifted by half a brick. Its bricks start at -8, 8 and 24, so the
        // one cut off at the right edge continues as the one cut off at the left of the next tile.
        const int offset = r[0] == 0 ? 0 : 8;
        for (int x = -offset; x < kTile; x += 16) {
            c.FillRect(x + 1, r[1] + 1, 14, 14, pal::kStone);
            c.FillRect(x + 1, r[1] + 1, 14, 2, pal::kStoneLight);
        }
    }
    return c;
}

Canvas Ceiling() {
    Canvas c(kTile, kTile);
    c.FillRect(0, 0, kTile, 26, Shade(pal::kStoneDark, 0.8f));
    c.FillRect(0, 22, kTile, 4, pal::kStone);
    c.FillRect(0, 26, kTile, 1, pal::kOutline);
    for (int x : {6, 20}) {
        const Pt drip[] = {{static_cast<float>(x), 26}, {x + 6.0f, 26}, {x + 3.0f, 31}};
        c.FillPolygon(drip, pal::kStoneDark);
    }
    Speckle(c, 41, 5, pal::kStoneDark, Shade(pal::kStoneDark, 0.6f));
    return c;
}

Canvas Spikes() {
    Canvas spikes(kTile, kTile);
    for (int i = 0; i < 4; ++i) {
        // Each spike takes an 8 px cell, with a light left half and a dark right half meeting at x
        // + 4.
        const float x = i * 8.0f;
        const Pt light[] = {{x + 0.5f, 27}, {x + 4.0f, 10}, {x + 4.0f, 27}};
        const Pt dark[] = {{x + 4.0f, 27}, {x + 4.0f, 10}, {x + 7.5f, 27}};
        spikes.FillPolygon(light, pal::kHazardSteel);
        spikes.FillPolygon(dark, pal::kHazardSteelDark);
        // The red tip follows the spike's own sides: at y 18 the left side is at 0.5 + 3.5 * 9 /
        // 17, about 2.35, hence the 2.3.
        const Pt tip[] = {{x + 2.3f, 18}, {x + 4.0f, 10}, {x + 5.7f, 18}};
        spikes.FillPolygon(tip, pal::kHazardRed);
    }
    // The base goes on after the spikes to cover their feet, and the outline comes last to wrap
    // both.
    spikes.FillRect(0, 27, kTile, 5, pal::kHazardSteelDark);
    spikes.FillRect(0, 28, kTile, 1, pal::kHazardSteel);
    spikes.Outline(pal::kOutline);
    return spikes;
}

// Decoration stays pale and unoutlined so it reads as background, never as something to stand on.
Canvas Bush() {
    Canvas c(kTile, kTile);
    // Mixing towards pale blue washes the colour out; the alpha is set after the mix, so 210 is
    // the final value.
    const Rgba leaf = Mix(pal::kGrassDark, {150, 190, 210, 255}, 0.45f).WithAlpha(210);
    const Rgba light = Mix(pal::kGrass, {170, 210, 220, 255}, 0.45f).WithAlpha(210);
    c.FillCircle(9, 24, 8, leaf);
    c.FillCircle(22, 23, 9, leaf);
    c.FillCircle(15, 17, 9, leaf);
    c.FillCircle(13, 14, 4, light);
    c.FillCircle(23, 19, 3, light);
    c.FillRect(0, 30, 32, 2, leaf);
    return c;
}

Canvas Tuft() {
    Canvas c(kTile, kTile);
    const Rgba blade = Mix(pal::kGrass, {160, 200, 220, 255}, 0.4f).WithAlpha(220);
    // Blades lean left and right in turn while their tips cycle through heights 20, 22 and 24. The
    // second runs from (8, 32) to (10, 22).
    for (int i = 0; i < 6; ++i) {
        const float x = 3.0f + i * 5.0f;
        c.Line({x, 32}, {x + ((i % 2) ? 2.0f : -2.0f), 20.0f + (i % 3) * 2.0f}, 2.0f, blade);
    }
    c.FillCircle(10, 20, 2.2f, Rgba{250, 220, 120, 220});
    c.FillCircle(24, 22, 2.2f, Rgba{240, 160, 200, 220});
    return c;
}

Canvas Vine() {
    Canvas c(kTile, kTile);
    const Rgba stem = Mix(pal::kGrassDark, {140, 170, 200, 255}, 0.45f).WithAlpha(210);
    // Stems start at y 0, so the vine appears to hang from the tile above.
    c.Line({10, 0}, {13, 14}, 2.0f, stem);
    c.Line({13, 14}, {9, 28}, 2.0f, stem);
    c.Line({22, 0}, {21, 18}, 2.0f, stem);
    for (Pt p : {Pt{13, 6}, Pt{10, 20}, Pt{12, 27}, Pt{21, 9}, Pt{21, 17}})
        c.FillEllipse(p.x + 2, p.y, 3, 2, stem);
    return c;
}

}  // namespace

TileSet BuildTiles() {
    struct Entry {
        TileInfo info;
        Canvas image;
    };
    std::vector<Entry> entries;
    auto full = [&](const std::string& name, Canvas image) {
        entries.push_back({TileInfo{name, {}, true, false, "", 0, 0}, std::move(image)});
    };
    // Uses the same corner points for the polygon as Slope uses for its picture, so shape and
    // image agree. At most one side may be 32, since with both the polygon has no area.
    auto sloped = [&](const std::string& name, float yLeft, float yRight, std::uint32_t seed) {
        TileInfo info{name, {}, false, false, "", 0, 0};
        info.polygon = {{0, yLeft}, {32, yRight}, {32, 32}, {0, 32}};
        // A triangle has one vertex on the top edge: drop the zero-height side.
        if (yLeft >= 32.0f) info.polygon = {{0, 32}, {32, yRight}, {32, 32}};
        // For a surface from 0 to 32 this leaves (0, 0), (32, 32) and (0, 32).
        if (yRight >= 32.0f) info.polygon = {{0, yLeft}, {32, 32}, {0, 32}};
        entries.push_back({info, Slope(yLeft, yRight, seed)});
    };
    auto decoration = [&](const std::string& name, Canvas image) {
        entries.push_back({TileInfo{name, {}, false, true, "", 0, 0}, std::move(image)});
    };

    full("ground_fill", Dirt(1));
    full("ground_top", GroundTop(2));
    Canvas left = Dirt(3);
    LeftEdge(left);
    full("ground_left", left);
    Canvas right = Dirt(4);
    RightEdge(right);
    full("ground_right", right);
    Canvas topLeft = GroundTop(5);
    LeftEdge(topLeft);
    // LeftEdge has just covered the grass in the left columns, so the grass is painted again. That
    // in turn hides the top of the side outline, which the next line restores for 7 rows.
    GrassAlong(topLeft, 0.6f, 0.6f);
    topLeft.FillRect(0, 0, 1, 7, pal::kOutline);
    full("ground_top_left", topLeft);
    Canvas topRight = GroundTop(6);
    RightEdge(topRight);
    GrassAlong(topRight, 0.6f, 0.6f);
    topRight.FillRect(31, 0, 1, 7, pal::kOutline);
    full("ground_top_right", topRight);
    sloped("slope_up", 32.0f, 0.0f, 7);
    sloped("slope_down", 0.0f, 32.0f, 8);
    // Gentle slopes come in pairs that meet at height 16, so two tiles together climb or fall one
    // full tile.
    sloped("slope_gentle_up_low", 32.0f, 16.0f, 9);
    sloped("slope_gentle_up_high", 16.0f, 0.0f, 10);
    sloped("slope_gentle_down_high", 0.0f, 16.0f, 11);
    sloped("slope_gentle_down_low", 16.0f, 32.0f, 12);
    entries.push_back({TileInfo{"platform", {}, false, false, "Through", 0, 8}, Plank()});
    full("wall", Wall());
    full("ceiling", Ceiling());
    decoration("spikes", Spikes());
    decoration("deco_bush", Bush());
    decoration("deco_grass", Tuft());
    decoration("deco_vine", Vine());
    entries.push_back({TileInfo{"platform_left", {}, false, false, "Through", 0, 8}, PlankEnd(true)});
    entries.push_back({TileInfo{"platform_right", {}, false, false, "Through", 0, 8}, PlankEnd(false)});
    full("ground_bottom", GroundBottom(13));
    Canvas bottomLeft = GroundBottom(14);
    LeftEdge(bottomLeft);
    // The edge strip overwrote part of the bottom outline, so the bottom row is drawn again.
    bottomLeft.FillRect(0, kTile - 1, kTile, 1, pal::kOutline);
    full("ground_bottom_left", bottomLeft);
    Canvas bottomRight = GroundBottom(15);
    RightEdge(bottomRight);
    bottomRight.FillRect(0, kTile - 1, kTile, 1, pal::kOutline);
    full("ground_bottom_right", bottomRight);

    TileSet set;
    // Rounds up so that a partly filled last row still gets space: 24 tiles in 10 columns would
    // need 3 rows.
    const int rows = (static_cast<int>(entries.size()) + set.columns - 1) / set.columns;
    set.atlas.name = "tiles";
    set.atlas.sheet = Canvas(set.columns * kTile, rows * kTile);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The operators run left to right, so the remainder is taken before scaling. With 10
        // columns, tile 12 would land at (64, 32).
        const int x = static_cast<int>(i) % set.columns * kTile;
        const int y = static_cast<int>(i) / set.columns * kTile;
        set.atlas.sheet.Copy(entries[i].image, x, y);
        // Frame names carry the tile_ prefix, while the names in the tile records do not.
        set.atlas.frames.push_back({"tile_" + entries[i].info.name, x, y, kTile, kTile, 0.0f, 0.0f});
        set.tiles.push_back(entries[i].info);
    }
    return set;
}

}  // namespace artgen
