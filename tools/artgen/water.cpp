// The water atlas: a pool's body, stretched over the whole pool, and its surface line, laid one
// tile after another along the top and rolling through four frames.
#include <cmath>
#include <numbers>
#include <string>

#include "artgen/art.h"

namespace artgen {

namespace {

constexpr Rgba kShallow{78, 160, 228, 115};
constexpr Rgba kDeep{26, 70, 150, 165};
constexpr Rgba kStreak{150, 210, 250, 40};
constexpr Rgba kFoam{214, 240, 255, 235};
constexpr Rgba kCrest{150, 212, 252, 210};
constexpr int kSurfaceWidth = 32;
constexpr int kSurfaceHeight = 10;
constexpr int kSurfaceFrames = 4;

// Translucent, lighter near the top; a few faint streaks read as light moving in the water.
Canvas Body() {
    Canvas c(32, 32);
    c.VerticalGradient(0, 32, kShallow, kDeep);
    for (const int y : {6, 13, 22}) {
        const int x = (y * 7) % 16;
        for (int i = 0; i < 12; ++i)
            c.Blend(x + i, y, kStreak);
    }
    return c;
}

// One tile of the surface: a band of pale water under a foam crest that waves once per tile, so
// tiles side by side join. Each frame moves the wave a quarter tile to the right.
Canvas Surface(int frame) {
    Canvas c(kSurfaceWidth, kSurfaceHeight);
    const float shift = static_cast<float>(frame) * kSurfaceWidth / kSurfaceFrames;
    for (int x = 0; x < kSurfaceWidth; ++x) {
        const float phase =
            2.0f * std::numbers::pi_v<float> * (static_cast<float>(x) - shift) / kSurfaceWidth;
        const int crest = 3 + static_cast<int>(std::lround(1.5f * std::sin(phase)));
        for (int y = crest; y < kSurfaceHeight; ++y) {
            const float depth = static_cast<float>(y - crest) / static_cast<float>(kSurfaceHeight - crest);
            c.Blend(x, y, Mix(kCrest, kShallow.WithAlpha(0), depth));
        }
        c.Blend(x, crest, kFoam);
        if (crest > 0) c.Blend(x, crest - 1, kFoam.WithAlpha(110));
    }
    return c;
}

}  // namespace

AtlasSheet BuildWater() {
    AtlasBuilder atlas("water");
    atlas.Add("water_body", Body(), 0.0f, 0.0f);
    // The pivot is the water's top: the crest stands a few pixels above it.
    for (int i = 0; i < kSurfaceFrames; ++i)
        atlas.Add("water_surface_" + std::to_string(i), Surface(i), 0.0f, 1.0f - 3.0f / kSurfaceHeight);
    return atlas.Pack();
}

}  // namespace artgen
