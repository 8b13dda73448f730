/*
 * Draws shapes on tiny canvases and checks the pixels that result: covered area, clipping,
 * outlining, alpha blending, flipping and scaling. The area checks count pixels, so they allow for
 * rounding along slanted and curved edges, while the other checks mostly name exact pixels.
 */
#include <gtest/gtest.h>

#include "artgen/canvas.h"

namespace artgen {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

// Any non-zero alpha counts as a whole pixel, so a faint edge pixel weighs as much as a solid one.
int Covered(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += c.At(x, y).a > 0 ? 1 : 0;
    return n;
}

TEST(Canvas, ShapesCoverTheirAreaToWithinAnEdge) {
    struct Case {
        const char* shape;
        int expected;
        int tolerance;
    };
    // The triangle has legs of 32, so its area is 32 * 32 / 2 = 512; the circle of radius 10
    // covers about 314. Axis-aligned shapes get no tolerance.
    const Case cases[] = {
        {"rect", 100, 0}, {"square polygon", 100, 0}, {"triangle", 512, 33}, {"circle", 314, 20}};
    for (const Case& k : cases) {
        Canvas c(40, 40);
        const std::string shape = k.shape;
        if (shape == "rect") c.FillRect(5, 5, 10, 10, kRed);
        if (shape == "square polygon") {
            const Pt square[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
            c.FillPolygon(square, kRed);
        }
        if (shape == "triangle") {
            const Pt tri[] = {{0, 32}, {32, 0}, {32, 32}};
            c.FillPolygon(tri, kRed);
        }
        if (shape == "circle") c.FillCircle(20, 20, 10, kRed);
        EXPECT_NEAR(Covered(c), k.expected, k.tolerance) << k.shape;
    }
}

TEST(Canvas, DrawingPastTheEdgesIsClippedNotWrittenOutOfBounds) {
    Canvas c(8, 8);
    // This rectangle alone covers all 64 pixels, so the later calls cannot raise the count; they
    // are here to draw across or beyond the edges.
    c.FillRect(-5, -5, 100, 100, kRed);
    c.FillCircle(-3, 4, 6, kRed);
    const Pt far[] = {{-100, -100}, {100, -50}, {50, 100}};
    c.FillPolygon(far, kRed);
    c.Line({-20, -20}, {30, 30}, 5, kRed);
    c.FillArc(4, 4, 0, 50, 0, 360, kRed);
    c.Set(8, 0, kRed);
    c.Set(-1, 3, kRed);
    EXPECT_EQ(Covered(c), 64);
    EXPECT_EQ(c.At(-1, 0).a, 0) << "outside reads as transparent";
    // The buffer keeps its size of 256 bytes, four for each pixel.
    EXPECT_EQ(c.Bytes().size(), 8u * 8u * 4u);
}

TEST(Canvas, OutlineRingsTheSilhouetteOnly) {
    Canvas c(5, 5);
    c.Set(2, 2, kRed);
    c.Outline({0, 0, 255, 255});
    EXPECT_EQ(Covered(c), 5) << "the pixel and its four neighbours";
    EXPECT_EQ(c.At(2, 2), kRed);
    EXPECT_EQ(c.At(2, 1).b, 255);
    EXPECT_EQ(c.At(1, 1).a, 0) << "diagonals stay clear";
}

TEST(Canvas, BlendComposesAlphaAndOpaqueOverwrites) {
    Canvas c(1, 1);
    c.Blend(0, 0, {0, 0, 255, 128});
    c.Blend(0, 0, {0, 0, 255, 128});
    // Each layer covers 128/255, about 0.502. Two leave 0.498 * 0.498, about 0.248, uncovered, so
    // the alpha is 0.752 * 255, about 192.
    EXPECT_NEAR(c.At(0, 0).a, 192, 1) << "two half-covers leave a quarter showing";
    c.Blend(0, 0, kRed);
    // A fully opaque source replaces the pixel, with no blue left from the earlier layers.
    EXPECT_EQ(c.At(0, 0), kRed);
}

TEST(Canvas, FlipAndScaledBlitKeepPixels) {
    Canvas c(3, 1);
    c.Set(0, 0, kRed);
    const Canvas flipped = c.FlippedX();
    EXPECT_EQ(flipped.At(2, 0), kRed);
    EXPECT_EQ(flipped.At(0, 0).a, 0);
    Canvas big(6, 2);
    big.Blit(c, 0, 0, 2);
    // At scale 2 the one red pixel becomes a 2 by 2 block with (1, 1) as its far corner; the two
    // transparent pixels add nothing.
    EXPECT_EQ(Covered(big), 4);
    EXPECT_EQ(big.At(1, 1), kRed);
}

}  // namespace
}  // namespace artgen
