#pragma once

#include <string>

namespace platform {

class AnimatorComponent;

/// Puts an animator's current sprite frame on screen. An engine service (`Engine::SetService`): the
/// drawing room installs one, so this room never needs to know how frames are drawn. Without one,
/// animators still run their states and events and nothing on screen changes.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    /// `animator` has just started showing `frame` (never ""). Called only when the frame changes.
    virtual void Present(AnimatorComponent& animator, const std::string& frame) = 0;
};

}  // namespace platform
