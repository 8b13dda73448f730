/*
 * Passes an animation frame from an animator to a sprite renderer, using the frame's name to find
 * the sprite in the library. Without a renderer, nothing happens.
 */
#include "platform/render/sprite_frame_presenter.h"

#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void SpriteFramePresenter::Present(AnimatorComponent& animator, const std::string& frame) {
    SpriteRenderer* renderer = animator.Object().GetComponentInChildren<SpriteRenderer>();
    if (!renderer) return;
    if (SpriteRef sprite = m_library.Find(frame)) renderer->sprite = std::move(sprite);
}

}  // namespace platform
