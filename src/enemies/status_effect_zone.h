#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"

/// A patch of the level that freezes, burns or shocks whatever stands in it (an ice vent, embers,
/// a charged plate): every frame, each thing of `targetLayer` inside its box collider that can take
/// the effect is given it again, so the effect lasts while it stays.
class StatusEffectZone final : public platform::Behaviour {
public:
    enum class Effect { Freeze = 0, Burn = 1, Shock = 2 };

    Effect effect = Effect::Freeze;
    /// Burn and shock: damage dealt every frame while the effect lasts.
    float damagePerFrame = 0.0f;
    platform::LayerMask targetLayer;

    static void Describe(platform::TypeInfo<StatusEffectZone>& type);

protected:
    void OnUpdate() override;
};
