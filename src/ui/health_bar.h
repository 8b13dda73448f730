#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

class Player;

/// The hero's health bar: every frame the fill's horizontal scale is the share of health left
/// (0..1), so a fill sprite that pivots on its left edge empties toward the left.
class HealthBar final : public platform::Behaviour {
public:
    /// The fill, scaled along its x axis.
    platform::Ref<platform::SceneObject> forceGroundSprite;
    /// Found in the scene on the bar's first frame.
    platform::Ref<::Player> player;

    static void Describe(platform::TypeInfo<HealthBar>& type);

    /// The share of health shown now, 0..1.
    [[nodiscard]] float Fill() const;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
