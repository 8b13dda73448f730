#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

/// The hero's sword combo. The hero advances the combo; the attack animations strike
/// (`Check4Hit`), play the swing sounds and end the combo.
class MeleeAttack final : public platform::Behaviour {
public:
    platform::LayerMask CollisionMask;
    /// Hit every target in the swing area, not only the first.
    bool multiDamage = false;
    int damageToGive = 30;
    /// Sword upgrade damage.
    int extraDamage = 0;
    platform::Vec2 pushObject;
    platform::Ref<platform::SceneObject> MeleePoint;
    /// Radius of the swing area, world units.
    float areaSize = 1.0f;
    platform::AudioClipRef soundCombo1;
    platform::AudioClipRef soundCombo2;
    platform::TemplateRef hitEffect;
    int combo = 2;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60.0f;
    float _eqSize = 1.5f;
    /// 0 = no combo running.
    int currentCombo = 0;

    static void Describe(platform::TypeInfo<MeleeAttack>& type);

    /// Advances the combo by one stage, up to `combo`.
    void Attack();
    /// The strike, at the swing animation's striking frame.
    void Check4Hit();
    void PlaySoundAttack(int comboStage);
    void ComboEnd();
};
