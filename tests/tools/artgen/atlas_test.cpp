/*
 * Packs small solid-colour canvases into sheets and checks the resulting rectangles, pixels,
 * aliases and JSON. Each canvas in the mixed set carries its own number in the red channel, so a
 * crop from the finished sheet shows whether the right picture landed in the right rectangle.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "artgen/atlas.h"

namespace artgen {
namespace {

Canvas Solid(int w, int h, std::uint8_t tag) {
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, {tag, 0, 0, 255});
    return c;
}

AtlasSheet PackedMix() {
    AtlasBuilder b("mix");
    // Tall, wide, equal-height and single-pixel sizes are mixed so that rows have to hold frames
    // of different heights.
    const int sizes[][2] = {{10, 30}, {64, 64}, {5, 5}, {40, 12}, {33, 64}, {1, 1}, {100, 7}, {64, 20}};
    std::uint8_t tag = 1;
    for (const auto& s : sizes) {
        b.Add("f" + std::to_string(tag), Solid(s[0], s[1], tag), 0.5f, 0.0f);
        ++tag;
    }
    return b.Pack(2);
}

TEST(AtlasPacking, FramesStayInsideTheSheetApartAndIntact) {
    const AtlasSheet a = PackedMix();
    ASSERT_EQ(a.frames.size(), 8u);
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const FrameRect& f = a.frames[i];
        // The padding of 2 also applies along the border of the sheet, not just between frames.
        EXPECT_GE(f.x, 2);
        EXPECT_GE(f.y, 2);
        EXPECT_LE(f.x + f.w + 2, a.sheet.Width()) << f.name;
        EXPECT_LE(f.y + f.h + 2, a.sheet.Height()) << f.name;
        for (std::size_t j = i + 1; j < a.frames.size(); ++j) {
            const FrameRect& g = a.frames[j];
            // Two rectangles are apart when at least one axis leaves 2 clear pixels between them.
            // With `f` at x 2 and 10 wide, `g` to its right must start at 14 or later.
            const bool apart =
                f.x + f.w + 2 <= g.x || g.x + g.w + 2 <= f.x || f.y + f.h + 2 <= g.y || g.y + g.h + 2 <= f.y;
            EXPECT_TRUE(apart) << f.name << " and " << g.name << " are closer than the padding";
        }
        const Canvas back = a.Crop(f.name);
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                ASSERT_EQ(back.At(x, y).r, i + 1) << f.name << " at " << x << "," << y;
    }
}

TEST(AtlasPacking, RepeatedNamesAndDanglingAliasesAreRejected) {
    AtlasBuilder b("dup");
    b.Add("a", Solid(2, 2, 1), 0.5f, 0.5f);
    EXPECT_THROW(b.Add("a", Solid(2, 2, 1), 0.5f, 0.5f), std::logic_error);
    AtlasSheet s = b.Pack();
    EXPECT_THROW(s.Alias("b", "missing"), std::logic_error);
    // An alias may not take a name already in use, even when it points at itself.
    EXPECT_THROW(s.Alias("a", "a"), std::logic_error);
    s.Alias("b", "a");
    // An alias is found like a frame and shares the rectangle of its target.
    EXPECT_EQ(s.Find("b")->x, s.Find("a")->x);
}

TEST(AtlasJson, DescribesEveryFrameWithRectAndPivot) {
    AtlasBuilder b("thing");
    b.Add("third", Solid(3, 3, 1), 1.0f / 3.0f, 0.0f);
    const AtlasSheet s = b.Pack();
    const auto j = nlohmann::json::parse(s.ToJson());
    EXPECT_EQ(j["image"], "thing.png");
    EXPECT_EQ(j["pixelsPerUnit"], 32);
    const auto& f = j["frames"]["third"];
    EXPECT_EQ(f["w"], 3);
    EXPECT_EQ(f["h"], 3);
    // The JSON holds the pivot rounded to four decimals, so the unrounded 1/3 would not match.
    EXPECT_DOUBLE_EQ(f["pivot"][0].get<double>(), 0.3333);
    EXPECT_DOUBLE_EQ(f["pivot"][1].get<double>(), 0.0);
}

TEST(AtlasPacking, EmptyAtlasStillMakesAWritableSheet) {
    const AtlasSheet s = AtlasBuilder("empty").Pack();
    EXPECT_GT(s.sheet.Width(), 0);
    EXPECT_GT(s.sheet.Height(), 0);
    EXPECT_TRUE(s.frames.empty());
    // Cropping an unknown name yields a canvas of zero width rather than an exception.
    EXPECT_EQ(s.Crop("nothing").Width(), 0);
}

}  // namespace
}  // namespace artgen
