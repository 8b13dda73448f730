#pragma once

#include <string>

#include "platform/anim/frame_presenter.h"

namespace platform {

class SpriteLibrary;

/// Shows animation frames on sprite renderers: the animator's frame becomes the sprite of the first
/// sprite renderer on its object or below it (the one the after-image trail copies too). A frame the
/// library does not have leaves the sprite as it is; the controller loader has already named it.
class SpriteFramePresenter final : public FramePresenter {
public:
    explicit SpriteFramePresenter(const SpriteLibrary& library) : m_library(library) {}

    void Present(AnimatorComponent& animator, const std::string& frame) override;

private:
    const SpriteLibrary& m_library;
};

}  // namespace platform
