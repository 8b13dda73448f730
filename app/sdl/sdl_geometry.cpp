/*
 * Turns shapes into triangles and sends them to SDL in batches that keep the draw order.
 * GeometryBatch collects vertices and indices that share one texture and blend mode; Use flushes
 * them when either changes, and Flush hands them over in one SDL_RenderGeometry call. AddPolyline
 * feeds the batch with a rectangle for each segment and bevels at the corners. SplitWrapped stands
 * apart: it works out the pieces of a quad whose texture is shifted with wrap-around.
 */
#include "sdl/sdl_geometry.h"

#include <algorithm>
#include <cmath>

namespace dartblade {

using platform::Vec2;

SDL_Color ToSdlColor(platform::Color c) {
    if (c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f) return {255, 255, 255, 255};  // most draws
    // Clamping first keeps an out-of-range channel from wrapping round in the cast: 1.5 gives 255,
    // and 0.5 rounds from 127.5 to 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void GeometryBatch::Use(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != m_texture || blend != m_blend) {
        // Must come before the new state is stored, because Flush draws the queue with m_texture
        // and m_blend.
        Flush();
        m_texture = texture;
        m_blend = blend;
    }
}

void GeometryBatch::Quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& pos,
                         const std::array<SDL_FPoint, 4>& uv, SDL_Color color, SDL_BlendMode blend) {
    Use(texture, blend);
    // Taken after Use, which may have emptied the vertices. With 8 queued the base is 8 and the
    // indices below are 11, 10, 9 and 9, 8, 11, two triangles sharing a diagonal.
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back({pos[static_cast<std::size_t>(i)], color, uv[static_cast<std::size_t>(i)]});
    // Corners come bottom-left, bottom-right, top-right, top-left.
    for (int i : {3, 2, 1, 1, 0, 3})
        m_indices.push_back(base + i);
}

void GeometryBatch::Triangle(SDL_Texture* texture, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c,
                             SDL_Color color) {
    Use(texture, SDL_BLENDMODE_BLEND);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({a, color, {0.0f, 0.0f}});
    m_vertices.push_back({b, color, {0.0f, 0.0f}});
    m_vertices.push_back({c, color, {0.0f, 0.0f}});
    for (int i : {0, 1, 2})
        m_indices.push_back(base + i);
}

void GeometryBatch::Triangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                             const SDL_Vertex& c) {
    Use(texture, SDL_BLENDMODE_BLEND);
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), {a, b, c});
    for (int i : {0, 1, 2})
        m_indices.push_back(base + i);
}

void GeometryBatch::Flush() {
    if (m_indices.empty()) return;
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, m_blend);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
    }
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_triangles += static_cast<int>(m_indices.size() / 3);
    m_vertices.clear();
    m_indices.clear();
}

namespace {

// The pieces of [0, 1] when a wrapped offset `o` shifts the texture: fraction ranges of the quad and
// the frame fractions they show.
int Spans(float offset, std::array<std::array<float, 4>, 2>& out) {
    // Keeps the fraction, also for negatives: -0.25 becomes 0.75.
    const float o = offset - std::floor(offset);
    // A shift this near a whole frame would only add a sliver, so the frame stays in one piece.
    if (o <= 1e-6f || o >= 1.0f - 1e-6f) {
        out[0] = {0.0f, 1.0f, 0.0f, 1.0f};
        return 1;
    }
    // For o = 0.25 the first 0.75 of the quad shows the frame from 0.25 to 1, and the rest shows 0
    // to 0.25.
    out[0] = {0.0f, 1.0f - o, o, 1.0f};
    out[1] = {1.0f - o, 1.0f, 0.0f, o};
    return 2;
}

}  // namespace

// Crosses the spans of both axes and returns how many pieces were written: 1, 2 or 4. Entries of
// `out` past that count are left alone.
int SplitWrapped(platform::Rect frame, Vec2 offset, std::array<QuadPiece, 4>& out) {
    std::array<std::array<float, 4>, 2> xs{}, ys{};
    const int nx = Spans(offset.x, xs);
    const int ny = Spans(offset.y, ys);
    const float du = frame.max.x - frame.min.x;
    const float dv = frame.max.y - frame.min.y;
    int n = 0;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const auto& x = xs[static_cast<std::size_t>(i)];
            const auto& y = ys[static_cast<std::size_t>(j)];
            QuadPiece& p = out[static_cast<std::size_t>(n++)];
            p.from = {x[0], y[0]};
            p.to = {x[1], y[1]};
            // Frame fractions count up from the bottom; atlas V counts down from the top.
            p.uvFrom = {frame.min.x + x[2] * du, frame.max.y - y[2] * dv};
            p.uvTo = {frame.min.x + x[3] * du, frame.max.y - y[3] * dv};
        }
    }
    return n;
}

void AddPolyline(GeometryBatch& batch, std::span<const SDL_FPoint> points, float width, SDL_Color color) {
    if (points.size() < 2 || width <= 0.0f) return;
    const float half = width * 0.5f;
    // Half the width at right angles to the segment: for (0, 0) to (10, 0) and width 4 it is (0,
    // 2). Points that coincide give zero, which stands for no direction.
    auto normal = [half](SDL_FPoint a, SDL_FPoint b) -> SDL_FPoint {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len <= 1e-6f) return {0.0f, 0.0f};
        return {-dy / len * half, dx / len * half};
    };
    SDL_FPoint previous{0.0f, 0.0f};
    bool havePrevious = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const SDL_FPoint a = points[i], b = points[i + 1];
        const SDL_FPoint n = normal(a, b);
        // Skipped without touching `previous`, so the next corner still joins to the last segment
        // that was drawn.
        if (n.x == 0.0f && n.y == 0.0f) continue;
        const std::array<SDL_FPoint, 4> quad{
            SDL_FPoint{a.x + n.x, a.y + n.y}, SDL_FPoint{b.x + n.x, b.y + n.y},
            SDL_FPoint{b.x - n.x, b.y - n.y}, SDL_FPoint{a.x - n.x, a.y - n.y}};
        batch.Quad(nullptr, quad, {}, color);
        if (havePrevious) {
            // A bevel on both sides closes the notch the two rectangles leave at the corner.
            batch.Triangle(nullptr, a, {a.x + previous.x, a.y + previous.y}, {a.x + n.x, a.y + n.y}, color);
            batch.Triangle(nullptr, a, {a.x - previous.x, a.y - previous.y}, {a.x - n.x, a.y - n.y}, color);
        }
        previous = n;
        havePrevious = true;
    }
}

}  // namespace dartblade
