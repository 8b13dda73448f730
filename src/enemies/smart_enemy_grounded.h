#pragma once

#include "enemies/enemy.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

/// The configurable enemy: it patrols between its limits, pauses and turns at walls, ledges and
/// patrol ends, notices the hero through its probe, goes after it and starts the attack its
/// `attackType` names through the attack module on the same object. With `enemyType` INWATER or
/// FLY it steers freely to a point beside the hero instead of walking. Decisions are made every
/// frame; the move happens late in the frame, through `Controller2D`.
class SmartEnemyGrounded final : public Enemy {
public:
    /// Stunned after a hit: no decisions and no movement meanwhile.
    bool isSocking = false;
    /// (1, 0) or (-1, 0); every turn reverses it.
    platform::Vec2 _direction{1.0f, 0.0f};
    platform::Vec2 _startPosition;
    platform::Vec2 _startScale;
    bool isParachute = false;
    bool allowCheckAttack = true;

    static void Describe(platform::TypeInfo<SmartEnemyGrounded>& type);

    void DetectPlayer(float delayChase) override;
    void DismissDetectPlayer() override;
    void Parachute(bool openParachute) override;
    void Hit() override;
    void KnockBack(platform::Vec2 force) override;
    void Die() override;

    void CheckAttack();
    void CallMinion();
    void AllowCheckAttack() { allowCheckAttack = true; }
    void SetForce(float x, float y) { velocity = {x, y, 0.0f}; }

    // Animation events of the attack clips.
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimThrow();
    void AnimShoot();
    void AnimCallMinion();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    platform::Sequence PushBack(float delay);
    platform::Sequence DisableEnemy(float delay);
    /// Reverses `_direction` and the facing.
    void Turn();
    /// A wall ahead, or (unless it may fall) no ground ahead while standing.
    [[nodiscard]] bool ObstacleAhead();
    [[nodiscard]] bool HeroPlaying() const;
    void Steer();
    void Attacks();
};
