/*
 * Hooks itself into the render backend so that widgets, then text labels, are drawn over the
 * world.
 */
#include "sdl/overlay.h"

#include "game_setup.h"
#include "platform/render/screen.h"

namespace dartblade {

ScreenOverlay::ScreenOverlay(platform::Engine& engine, SdlRenderBackend& backend) : m_engine(engine) {
    // The callback holds `this`, so the overlay must stay at one address while the backend can
    // call it.
    backend.overlay = [this](SdlRenderBackend& b) { Draw(b); };
}

void ScreenOverlay::Draw(SdlRenderBackend& backend) {
    platform::BuildUiDrawList(m_engine.GetScene(), m_ui);
    backend.DrawUi(m_ui);
    const platform::Screen& screen = platform::Screen::Of(m_engine);
    for (const OverlayText& t : GameOverlay(m_engine, screen.width, screen.height))
        backend.DrawText(t.text, t.position, t.pixelSize, t.color);
}

}  // namespace dartblade
