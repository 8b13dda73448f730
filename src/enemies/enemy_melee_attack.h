#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// A close strike. The enemy's AI asks whether it may strike and whether the hero is in reach; the
/// attack animation delivers the blow at its keyframe (`Check4Hit`).
class EnemyMeleeAttack final : public platform::Behaviour {
public:
    platform::LayerMask targetPlayer;
    /// Origin of the reach ray; the own transform when unset.
    platform::Ref<platform::SceneObject> checkPoint;
    /// Centre of the strike; the own transform when unset.
    platform::Ref<platform::SceneObject> meleePoint;
    /// Length of the reach ray, world units.
    float detectDistance = 1.0f;
    /// Seconds between strikes.
    float meleeRate = 1.0f;
    /// Game time of the last strike.
    float lastShoot = 0.0f;
    /// The weapon, shown only on melee enemies.
    platform::Ref<platform::SceneObject> MeleeObj;
    /// Radius of the strike, world units.
    float meleeAttackZone = 0.7f;
    int meleeDamage = 20;
    std::vector<platform::AudioClipRef> soundAttacks;

    static void Describe(platform::TypeInfo<EnemyMeleeAttack>& type);

    [[nodiscard]] bool AllowAction() const;
    /// Whether the reach ray towards the facing side meets the hero.
    [[nodiscard]] bool CheckPlayer(bool isFacingRight) const;
    void Action();
    /// Animation event: the blow.
    void Check4Hit();
    /// Animation event: the end of the blow.
    void EndCheck4Hit();
    void EndAttack() {}
};
