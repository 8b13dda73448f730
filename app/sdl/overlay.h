#pragma once

#include "platform/core/engine.h"
#include "platform/ui/ui_draw_list.h"
#include "sdl/sdl_render_backend.h"

namespace dartblade {

/// What is drawn over the world each frame: the canvases' widgets of the engine's scene, then the
/// game's text labels. Installs itself as the backend's overlay.
class ScreenOverlay final {
public:
    /// Both must outlive this overlay's use by the backend.
    ScreenOverlay(platform::Engine& engine, SdlRenderBackend& backend);

private:
    void Draw(SdlRenderBackend& backend);

    platform::Engine& m_engine;
    platform::UiDrawList m_ui;  // reused every frame
};

}  // namespace dartblade
