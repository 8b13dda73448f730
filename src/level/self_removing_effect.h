#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

/// A short-lived effect that takes itself away `lifetime` seconds of game time after each
/// activation: deactivated, so a pooled copy goes back to its pool, or destroyed, for copies
/// nobody pools. An animation on the object restarts with each activation.
class SelfRemovingEffect final : public platform::Behaviour {
public:
    /// Seconds of game time.
    float lifetime = 0.5f;
    bool destroyInstead = false;

    static void Describe(platform::TypeInfo<SelfRemovingEffect>& type);

protected:
    void OnEnable() override;

private:
    platform::Sequence RemoveLater(float delay);
};
