#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

/// The hero's sword combo. A press advances the combo and the swing animation of that stage plays;
/// the animation strikes (`Check4Hit`), plays the swing sound (`PlaySoundAttack`) and ends the
/// combo (`ComboEnd`), so the pace of the sword is the pace of its art. No cooldown.
class MeleeAttack final : public platform::Behaviour {
public:
    platform::LayerMask CollisionMask;
    /// Hit every target in the swing area, not only the first.
    bool multiDamage = false;
    int damageToGive = 30;
    /// Sword upgrade damage, read from the store on the first frame.
    int extraDamage = 0;
    /// Handed to every target hit, whatever the hero's facing.
    platform::Vec2 pushObject;
    /// Centre of the swing area; the hero itself when not set.
    platform::Ref<platform::SceneObject> MeleePoint;
    /// Radius of the swing area, world units.
    float areaSize = 1.0f;
    platform::AudioClipRef soundCombo1;
    platform::AudioClipRef soundCombo2;
    /// Taken from the effect pool where a swing connects.
    platform::TemplateRef hitEffect;
    int combo = 2;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60.0f;
    float _eqSize = 1.5f;
    /// 0 = no combo running.
    int currentCombo = 0;

    static void Describe(platform::TypeInfo<MeleeAttack>& type);

    /// Advances the combo by one stage, up to `combo` (at least to stage 1).
    void Attack();
    /// The strike, at the swing animation's striking frame: damages what lies in the swing area,
    /// and turns enemy projectiles back toward the enemies.
    void Check4Hit();
    /// The swing sound of stage 1 or 2; other stages are silent.
    void PlaySoundAttack(int comboStage);
    /// At the end of the combo animation: back to no combo.
    void ComboEnd();

protected:
    void OnFirstFrame() override;
};
