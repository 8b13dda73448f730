#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/time/sequence.h"

namespace platform {
class Engine;
class Slider;
class Text;
}  // namespace platform

/// The share of a scene load a loading screen shows for a background load's `progress`: the load
/// stops at 0.9 until the switch, so 0.9 already reads as a full bar.
[[nodiscard]] float LoadingShare(float progress);
/// "p%" for a share 0..1, the whole-number percentage rounded down ("100%" for a full bar).
[[nodiscard]] std::string LoadingPercent(float share);

/// What every loader runs: starts loading scene `name` in the background and, every frame until the
/// switch, shows the share on `slider` and the percentage in `progressText` (each only when set).
/// Start it on the behaviour that owns the loading screen; the switch happens by itself at the end
/// of the tick after the request. An unknown scene is logged as an error and ends it at once.
[[nodiscard]] platform::Sequence LoadingSequence(platform::Engine* engine, std::string name,
                                                 platform::Ref<platform::Slider> slider,
                                                 platform::Ref<platform::Text> progressText);
