#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"

namespace platform {
class CanvasGroup;
class Image;
class Transform;
}  // namespace platform

/// The boss's health across the top of the screen: its icon and a fill scaled to the health left.
/// Hidden until a boss's fight starts, and again once the boss has no health left.
class BossHealthbar final : public platform::Behaviour {
public:
    static inline platform::Ref<BossHealthbar> Instance;

    platform::Ref<platform::Image> bossIcon;
    /// The fill: the first child of the bar's first child.
    platform::Ref<platform::SceneObject> forceGroundSprite;
    float maxHealth = 0.0f;
    platform::Ref<platform::CanvasGroup> canvasG;

    static void Describe(platform::TypeInfo<BossHealthbar>& type);

    void Init(const platform::SpriteRef& icon, int _maxHealth);
    void UpdateHealth(int current);

protected:
    void OnCreate() override;
};
