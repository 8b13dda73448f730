#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

class Enemy;

/// A suicide bomber's fuse and blast. Once armed, the hero coming within `checkRadius` starts the
/// fuse: the bomber blinks for `delayBlowUp` seconds, then its bomb goes off and takes it along.
/// A bomber killed before that still leaves its bomb.
class EnemyBomberAttack final : public platform::Behaviour {
public:
    platform::LayerMask targetPlayer;
    /// Centre of the proximity check; the own transform when unset.
    platform::Ref<platform::SceneObject> checkPoint;
    float checkRadius = 2.0f;
    /// The bomb: a template carrying a `Grenade`, made to explode at once with the values below.
    platform::TemplateRef enemyBomb;
    /// Blast damage.
    int damageMax = 100;
    /// Blast radius, world units.
    float damageRadius = 5.0f;
    /// Armed by the enemy's attack dispatch.
    bool allowCheckTarget = false;
    /// Seconds of the fuse.
    float delayBlowUp = 1.0f;
    platform::AudioClipRef soundActiveBomb;
    bool isBlowingUp = false;
    bool isBlewUp = false;
    /// The bomber; looked up on the first frame.
    platform::Ref<Enemy> ownerEnemy;

    static void Describe(platform::TypeInfo<EnemyBomberAttack>& type);

    /// Arms the bomber.
    void Attack() { allowCheckTarget = true; }
    /// The bomb goes off here; only once.
    void BlowUp();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    platform::Sequence BlowUpCo();
    void Detonate();
};
