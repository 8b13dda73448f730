#pragma once

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/render/render_list.h"

namespace platform {

class Scene;

/// Draws the scene once per tick, after the late-frame hooks (an `EngineSystem`: add it with
/// `Engine::AddSystem`). It finds the main camera, builds its render list and hands it to `Draw`.
/// A drawing backend (SDL in the app) derives from it; so does `NullRenderBackend`.
class RenderBackend : public EngineSystem {
public:
    void OnRender(Scene& scene) final;
    /// The list drawn in the latest frame with a camera (empty before).
    [[nodiscard]] const RenderList& LastList() const { return m_list; }

protected:
    /// Draw `list` in order: its view gives the world-to-screen mapping and the background.
    virtual void Draw(const RenderList& list) = 0;
    /// No main camera this frame: clear the screen (to black).
    virtual void DrawWithoutCamera() {}

private:
    RenderList m_list;
};

/// Draws nothing; counts what it would have drawn. What headless tests read.
class NullRenderBackend final : public RenderBackend {
public:
    std::int64_t frames = 0;
    std::int64_t framesWithoutCamera = 0;
    /// Items of the latest frame, by kind.
    int sprites = 0;
    int lines = 0;
    int points = 0;

protected:
    void Draw(const RenderList& list) override;
    void DrawWithoutCamera() override;
};

}  // namespace platform
