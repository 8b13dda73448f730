/*
 * Renders a scene through its main camera, rebuilding one reused draw list per frame, and offers a
 * backend that only counts what it is given.
 */
#include "platform/render/render_backend.h"

#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace platform {

void RenderBackend::OnRender(Scene& scene) {
    const Camera* camera = Camera::Main(scene);
    if (!camera) {
        // Without this the list would still hold the previous frame's draws.
        m_list.Clear();
        DrawWithoutCamera();
        return;
    }
    BuildRenderList(scene, *camera, m_list);
    Draw(m_list);
}

void NullRenderBackend::Draw(const RenderList& list) {
    ++frames;
    sprites = list.Count(DrawKind::Sprite);
    lines = list.Count(DrawKind::Line);
    points = list.Count(DrawKind::Point);
}

void NullRenderBackend::DrawWithoutCamera() {
    ++frames;
    ++framesWithoutCamera;
    // These describe the latest frame only, while the frame counters add up.
    sprites = lines = points = 0;
}

}  // namespace platform
