#pragma once

#include "platform/core/behaviour.h"

/// The base every boss derives from. A conversation that introduces a boss holds it as a
/// `BossManager` and wakes it with `Play` when the talk ends; the view keeper of the boss's own
/// object sets `exceedinglimit` while the boss presses against a side of the view (a dive ends
/// there). Not registered on its own: content names the concrete boss classes.
class BossManager : public platform::Behaviour {
public:
    /// Set by `boundwithincamera` every frame: the boss is outside the view's inner side limits.
    bool exceedinglimit = false;

    /// Wakes the boss. Nothing in the base.
    virtual void Play() {}
};
