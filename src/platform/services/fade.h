#pragma once

#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/color_target.h"
#include "platform/time/sequence.h"

namespace platform {

/// The fade's easing: 3t^2 - 2t^3 for t clamped to [0, 1].
[[nodiscard]] float FadeCurve(float t);

/// Fades `target` (a sprite renderer, a tile map, a panel group) to `color` over `duration` seconds
/// of game time, as a sequence of the behaviour that starts it:
/// `StartSequence(Fade(sprite, {1, 1, 1, 0}, 0.5f));` so that its stop-all or stop-handle ends it.
/// Red, green and blue take the target's values at once; alpha goes from the present alpha a0 to
/// `color.a` as a0 + (color.a - a0) * FadeCurve(t), t growing by frame time / duration. The first
/// step runs inside `StartSequence`; the last sets `color.a` exactly. A duration of 0 or less sets
/// the colour at once. A target that is destroyed meanwhile ends the fade. The target must be a
/// behaviour (its clock gives the frame time).
[[nodiscard]] Sequence Fade(Ref<ColorTarget> target, Color color, float duration);

}  // namespace platform
