/*
 * Paints a render list, UI lists and text through an SDL_Renderer. Draw and DrawWithoutCamera
 * start a frame by clearing the target, and both end in FinishFrame, which runs the overlay
 * callback and closes the frame for the text and prepared-copy caches. Sprites, lines, points and
 * UI shapes all go through the shared m_batch, while text is drawn directly, so the batch has to
 * be flushed before any text to keep the painting order. With SDL's software renderer, upright
 * sprites are preferably drawn from copies already scaled and tinted by m_prescaled; otherwise
 * they are textured quads from the atlas page.
 */
#include "sdl/sdl_render_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_draw_list.h"

namespace dartblade {

using platform::DrawItem;
using platform::DrawKind;
using platform::Vec2;

namespace {

SDL_FPoint ToScreen(const platform::RenderView& view, Vec2 world) {
    const Vec2 s = view.WorldToScreen(world);
    return {s.x, s.y};
}

// Halves round away from zero, so 10.5 becomes 11 and -0.5 becomes -1.
SDL_FPoint Snap(SDL_FPoint p) {
    return {std::round(p.x), std::round(p.y)};
}

// The point `fx` along the x-axis and `fy` along the y-axis of a parallelogram. With origin (100,
// 200), axes (32, 0) and (0, -48), the fractions (0.5, 1) give (116, 152).
SDL_FPoint Lerp(SDL_FPoint origin, SDL_FPoint ax, SDL_FPoint ay, float fx, float fy) {
    return {origin.x + ax.x * fx + ay.x * fy, origin.y + ax.y * fx + ay.y * fy};
}

}  // namespace

// m_prescaled is built from m_textures.Format(), so m_textures must stay declared before it in the
// class: members are initialised in declaration order, not in the order written here.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, platform::Log& log, std::string fontFile)
    : m_renderer(renderer),
      m_log(log),
      m_textures(renderer, &log),
      m_text(renderer, std::move(fontFile), &log),
      m_batch(renderer),
      m_prescaled(renderer, m_textures.Format()) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, the software shortcuts stay off and sprites take the
    // general path.
    softwareCopies = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderBackend::Draw(const platform::RenderList& list) {
    // Recorded even when drawing is skipped, so that a later Redraw repaints the right kind of
    // frame.
    m_haveCamera = true;
    if (!skipDraw) DrawList(list);
}

void SdlRenderBackend::DrawWithoutCamera() {
    m_haveCamera = false;
    if (skipDraw) return;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    m_items = 0;
    FinishFrame();
}

void SdlRenderBackend::Redraw() {
    if (m_haveCamera) {
        // Calls DrawList rather than Draw, so this branch paints even while skipDraw is set.
        DrawList(LastList());
    } else {
        DrawWithoutCamera();
    }
}

// Prepared copies are looked up by the address of their page, so they must go together with the
// pages; a copy left behind could answer for a new page that lands on the same address.
void SdlRenderBackend::ForgetTextures() {
    m_prescaled.Clear();
    m_textures.Clear();
    m_text.Clear();
}

void SdlRenderBackend::DrawText(const std::string& text, Vec2 topLeft, int pixelSize, platform::Color color) {
    // Shapes still waiting in the batch were asked for earlier and have to end up under the text.
    m_batch.Flush();
    m_text.Draw(text, topLeft, pixelSize, color);
}

// Items are painted in list order, later ones over earlier ones, with no sorting here. The
// measured time includes the overlay and the final flush but not presenting the frame.
void SdlRenderBackend::DrawList(const platform::RenderList& list) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const SDL_Color bg = ToSdlColor(list.view.background);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_batch.ResetStats();
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawKind::Sprite:
                DrawSprite(list.view, item);
                break;
            case DrawKind::Line:
                DrawLine(list, item);
                break;
            case DrawKind::Point:
                DrawPoint(list.view, item);
                break;
        }
    }
    m_items = static_cast<int>(list.items.size());
    FinishFrame();
    m_lastDrawSeconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
}

// The first flush puts the scene on the target before the overlay draws anything directly; the
// second sends what the overlay itself batched. The draw call count is read after both, so it
// includes the overlay.
void SdlRenderBackend::FinishFrame() {
    m_batch.Flush();
    if (overlay) overlay(*this);
    m_batch.Flush();
    m_text.EndFrame();
    m_prescaled.EndFrame();
    m_drawCalls = m_batch.DrawCalls();
    ++m_framesDrawn;
}

void SdlRenderBackend::DrawSprite(const platform::RenderView& view, const DrawItem& item) {
    // Corners come as the texture's bottom-left, bottom-right, top-right, top-left (mirroring is
    // already in them), so the quad is the parallelogram origin + x-axis + y-axis.
    const SDL_FPoint bl = ToScreen(view, item.corners[0]);
    const SDL_FPoint br = ToScreen(view, item.corners[1]);
    const SDL_FPoint tl = ToScreen(view, item.corners[3]);
    const SDL_FPoint ax{br.x - bl.x, br.y - bl.y};
    const SDL_FPoint ay{tl.x - bl.x, tl.y - bl.y};
    const SDL_Color color = ToSdlColor(item.color);
    const platform::Sprite* sprite = item.sprite.Get();
    TexturePage* page = sprite ? m_textures.For(*sprite) : nullptr;
    // A sprite whose page cannot be had is left out, while an item with no sprite at all goes on
    // to be drawn as a plain coloured quad.
    if (sprite && !page) return;  // reported once by the cache
    if (!page) {
        m_batch.Quad(nullptr, {bl, br, ToScreen(view, item.corners[2]), tl}, {}, color);
        return;
    }
    // True for mirrored frames too, since only the off-axis parts are tested. A quarter turn
    // fails, because its x-axis runs vertically on screen.
    const bool upright = ax.y == 0.0f && ay.x == 0.0f;
    // The common case first (an upright frame, no texture offset, no flash): a prepared copy, with no
    // texture coordinates to work out.
    const bool whole = item.textureOffset.x == 0.0f && item.textureOffset.y == 0.0f;
    if (softwareCopies && upright && whole && item.flash <= 0.0f &&
        DrawPrepared(*page, {sprite->x, sprite->y, sprite->width, sprite->height}, Snap(tl), Snap(br), color))
        return;
    // The frame's pixel rectangle becomes page fractions: x = 32 and width 16 on a page 128 wide
    // give 0.25 to 0.375. The max keeps a zero-sized page from dividing by zero.
    const float iw = 1.0f / static_cast<float>(std::max(1, page->width));
    const float ih = 1.0f / static_cast<float>(std::max(1, page->height));
    const platform::Rect frame{{static_cast<float>(sprite->x) * iw, static_cast<float>(sprite->y) * ih},
                               {static_cast<float>(sprite->x + sprite->width) * iw,
                                static_cast<float>(sprite->y + sprite->height) * ih}};
    std::array<QuadPiece, 4> pieces;
    const int n = SplitWrapped(frame, item.textureOffset, pieces);
    // A texture offset that still leaves a single piece, such as a whole number of frames, shows
    // the same picture as none, so the prepared copy will do here as well.
    if (softwareCopies && upright && !whole && n == 1 && item.flash <= 0.0f &&
        DrawPrepared(*page, {sprite->x, sprite->y, sprite->width, sprite->height}, Snap(tl), Snap(br), color))
        return;
    SDL_Texture* white = item.flash > 0.0f ? m_textures.WhiteOf(*page) : nullptr;
    const SDL_BlendMode blend = BlendFor(*page, *sprite, color, upright && n == 1);
    // The flash is a second pass over the same pieces with the white version of the page. Its
    // alpha is the sprite's alpha times the flash: 200 at a flash of 0.5 gives 100. Without a
    // flash `white` is null and only the first pass runs.
    for (SDL_Texture* texture : {page->texture, white}) {
        if (!texture) continue;
        SDL_Color c = color;
        if (texture == white)
            c = {255, 255, 255, static_cast<Uint8>(color.a * std::clamp(item.flash, 0.0f, 1.0f))};
        for (int i = 0; i < n; ++i) {
            const QuadPiece& p = pieces[static_cast<std::size_t>(i)];
            std::array<SDL_FPoint, 4> pos{
                Lerp(bl, ax, ay, p.from.x, p.from.y), Lerp(bl, ax, ay, p.to.x, p.from.y),
                Lerp(bl, ax, ay, p.to.x, p.to.y), Lerp(bl, ax, ay, p.from.x, p.to.y)};
            // Upright quads land on whole pixels: neighbours that share an edge in the world then
            // share it on screen, where a blit rounding each rectangle on its own would leave a
            // one-pixel seam between tiles.
            if (upright) {
                for (SDL_FPoint& q : pos)
                    q = Snap(q);
            }
            const std::array<SDL_FPoint, 4> uv{
                SDL_FPoint{p.uvFrom.x, p.uvFrom.y}, SDL_FPoint{p.uvTo.x, p.uvFrom.y},
                SDL_FPoint{p.uvTo.x, p.uvTo.y}, SDL_FPoint{p.uvFrom.x, p.uvTo.y}};
            m_batch.Quad(texture, pos, uv, c, texture == white ? SDL_BLENDMODE_BLEND : blend);
        }
    }
}

// Draws an upright frame from a copy made for exactly this size, mirroring and tint. The corners
// are the frame's own top-left and bottom-right after snapping, so a mirrored frame arrives with
// them swapped, and that is how flipX and flipY are found. True means the item is dealt with,
// false that the caller must draw it the general way.
bool SdlRenderBackend::DrawPrepared(TexturePage& page, SDL_Rect source, SDL_FPoint topLeft,
                                    SDL_FPoint bottomRight, SDL_Color color) {
    PrescaledFrames::Key key;
    key.page = &page;
    key.x = source.x;
    key.y = source.y;
    key.w = source.w;
    key.h = source.h;
    key.flipX = bottomRight.x < topLeft.x;
    key.flipY = bottomRight.y < topLeft.y;
    const float left = std::min(topLeft.x, bottomRight.x), right = std::max(topLeft.x, bottomRight.x);
    const float top = std::min(topLeft.y, bottomRight.y), bottom = std::max(topLeft.y, bottomRight.y);
    key.width = static_cast<int>(right - left);
    key.height = static_cast<int>(bottom - top);
    if (key.width <= 0 || key.height <= 0) return true;  // nothing to see
    // One byte per channel, red highest: opaque red packs to 0xFF0000FF. As the tint is part of
    // the key, each colour gets its own copy, and a sprite that fades steadily asks for a new one
    // at each alpha step.
    key.color = (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) |
                (std::uint32_t{color.b} << 8) | std::uint32_t{color.a};
    bool opaque = false;
    SDL_Texture* texture = m_prescaled.Get(key, opaque);
    if (!texture) return false;
    // Mirroring and tint are already in the copy, so it is drawn with plain coordinates and white.
    // Tinting here again would apply the colour twice.
    m_batch.Quad(
        texture,
        {SDL_FPoint{left, bottom}, SDL_FPoint{right, bottom}, SDL_FPoint{right, top}, SDL_FPoint{left, top}},
        {SDL_FPoint{0.0f, 1.0f}, SDL_FPoint{1.0f, 1.0f}, SDL_FPoint{1.0f, 0.0f}, SDL_FPoint{0.0f, 0.0f}},
        {255, 255, 255, 255}, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

// Chooses overwriting instead of blending when the result would be the same: an opaque frame with
// no tint and full alpha. The cheap tests stand first so that IsOpaque is asked only when its
// answer matters.
SDL_BlendMode SdlRenderBackend::BlendFor(TexturePage& page, const platform::Sprite& sprite, SDL_Color color,
                                         bool upright) {
    const bool untinted = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    return softwareCopies && upright && untinted &&
                   m_textures.IsOpaque(page, sprite.x, sprite.y, sprite.width, sprite.height)
               ? SDL_BLENDMODE_NONE
               : SDL_BLENDMODE_BLEND;
}

void SdlRenderBackend::DrawUi(const platform::UiDrawList& ui) {
    using platform::UiDrawKind;
    for (const platform::UiDrawItem& item : ui.items) {
        const SDL_Color color = ToSdlColor(item.color);
        if (item.kind == UiDrawKind::Text) {
            const auto anchor = static_cast<int>(item.alignment);
            // The alignment value counts a three by three grid row by row. Value 5 gives 5 % 3 = 2
            // and 5 / 3 = 1, so (1.0, 0.5): right edge, middle height.
            const Vec2 align{static_cast<float>(anchor % 3) * 0.5f, static_cast<float>(anchor / 3) * 0.5f};
            m_batch.Flush();
            m_text.Draw(item.text, item.rect, static_cast<int>(std::lround(item.fontSize)), item.color,
                        align);
            continue;
        }
        const std::size_t first = item.firstVertex;
        // Clamped to the vertices that exist, so a range running past the end is cut short, and
        // one starting past the end is skipped below.
        const std::size_t end = std::min<std::size_t>(first + item.vertexCount, ui.vertices.size());
        if (end <= first) continue;
        const platform::Sprite* sprite = item.sprite.Get();
        TexturePage* page = sprite ? m_textures.For(*sprite) : nullptr;
        if (sprite && !page) continue;
        // The list's UVs run 0..1 across the frame; the atlas wants them across the page.
        const auto atlasUv = [&](Vec2 uv) -> SDL_FPoint {
            if (!page) return {0.0f, 0.0f};
            return {(static_cast<float>(sprite->x) + uv.x * static_cast<float>(sprite->width)) /
                        static_cast<float>(std::max(1, page->width)),
                    (static_cast<float>(sprite->y) + uv.y * static_cast<float>(sprite->height)) /
                        static_cast<float>(std::max(1, page->height))};
        };
        const auto& v = ui.vertices;
        // Quads come as top-left, top-right, bottom-right, top-left, bottom-right, bottom-left.
        const bool quad = end - first == 6 && v[first].position == v[first + 3].position &&
                          v[first + 2].position == v[first + 4].position &&
                          v[first].position.y == v[first + 1].position.y &&
                          v[first].position.x == v[first + 5].position.x;
        // A recognised quad can use the prepared copy or a plain blit, where two loose triangles
        // would have to be rasterised.
        if (quad) {
            const platform::UiVertex& tl = v[first];
            const platform::UiVertex& tr = v[first + 1];
            const platform::UiVertex& br = v[first + 2];
            const platform::UiVertex& bl = v[first + 5];
            auto at = [](Vec2 p) { return Snap({p.x, p.y}); };
            if (page && softwareCopies) {
                // The part of the frame the quad shows, in page pixels.
                auto px = [&](float u, int origin, int size) {
                    return origin + static_cast<int>(std::lround(u * static_cast<float>(size)));
                };
                const int x0 = px(std::min(tl.uv.x, br.uv.x), sprite->x, sprite->width);
                const int x1 = px(std::max(tl.uv.x, br.uv.x), sprite->x, sprite->width);
                const int y0 = px(std::min(tl.uv.y, br.uv.y), sprite->y, sprite->height);
                const int y1 = px(std::max(tl.uv.y, br.uv.y), sprite->y, sprite->height);
                SDL_FPoint a = at(tl.position), b = at(br.position);
                // The source rectangle is always given left to right and top to bottom, so UVs
                // that run backwards are expressed by swapping the corners, which DrawPrepared
                // reads as mirroring.
                if (tl.uv.x > br.uv.x) std::swap(a.x, b.x);
                if (tl.uv.y > br.uv.y) std::swap(a.y, b.y);
                if (DrawPrepared(*page, {x0, y0, x1 - x0, y1 - y0}, a, b, color)) continue;
            }
            const SDL_BlendMode blend = page ? BlendFor(*page, *sprite, color, true) : SDL_BLENDMODE_BLEND;
            m_batch.Quad(page ? page->texture : nullptr,
                         {at(bl.position), at(br.position), at(tr.position), at(tl.position)},
                         {atlasUv(bl.uv), atlasUv(br.uv), atlasUv(tr.uv), atlasUv(tl.uv)}, color, blend);
            continue;
        }
        // Any other shape goes in as separate triangles, unsnapped. One or two vertices left over
        // at the end are ignored.
        for (std::size_t i = first; i + 2 < end; i += 3) {
            auto vertex = [&](const platform::UiVertex& u) {
                return SDL_Vertex{{u.position.x, u.position.y}, color, atlasUv(u.uv)};
            };
            m_batch.Triangle(page ? page->texture : nullptr, vertex(v[i]), vertex(v[i + 1]),
                             vertex(v[i + 2]));
        }
    }
    // Leaves nothing waiting, so whatever is drawn directly after this call lands on top of the
    // UI.
    m_batch.Flush();
}

void SdlRenderBackend::DrawLine(const platform::RenderList& list, const DrawItem& item) {
    const std::size_t first = item.firstPoint;
    const std::size_t end = std::min<std::size_t>(first + item.pointCount, list.linePoints.size());
    // Fewer than two points make no segment.
    if (end <= first + 1) return;
    // The scratch list is reused from line to line to save allocations, so its contents only last
    // until the next DrawLine.
    m_scratch.clear();
    for (std::size_t i = first; i < end; ++i)
        m_scratch.push_back(ToScreen(list.view, list.linePoints[i]));
    // A line never thins to nothing on screen: one pixel at least.
    const float width = std::max(1.0f, item.width * list.view.PixelsPerUnit());
    AddPolyline(m_batch, m_scratch, width, ToSdlColor(item.color));
}

void SdlRenderBackend::DrawPoint(const platform::RenderView& view, const DrawItem& item) {
    const SDL_FPoint c = ToScreen(view, item.corners[0]);
    // The square is never smaller than one pixel: a width of 0.01 at 32 pixels per unit would give
    // a half size of 0.16, which is raised to 0.5. Screen y grows downwards, so the bottom corners
    // below are the ones with `half` added.
    const float half = std::max(0.5f, item.width * view.PixelsPerUnit() * 0.5f);
    m_batch.Quad(nullptr,
                 {SDL_FPoint{c.x - half, c.y + half}, SDL_FPoint{c.x + half, c.y + half},
                  SDL_FPoint{c.x + half, c.y - half}, SDL_FPoint{c.x - half, c.y - half}},
                 {}, ToSdlColor(item.color));
}

}  // namespace dartblade
