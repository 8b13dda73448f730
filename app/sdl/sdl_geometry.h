#pragma once

#include <SDL.h>

#include <array>
#include <span>
#include <vector>

#include "platform/math/vec.h"

namespace dartblade {

/// Collects triangles that share one texture and blend mode and sends them with one
/// SDL_RenderGeometry call; a change of either sends what was collected first. Screen pixels.
/// Quads go in as top-left, top-right, bottom-right then bottom-right, bottom-left, top-left:
/// SDL's software renderer recognises that order and copies upright rectangles as blits instead
/// of rasterising two triangles pixel by pixel.
class GeometryBatch final {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

    /// A quad: `pos` and `uv` in the order bottom-left, bottom-right, top-right, top-left of the
    /// texture (any order works as long as both lists agree). `texture` may be null.
    void Quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& pos, const std::array<SDL_FPoint, 4>& uv,
              SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void Triangle(SDL_Texture* texture, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);
    /// A textured triangle.
    void Triangle(SDL_Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    /// Sends what was collected.
    void Flush();

    /// SDL_RenderGeometry calls since the last `ResetStats`.
    [[nodiscard]] int DrawCalls() const { return m_drawCalls; }
    [[nodiscard]] int Triangles() const { return m_triangles; }
    void ResetStats() { m_drawCalls = m_triangles = 0; }

private:
    void Use(SDL_Texture* texture, SDL_BlendMode blend);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
    int m_triangles = 0;
};

/// 0..1 colour to 0..255, clamped.
[[nodiscard]] SDL_Color ToSdlColor(platform::Color color);

/// Texture coordinates of a sprite frame with its texture offset applied: the frame wraps, so an
/// offset quad becomes up to four pieces, each a sub-rectangle of the frame. Fractions of the
/// quad (0..1 along its bottom and left edges) and the matching atlas UVs.
struct QuadPiece {
    platform::Vec2 from;    ///< fraction of the quad, (0, 0) bottom-left
    platform::Vec2 to;      ///< fraction of the quad, (1, 1) top-right
    platform::Vec2 uvFrom;  ///< atlas UV at `from`
    platform::Vec2 uvTo;    ///< atlas UV at `to`
};
/// `frame` is the frame's UV rectangle in the atlas with min = top-left texel corner (UV y down);
/// `offset` the texture offset in fractions of the frame (wraps; y up like the world).
/// Returns the number of pieces written (1, 2 or 4).
int SplitWrapped(platform::Rect frame, platform::Vec2 offset, std::array<QuadPiece, 4>& out);

/// Two triangles per segment of a polyline `width` pixels wide, and a bevel at each corner.
void AddPolyline(GeometryBatch& batch, std::span<const SDL_FPoint> points, float width, SDL_Color color);

}  // namespace dartblade
