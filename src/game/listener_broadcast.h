#pragma once

#include "game/interfaces.h"

namespace platform {
class Scene;
}

/// Calls `event` on every behaviour that implements IListener on an active object of `scene`
/// (objects that survive loads included, disabled behaviours included), found afresh at the call.
/// A listener removed by an earlier one in the same broadcast is skipped.
void BroadcastListeners(platform::Scene& scene, void (IListener::*event)());
