/*
 * Stores an RGBA image as a flat byte array, four bytes to a pixel, and provides the colour
 * arithmetic and pixel operations drawing is built on. At reads transparent black outside the
 * canvas and Set and Blend ignore such writes, so Blit and Copy clip at the edges without checks
 * of their own. Set and Copy replace pixels, alpha included, while Blend and Blit composite over
 * what is there.
 */
#include "artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// Channels promote to int, so a falling channel works too: 70 towards 48 at t = 0.2 gives 65.6,
// stored as 66.
Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t), ToByte(a.b + (b.b - a.b) * t),
            ToByte(a.a + (b.a - a.a) * t)};
}

// Up to 1 the factor scales towards black; above 1 the excess moves towards white, so 1.5 turns
// 100 into 178 and 2 or more gives white. Alpha is kept.
Rgba Shade(Rgba c, float factor) {
    if (factor <= 1.0f) return {ToByte(c.r * factor), ToByte(c.g * factor), ToByte(c.b * factor), c.a};
    const float t = std::min(factor - 1.0f, 1.0f);
    return {ToByte(c.r + (255 - c.r) * t), ToByte(c.g + (255 - c.g) * t), ToByte(c.b + (255 - c.b) * t), c.a};
}

Canvas::Canvas(int w, int h)
    : m_w(std::max(w, 0)), m_h(std::max(h, 0)), m_px(static_cast<std::size_t>(m_w) * m_h * 4, 0) {}

Rgba Canvas::At(int x, int y) const {
    if (!Contains(x, y)) return {0, 0, 0, 0};
    const std::size_t i = Index(x, y);
    return {m_px[i], m_px[i + 1], m_px[i + 2], m_px[i + 3]};
}

void Canvas::Set(int x, int y, Rgba c) {
    if (!Contains(x, y)) return;
    const std::size_t i = Index(x, y);
    m_px[i] = c.r;
    m_px[i + 1] = c.g;
    m_px[i + 2] = c.b;
    m_px[i + 3] = c.a;
}

void Canvas::Blend(int x, int y, Rgba c) {
    if (!Contains(x, y) || c.a == 0) return;
    if (c.a == 255) {
        Set(x, y, c);
        return;
    }
    // Source-over with straight alpha: colours are weighted by alpha, then divided by the
    // resulting alpha. `oa` can't be zero here, since c.a is at least 1.
    const Rgba d = At(x, y);
    const float sa = c.a / 255.0f;
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto channel = [&](std::uint8_t s, std::uint8_t dst) {
        return ToByte((s * sa + dst * da * (1.0f - sa)) / oa);
    };
    Set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), ToByte(oa * 255.0f)});
}

void Canvas::Clear(Rgba c) {
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            Set(x, y, c);
}

void Canvas::Outline(Rgba c, int alphaThreshold) {
    // Tests run against a snapshot; otherwise fresh outline pixels would count as solid and the
    // line would spread across the canvas.
    const Canvas before = *this;
    auto solid = [&](int x, int y) { return before.At(x, y).a >= alphaThreshold; };
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            if (solid(x, y)) continue;
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) Set(x, y, c);
        }
    }
}

void Canvas::Fade(float factor) {
    // Starts at 3 to touch only alpha bytes. Repeated calls compound: 0.5 twice takes 255 to 128,
    // then 64.
    for (std::size_t i = 3; i < m_px.size(); i += 4)
        m_px[i] = ToByte(m_px[i] * std::clamp(factor, 0.0f, 1.0f));
}

Canvas Canvas::FlippedX() const {
    Canvas out(m_w, m_h);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            out.Set(m_w - 1 - x, y, At(x, y));
    return out;
}

void Canvas::Blit(const Canvas& src, int x, int y, int scale) {
    scale = std::max(scale, 1);
    for (int sy = 0; sy < src.Height(); ++sy) {
        for (int sx = 0; sx < src.Width(); ++sx) {
            const Rgba c = src.At(sx, sy);
            if (c.a == 0) continue;
            // Each source pixel becomes a scale x scale block: at scale 2 and x = 10, source
            // column 3 fills columns 16 and 17.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    Blend(x + sx * scale + dx, y + sy * scale + dy, c);
        }
    }
}

void Canvas::Copy(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            Set(x + sx, y + sy, src.At(sx, sy));
}

}  // namespace artgen
