#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

namespace platform {
class SpriteRenderer;
}

/// The small bar that floats over an enemy or a boss: hidden until the health changes, then shown
/// for `showTime` seconds and faded out over `hideSpeed`. Empty, it removes itself.
class HealthBarEnemyNew final : public platform::Behaviour {
public:
    /// The fill; its horizontal scale is the share of health left (its sprite pivots on the left).
    platform::Ref<platform::SceneObject> healthBar;
    /// Seconds the bar stays visible after a change.
    float showTime = 1.0f;
    /// Seconds of the fade-out.
    float hideSpeed = 0.5f;
    platform::Ref<platform::SpriteRenderer> backgroundImage;
    platform::Ref<platform::SpriteRenderer> barImage;
    /// The two colours as set in the template, remembered on the first frame.
    platform::Color oriBGImage;
    platform::Color oriBarImage;
    /// Followed every frame; the bar stays where it is once the target is gone.
    platform::Ref<platform::SceneObject> target;
    /// World units added to the target's position.
    platform::Vec3 offset;

    static void Describe(platform::TypeInfo<HealthBarEnemyNew>& type);

    /// Right after creating the bar.
    void Init(platform::SceneObject* follow, platform::Vec3 withOffset);
    /// `value` is the share of health left; 0 or less removes the bar.
    void UpdateValue(float value);
    /// Scheduled by name `showTime` seconds after a change.
    void HideBar();

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void RememberColors();
    void SetFill(float x) const;

    platform::SequenceHandle m_fadeBackground;
    platform::SequenceHandle m_fadeBar;
    bool m_colorsKnown = false;
};
