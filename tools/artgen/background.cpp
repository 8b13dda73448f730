#include <cmath>
#include <numbers>

#include "artgen/art.h"
#include "artgen/palette.h"

namespace artgen {

namespace {

constexpr int kWidth = 640;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Both layers repeat horizontally: every wave has a whole number of cycles across the width and
// every cloud is drawn again one width to each side.
float Wave(int x, int cycles, float phase) {
    return std::sin(kTau * (cycles * x / static_cast<float>(kWidth)) + phase);
}

void Cloud(Canvas& c, float x, float y, float s) {
    const Rgba shade{214, 232, 246, 255};
    for (float dx : {-static_cast<float>(kWidth), 0.0f, static_cast<float>(kWidth)}) {
        c.FillEllipse(x + dx, y + 4 * s, 30 * s, 9 * s, shade);
        c.FillCircle(x + dx - 14 * s, y, 11 * s, palette::kWhite);
        c.FillCircle(x + dx + 2 * s, y - 6 * s, 15 * s, palette::kWhite);
        c.FillCircle(x + dx + 17 * s, y, 10 * s, palette::kWhite);
        c.FillEllipse(x + dx, y + 2 * s, 28 * s, 7 * s, palette::kWhite);
    }
}

Canvas Sky() {
    Canvas c(kWidth, 360);
    // Banded rather than smooth: it matches the flat style and compresses far better.
    const Rgba top{84, 156, 230, 255};
    const Rgba bottom{196, 228, 250, 255};
    const int bands = 12;
    for (int b = 0; b < bands; ++b) {
        const int y0 = b * 360 / bands;
        const int y1 = (b + 1) * 360 / bands;
        c.FillRect(0, y0, kWidth, y1 - y0, Mix(top, bottom, b / static_cast<float>(bands - 1)));
    }
    c.FillCircle(500, 80, 40, Rgba{255, 246, 196, 90});
    c.FillCircle(500, 80, 30, Rgba{255, 240, 170, 255});
    Cloud(c, 90, 70, 1.0f);
    Cloud(c, 300, 120, 0.7f);
    Cloud(c, 420, 200, 0.9f);
    Cloud(c, 610, 150, 0.6f);
    return c;
}

Canvas Hills() {
    const int height = 180;
    Canvas c(kWidth, height);
    const Rgba far{128, 176, 196, 255};
    const Rgba mid{96, 160, 128, 255};
    const Rgba midLight{122, 186, 140, 255};
    for (int x = 0; x < kWidth; ++x) {
        const float farTop = 40 + 18 * Wave(x, 2, 0.3f) + 10 * Wave(x, 5, 1.7f);
        c.FillRect(x, static_cast<int>(farTop), 1, height, far);
        const float midTop = 95 + 20 * Wave(x, 3, 2.1f) + 8 * Wave(x, 7, 0.4f);
        c.FillRect(x, static_cast<int>(midTop), 1, height, mid);
        c.FillRect(x, static_cast<int>(midTop), 1, 3, midLight);
    }
    // Tree clumps on the near hills, placed on the wave so they sit on it.
    for (int i = 0; i < 9; ++i) {
        const int x = 20 + i * 71;
        const float top = 95 + 20 * Wave(x, 3, 2.1f) + 8 * Wave(x, 7, 0.4f);
        const Rgba tree{70, 130, 104, 255};
        for (float dx : {-static_cast<float>(kWidth), 0.0f, static_cast<float>(kWidth)}) {
            c.FillRect(static_cast<int>(x + dx) - 1, static_cast<int>(top) - 6, 3, 10, Rgba{84, 92, 88, 255});
            c.FillCircle(x + dx, top - 12, 8, tree);
            c.FillCircle(x + dx + 6, top - 7, 6, tree);
        }
    }
    return c;
}

}  // namespace

AtlasSheet BuildBackground() {
    AtlasBuilder atlas("background");
    atlas.Add("bg_sky", Sky(), 0.5f, 0.5f);
    atlas.Add("bg_hills", Hills(), 0.5f, 0.0f);
    return atlas.Pack();
}

}  // namespace artgen
