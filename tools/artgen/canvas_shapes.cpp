/*
 * Rasterises the filled shapes, lines and gradients of a Canvas. Each method works out a range of
 * pixels cut to the image, tests pixel centres (column + 0.5, row + 0.5) where that range is not
 * exact by itself, and hands the hits to Blend. Within one call a pixel is blended at most once,
 * so a translucent colour does not build up on itself, while overlapping calls do add up in the
 * order they are made.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "artgen/canvas.h"

namespace artgen {

namespace {

// Pixel rows/columns whose centres can fall inside [lo, hi], clipped to [0, size).
int FirstCell(float lo) {
    // Rounds outwards, so 2.7 gives 2 although that pixel's centre, 2.5, is still outside. Callers
    // therefore test the centre again, and they also do the clipping.
    return static_cast<int>(std::floor(lo));
}
// Exclusive loop end: 5.2 gives 6, so pixel 5 is the last one visited.
int LastCell(float hi) {
    return static_cast<int>(std::ceil(hi));
}

float SegmentDistance(Pt p, Pt a, Pt b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // t is where p projects onto the segment, 0 at a and 1 at b. A zero-length segment keeps t =
    // 0, which avoids dividing by zero and makes Line draw a round dot.
    float t = len2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + dx * t - p.x;
    const float ey = a.y + dy * t - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, m_h); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, m_w); ++xx)
            Blend(xx, yy, c);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float r, Rgba c) {
    // Half the shorter side is the largest radius that keeps the inner rectangle used below from
    // turning inside out.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    for (int py = std::max(FirstCell(y), 0); py < std::min(LastCell(y + h), m_h); ++py) {
        for (int px = std::max(FirstCell(x), 0); px < std::min(LastCell(x + w), m_w); ++px) {
            const float cx = px + 0.5f;
            const float cy = py + 0.5f;
            if (cx < x || cx > x + w || cy < y || cy > y + h) continue;
            // (nx, ny) is the nearest point of the rectangle shrunk by r, so only corner pixels
            // can fail the distance test. For a 10 x 10 shape at the origin with r = 3, pixel (0,
            // 0) measures 12.5 against 9 and is left out, while (1, 0) measures 8.5 and is filled.
            const float nx = std::clamp(cx, x + r, x + w - r);
            const float ny = std::clamp(cy, y + r, y + h - r);
            if ((cx - nx) * (cx - nx) + (cy - ny) * (cy - ny) <= r * r) Blend(px, py, c);
        }
    }
}

void Canvas::FillCircle(float cx, float cy, float r, Rgba c) {
    FillEllipse(cx, cy, r, r, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    // Both radii are divisors below, so an empty ellipse has to leave here.
    if (rx <= 0.0f || ry <= 0.0f) return;
    for (int py = std::max(FirstCell(cy - ry), 0); py < std::min(LastCell(cy + ry), m_h); ++py) {
        for (int px = std::max(FirstCell(cx - rx), 0); px < std::min(LastCell(cx + rx), m_w); ++px) {
            const float dx = (px + 0.5f - cx) / rx;
            const float dy = (py + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) Blend(px, py, c);
        }
    }
}

void Canvas::FillArc(float cx, float cy, float r0, float r1, float a0, float a1, Rgba c) {
    const float full = 360.0f;
    for (int py = std::max(FirstCell(cy - r1), 0); py < std::min(LastCell(cy + r1), m_h); ++py) {
        for (int px = std::max(FirstCell(cx - r1), 0); px < std::min(LastCell(cx + r1), m_w); ++px) {
            const float dx = px + 0.5f - cx;
            // Flipped because rows grow downwards while angles grow counter-clockwise.
            const float dy = cy - (py + 0.5f);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < r0 || d > r1) continue;
            float a = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
            // Moves the angle into the turn starting at a0, so ranges across the ±180 seam work:
            // with a0 = 170 and a1 = 190, a pixel at -175 becomes 185 and is painted.
            while (a < a0)
                a += full;
            while (a > a0 + full)
                a -= full;
            if (a <= a1) Blend(px, py, c);
        }
    }
}

void Canvas::FillPolygon(std::span<const Pt> pts, Rgba c) {
    if (pts.size() < 3) return;
    float minY = pts[0].y;
    float maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<float> xs;
    for (int py = std::max(FirstCell(minY), 0); py < std::min(LastCell(maxY), m_h); ++py) {
        const float sy = py + 0.5f;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Pt a = pts[i];
            const Pt b = pts[(i + 1) % pts.size()];
            // Half-open rule: a vertex shared by two edges is counted once.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Edges are visited in point order, so the crossings must be sorted before each pair can
        // bound an inside span.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            for (int px = std::max(FirstCell(xs[i]), 0); px < std::min(LastCell(xs[i + 1]), m_w); ++px) {
                const float sx = px + 0.5f;
                // The right end is excluded, so shapes meeting at a vertical edge x = 4.5 do not
                // both blend pixel 4.
                if (sx >= xs[i] && sx < xs[i + 1]) Blend(px, py, c);
            }
        }
    }
}

void Canvas::Line(Pt a, Pt b, float width, Rgba c) {
    // Half the width is the reach around the segment. At y = 10 a horizontal line of width 1
    // covers rows 9 and 10, but width 0.8 reaches no pixel centre and draws nothing.
    const float r = width * 0.5f;
    const int x0 = std::max(FirstCell(std::min(a.x, b.x) - r), 0);
    const int x1 = std::min(LastCell(std::max(a.x, b.x) + r), m_w);
    const int y0 = std::max(FirstCell(std::min(a.y, b.y) - r), 0);
    const int y1 = std::min(LastCell(std::max(a.y, b.y) + r), m_h);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            if (SegmentDistance({px + 0.5f, py + 0.5f}, a, b) <= r) Blend(px, py, c);
}

void Canvas::VerticalGradient(int y0, int y1, Rgba top, Rgba bottom) {
    // Counts steps between rows, so the last row, y1 - 1, gets the full bottom colour. The minimum
    // of 1 keeps a single-row gradient from dividing by zero.
    const int span = std::max(y1 - y0 - 1, 1);
    for (int y = std::max(y0, 0); y < std::min(y1, m_h); ++y) {
        // Measured from the unclipped y0, so a gradient starting above the image keeps its slope.
        const Rgba c = Mix(top, bottom, static_cast<float>(y - y0) / span);
        for (int x = 0; x < m_w; ++x)
            Blend(x, y, c);
    }
}

}  // namespace artgen
