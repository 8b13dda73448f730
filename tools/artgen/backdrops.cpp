#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "artgen/art.h"
#include "artgen/hash.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

// Every layer is 640 × 360 and repeats sideways: waves run a whole number of cycles across the
// width and every shape near an edge is drawn again one width to each side. Each layer is opaque
// from its skyline down to its bottom row, so a layer that drifts up never shows its lower edge.
constexpr int kW = 640;
constexpr int kH = 360;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float Wave(float x, int cycles, float phase) {
    return std::sin(kTau * (cycles * x / kW) + phase);
}

// Banded vertical shading from `top` at row y0 to `bottom` at the last row, columns where the
// skyline (per column) is above the row.
template <class Skyline>
void FillBelow(Canvas& c, Skyline skyline, Rgba top, Rgba bottom, int bands) {
    for (int x = 0; x < kW; ++x) {
        const int y0 = static_cast<int>(skyline(static_cast<float>(x)));
        for (int y = std::max(0, y0); y < kH; ++y) {
            const float t = static_cast<float>(y - y0) / static_cast<float>(kH - y0);
            const float banded = std::floor(t * bands) / static_cast<float>(bands);
            c.Set(x, y, Mix(top, bottom, banded));
        }
    }
}

// Far hills in the haze: a soft blue-green range with a lighter rim.
Canvas ForestHills() {
    Canvas c(kW, kH);
    auto skyline = [](float x) { return 150.0f + 26.0f * Wave(x, 2, 0.9f) + 12.0f * Wave(x, 5, 2.4f); };
    FillBelow(c, skyline, Rgba{140, 186, 204, 255}, Rgba{110, 160, 170, 255}, 6);
    for (int x = 0; x < kW; ++x)
        c.FillRect(x, static_cast<int>(skyline(static_cast<float>(x))), 1, 2, Rgba{170, 206, 220, 255});
    return c;
}

// A near tree line: round crowns on trunks over a dark green floor.
Canvas ForestTrees() {
    Canvas c(kW, kH);
    const Rgba crown{64, 128, 96, 255};
    const Rgba crownLight{86, 154, 110, 255};
    const Rgba trunk{74, 62, 56, 255};
    auto ground = [](float x) { return 250.0f + 8.0f * Wave(x, 3, 0.2f); };
    FillBelow(c, ground, Rgba{70, 132, 92, 255}, Rgba{48, 96, 70, 255}, 5);
    for (int i = 0; i < 14; ++i) {
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(i) + 11U);
        const float x = static_cast<float>(i) * kW / 14.0f + static_cast<float>(h % 20U);
        const float r = 20.0f + static_cast<float>((h >> 8) % 14U);
        const float base = ground(x);
        const float top = base - 40.0f - static_cast<float>((h >> 16) % 40U);
        for (float dx : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)}) {
            c.FillRect(static_cast<int>(x + dx) - 3, static_cast<int>(top), 7,
                       static_cast<int>(base - top) + 4, trunk);
            c.FillCircle(x + dx, top, r, crown);
            c.FillCircle(x + dx - r * 0.55f, top + r * 0.45f, r * 0.7f, crown);
            c.FillCircle(x + dx + r * 0.55f, top + r * 0.4f, r * 0.72f, crown);
            c.FillCircle(x + dx - r * 0.3f, top - r * 0.35f, r * 0.35f, crownLight);
        }
    }
    return c;
}

// The cave's far wall: deep blue rock with faint columns and specks of glowing crystal.
Canvas CaveFar() {
    Canvas c(kW, kH);
    const int bands = 10;
    for (int b = 0; b < bands; ++b) {
        const int y0 = b * kH / bands;
        const int y1 = (b + 1) * kH / bands;
        c.FillRect(0, y0, kW, y1 - y0,
                   Mix(Rgba{22, 30, 44, 255}, Rgba{38, 52, 70, 255}, b / static_cast<float>(bands - 1)));
    }
    const Rgba column{44, 58, 78, 255};
    const Rgba columnLight{54, 70, 92, 255};
    for (int i = 0; i < 6; ++i) {
        const float x = 40.0f + static_cast<float>(i) * kW / 6.0f;
        const float w = 26.0f + static_cast<float>(Hash(static_cast<std::uint32_t>(i) + 3U) % 24U);
        for (float dx : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)}) {
            const Pt shaft[] = {
                {x + dx - w, 0}, {x + dx + w, 0}, {x + dx + w * 0.6f, kH}, {x + dx - w * 0.6f, kH}};
            c.FillPolygon(shaft, column);
            c.FillRect(static_cast<int>(x + dx - w * 0.6f), 0, 3, kH, columnLight);
        }
    }
    for (int i = 0; i < 24; ++i) {
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(i) * 7U + 101U);
        const float x = static_cast<float>(h % static_cast<std::uint32_t>(kW));
        const float y = static_cast<float>((h >> 10) % static_cast<std::uint32_t>(kH));
        const Rgba glow = (h >> 20) % 2U == 0 ? Rgba{100, 210, 230, 150} : Rgba{170, 140, 240, 140};
        c.FillCircle(x, y, 2.0f, glow.WithAlpha(50));
        c.FillRect(static_cast<int>(x), static_cast<int>(y), 1, 1, glow);
    }
    return c;
}

// Nearer rock: stalactites hanging from the top edge and a broken floor of stalagmites.
Canvas CaveRocks() {
    Canvas c(kW, kH);
    const Rgba rock{50, 64, 82, 255};
    const Rgba rockLight{66, 82, 102, 255};
    auto floor = [](float x) { return 215.0f + 14.0f * Wave(x, 4, 1.1f) + 6.0f * Wave(x, 9, 0.3f); };
    FillBelow(c, floor, rock, Rgba{34, 44, 60, 255}, 5);
    for (int i = 0; i < 12; ++i) {
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(i) + 57U);
        const float x = static_cast<float>(i) * kW / 12.0f + static_cast<float>(h % 24U);
        const float w = 10.0f + static_cast<float>((h >> 8) % 14U);
        const float up = 30.0f + static_cast<float>((h >> 14) % 70U);
        const float down = 20.0f + static_cast<float>((h >> 22) % 60U);
        for (float dx : {-static_cast<float>(kW), 0.0f, static_cast<float>(kW)}) {
            const float base = floor(x);
            const Pt mite[] = {{x + dx - w, base + 4}, {x + dx, base - up}, {x + dx + w, base + 4}};
            c.FillPolygon(mite, rock);
            c.Line({x + dx - 1.0f, base - up + 6.0f}, {x + dx - w * 0.6f, base}, 1.5f, rockLight);
            const float tx = x + dx + kW / 24.0f;
            const Pt tite[] = {{tx - w * 0.8f, 0}, {tx + w * 0.8f, 0}, {tx, down}};
            c.FillPolygon(tite, rock);
        }
    }
    c.FillRect(0, 0, kW, 6, rock);
    return c;
}

}  // namespace

AtlasSheet BuildBackdrops() {
    AtlasBuilder atlas("backdrops");
    atlas.Add("backdrop_forest_hills", ForestHills(), 0.5f, 0.5f);
    atlas.Add("backdrop_forest_trees", ForestTrees(), 0.5f, 0.5f);
    atlas.Add("backdrop_cave_far", CaveFar(), 0.5f, 0.5f);
    atlas.Add("backdrop_cave_rocks", CaveRocks(), 0.5f, 0.5f);
    return atlas.Pack();
}

}  // namespace artgen
