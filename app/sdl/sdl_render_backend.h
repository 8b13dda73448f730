#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/render_backend.h"
#include "sdl/prescaled_frames.h"
#include "sdl/sdl_geometry.h"
#include "sdl/sdl_text.h"
#include "sdl/sdl_textures.h"

namespace platform {
class Log;
struct Sprite;
struct UiDrawList;
}  // namespace platform

namespace dartblade {

/// Draws each frame's render list with an SDL renderer: sprites and tiles as textured quads
/// batched per image (one SDL_RenderGeometry call per run of one atlas page), the white flash as
/// a silhouette drawn over the sprite, texture offsets as wrapped pieces of the frame, lines as
/// strips and particles as squares; then the screen-space overlay. Presenting is the caller's.
class SdlRenderBackend final : public platform::RenderBackend {
public:
    /// What is drawn over the world each frame, in screen pixels.
    using Overlay = std::function<void(SdlRenderBackend&)>;

    SdlRenderBackend(SDL_Renderer* renderer, platform::Log& log, std::string fontFile);

    /// While set, frames are not drawn (ticks that a window catches up with are never shown).
    bool skipDraw = false;
    /// Draw upright frames as copies prepared at their drawn size and tint (see `PrescaledFrames`),
    /// fully opaque ones without blending. On by default for SDL's software renderer, where scaling,
    /// tinting and blending cost per pixel and batches cost nothing; off on GPU renderers, where all
    /// three are free and fewer batches matter more.
    bool softwareCopies = false;
    Overlay overlay;

    /// Draws the latest list again (a paused window still needs its picture after an expose).
    void Redraw();
    /// Screen-space text, top-left at `topLeft`.
    void DrawText(const std::string& text, platform::Vec2 topLeft, int pixelSize, platform::Color color);
    /// The canvases' widgets: images (quads and radial fills) and texts, in list order. Call from
    /// `overlay`, after the world.
    void DrawUi(const platform::UiDrawList& ui);
    /// The renderer lost its textures (SDL_RENDER_TARGETS_RESET / DEVICE_RESET).
    void ForgetTextures();

    /// What the latest drawn frame cost, for the frame-time report.
    [[nodiscard]] int DrawCalls() const { return m_drawCalls; }
    [[nodiscard]] int Items() const { return m_items; }
    [[nodiscard]] std::int64_t FramesDrawn() const { return m_framesDrawn; }
    /// Seconds the latest drawn frame took to hand its geometry to SDL (the drawing itself may
    /// happen at present time).
    [[nodiscard]] double LastDrawSeconds() const { return m_lastDrawSeconds; }
    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer; }

protected:
    void Draw(const platform::RenderList& list) override;
    void DrawWithoutCamera() override;

private:
    void DrawList(const platform::RenderList& list);
    void DrawSprite(const platform::RenderView& view, const platform::DrawItem& item);
    void DrawLine(const platform::RenderList& list, const platform::DrawItem& item);
    void DrawPoint(const platform::RenderView& view, const platform::DrawItem& item);
    /// The upright quad whose texture corners land at `topLeft` and `bottomRight` (whole screen
    /// pixels; swapped corners mirror), through a prepared copy. False when no copy can be made.
    bool DrawPrepared(TexturePage& page, SDL_Rect source, SDL_FPoint topLeft, SDL_FPoint bottomRight,
                      SDL_Color color);
    /// How a frame of `page` is blended: without blending when the fast path allows it.
    [[nodiscard]] SDL_BlendMode BlendFor(TexturePage& page, const platform::Sprite& sprite, SDL_Color color,
                                         bool upright);
    void FinishFrame();

    SDL_Renderer* m_renderer;
    platform::Log& m_log;
    TextureCache m_textures;
    TextRenderer m_text;
    GeometryBatch m_batch;
    PrescaledFrames m_prescaled;
    std::vector<SDL_FPoint> m_scratch;
    int m_drawCalls = 0;
    int m_items = 0;
    std::int64_t m_framesDrawn = 0;
    bool m_haveCamera = false;
    double m_lastDrawSeconds = 0.0;
};

}  // namespace dartblade
