#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace artgen {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Rgba&) const = default;
    /// Same hue with alpha replaced (0..255).
    [[nodiscard]] constexpr Rgba WithAlpha(int alpha) const {
        return {r, g, b, static_cast<std::uint8_t>(alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha))};
    }
};

/// Linear mix of two colours, t in [0, 1] (0 = a).
[[nodiscard]] Rgba Mix(Rgba a, Rgba b, float t);
/// Darker (factor < 1) or lighter (factor > 1) shade, alpha kept.
[[nodiscard]] Rgba Shade(Rgba c, float factor);

struct Pt {
    float x = 0.0f;
    float y = 0.0f;
};

/// An RGBA8 image in pixels, y down from the top row. Shapes cover a pixel when the pixel's centre
/// lies inside them, which keeps edges crisp and the output byte-for-byte reproducible.
/// Everything outside the image is clipped; no call can write out of bounds.
class Canvas final {
public:
    Canvas() = default;
    /// Transparent image of w × h pixels (negative sizes become 0).
    Canvas(int w, int h);

    [[nodiscard]] int Width() const { return m_w; }
    [[nodiscard]] int Height() const { return m_h; }
    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
    /// Transparent black outside the image.
    [[nodiscard]] Rgba At(int x, int y) const;
    /// Row-major RGBA bytes, 4 × Width() × Height().
    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return m_px; }

    void Set(int x, int y, Rgba c);
    /// Source-over blend of c onto the pixel.
    void Blend(int x, int y, Rgba c);
    void Clear(Rgba c = {0, 0, 0, 0});

    void FillRect(int x, int y, int w, int h, Rgba c);
    /// Rectangle with corners rounded by radius r (pixels).
    void FillRoundRect(float x, float y, float w, float h, float r, Rgba c);
    void FillCircle(float cx, float cy, float r, Rgba c);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    /// Annulus between inner radius r0 and outer radius r1, limited to angles [a0, a1] in degrees
    /// (0 = +x, counter-clockwise on screen, i.e. toward -y).
    void FillArc(float cx, float cy, float r0, float r1, float a0, float a1, Rgba c);
    /// Even-odd fill of a closed polygon given in pixel coordinates.
    void FillPolygon(std::span<const Pt> pts, Rgba c);
    /// Segment from a to b with round caps, width in pixels.
    void Line(Pt a, Pt b, float width, Rgba c);
    /// Vertical gradient over rows [y0, y1): colour top at y0 to bottom at y1.
    void VerticalGradient(int y0, int y1, Rgba top, Rgba bottom);

    /// Paints every transparent pixel that touches an opaque one (4-neighbours) with c, giving
    /// the sprite a one-pixel silhouette outline. Call once per sprite after drawing it.
    void Outline(Rgba c, int alphaThreshold = 128);
    /// Multiplies every pixel's alpha by factor (0..1).
    void Fade(float factor);
    /// Mirrored copy (left-right).
    [[nodiscard]] Canvas FlippedX() const;
    /// Blends src onto this image with its top-left corner at (x, y), scaled by an integer factor.
    void Blit(const Canvas& src, int x, int y, int scale = 1);
    /// Copies pixels of src (no blending) with its top-left corner at (x, y).
    void Copy(const Canvas& src, int x, int y);

private:
    std::size_t Index(int x, int y) const { return (static_cast<std::size_t>(y) * m_w + x) * 4; }

    int m_w = 0;
    int m_h = 0;
    std::vector<std::uint8_t> m_px;
};

}  // namespace artgen
