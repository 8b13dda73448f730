/*
 * Runs an enemy in two steps per frame: `OnUpdate` decides on detection, facing and waiting, and
 * `OnLateUpdate` turns that into velocity, moves through the controller and then tries an attack.
 * The steps talk through shared fields, chiefly `isWaiting`, `isPlayerDetected`, `enemyState` and
 * `velocity`. Attacks have two stages: `CheckAttack` asks the module and starts an animation, and
 * the `Anim...` methods, called from the clips, do the damage, the shot, the throw or the
 * summoning. Hits and death interrupt this through `isSocking` and the sequences at the end.
 */
#include "enemies/smart_enemy_grounded.h"

#include <cmath>

#include "enemies/check_target_helper.h"
#include "enemies/enemy_bomber_attack.h"
#include "enemies/enemy_call_minion.h"
#include "enemies/enemy_melee_attack.h"
#include "enemies/enemy_range_attack.h"
#include "enemies/enemy_throw_attack.h"
#include "game/game_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

void SmartEnemyGrounded::Describe(platform::TypeInfo<SmartEnemyGrounded>& type) {
    // `AnimCallMinion` schedules "AllowCheckAttack" by the same string as its entry here, so
    // rename the two together.
    type.Op("CheckAttack", &SmartEnemyGrounded::CheckAttack)
        .Op("CallMinion", &SmartEnemyGrounded::CallMinion)
        .Op("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack)
        .Op("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart)
        .Op("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd)
        .Op("AnimThrow", &SmartEnemyGrounded::AnimThrow)
        .Op("AnimShoot", &SmartEnemyGrounded::AnimShoot)
        .Op("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
}

void SmartEnemyGrounded::OnFirstFrame() {
    Enemy::OnFirstFrame();
    controller = GetComponent<Controller2D>();
    // Taken from the facing so that the two start out in agreement; movement follows `_direction`,
    // while the probe and the attacks follow the facing.
    _direction = isFacingRight() ? platform::Vec2{1.0f, 0.0f} : platform::Vec2{-1.0f, 0.0f};
    _startPosition = GetTransform().Position().xy();
    _startScale = GetTransform().LocalScale().xy();
    isPlaying = true;
    isSocking = false;
    if (Controller2D* c = controller.Get()) c->collisions.faceDir = 1;
    // Looked up once. An enemy normally lacks some of these modules, so every use checks for null
    // first.
    rangeAttack = GetComponent<EnemyRangeAttack>();
    meleeAttack = GetComponent<EnemyMeleeAttack>();
    bomberAttack = GetComponent<EnemyBomberAttack>();
    throwAttack = GetComponent<EnemyThrowAttack>();
    callMinion = GetComponent<EnemyCallMinion>();
    // The weapon object is shown only when melee is the chosen attack, even if the melee module is
    // present.
    if (EnemyMeleeAttack* melee = meleeAttack.Get())
        if (platform::SceneObject* weapon = melee->MeleeObj.Get())
            weapon->SetActive(attackType == ATTACKTYPE::MELEE);
}

bool SmartEnemyGrounded::HeroPlaying() const {
    const GameManager* manager = GameManager::Instance.Get();
    const Player* hero = manager ? manager->Player() : nullptr;
    return hero && hero->isPlaying;
}

void SmartEnemyGrounded::Turn() {
    // Both must change together, or the enemy would walk one way while looking and attacking the
    // other.
    _direction = -_direction;
    Flip();
}

bool SmartEnemyGrounded::ObstacleAhead() {
    Controller2D* c = controller.Get();
    if (!c) return false;
    if (_direction.x > 0.0f && c->collisions.right) return true;
    if (_direction.x < 0.0f && c->collisions.left) return true;
    // A ledge counts only while standing on something; in the air there is no ground ahead either,
    // and that must not stop it.
    return !canBeFallDown && !c->isGrounedAhead(isFacingRight()) && c->collisions.below;
}

void SmartEnemyGrounded::OnUpdate() {
    Enemy::OnUpdate();
    const float dt = Time().DeltaTime();
    // The animator is fed before the early return below, so it stays current while the enemy is
    // stunned or idle. The velocity read here is what the previous frame left.
    AnimSetFloat("speed", std::abs(velocity.x));
    AnimSetBool("isRunning", std::abs(velocity.x) > walkSpeed);
    AnimSetBool("parachute", isParachute);
    // `HeroPlaying` also proves that the manager and the hero exist, which the unchecked accesses
    // below rely on.
    if (!isPlaying || isSocking || !HeroPlaying() || enemyEffect == ENEMYEFFECT::SHOKING) {
        velocity.x = 0.0f;
        return;
    }
    const Player* hero = GameManager::Instance->Player();
    const platform::Vec3 heroAt = hero->GetTransform().Position();
    const platform::Vec3 at = GetTransform().Position();

    // Noticing and losing the hero use different tests: the probe looks to the facing side, while
    // an enemy already alerted gives up by plain distance in any direction.
    if (isPlayerDetected) {
        if (platform::Distance(at, heroAt) > dismissPlayerDistance) DismissDetectPlayer();
    } else if (CheckTargetHelper* probe = checkTarget.Get()) {
        if (probe->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);
    }

    if ((isPlayerDetected && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer || isParachute) {
        // Keeps the enemy facing the hero: at x = 5 facing right with the hero at x = 3, it turns.
        if ((isFacingRight() && heroAt.x < at.x) || (!isFacingRight() && heroAt.x > at.x)) Turn();
        // Recomputed every frame here, so a chaser held up by a wall or ledge moves on as soon as
        // the way is clear, without the patrol's waiting time.
        isWaiting = ObstacleAhead();
        return;
    }

    if (isWaiting) {
        waitingTime += dt;
        // The pause must last `waitingTurn` seconds before the turn, and the timer is cleared only
        // with that turn.
        if (waitingTime >= waitingTurn && !isPlayerDetected) {
            isWaiting = false;
            waitingTime = 0.0f;
            Turn();
        }
    } else if (ObstacleAhead()) {
        isWaiting = true;
    } else if (!isPlayerDetected) {
        // A limit counts only when the enemy faces outward. With limits 0 and 10, at x = 0 it
        // waits when facing left, but after turning right it walks away instead of waiting again.
        if ((!isFacingRight() && at.x <= _patrolLimitLeft) || (isFacingRight() && at.x > _patrolLimitRight))
            isWaiting = true;
    }
}

void SmartEnemyGrounded::OnLateUpdate() {
    const GameManager* manager = GameManager::Instance.Get();
    if (!manager || manager->State != GameState::Playing) return;
    const float dt = Time().DeltaTime();
    Controller2D* c = controller.Get();
    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        // A falling corpse still needs moving although nothing else runs: from rest it reaches
        // 17.5 units per second downward after half a second.
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            // Its collisions were turned off at death: the body drops through everything.
            velocity.y += -35.0f * dt;
            if (c) c->Move(velocity * dt, false);
        } else {
            velocity = {};
        }
        return;
    }
    if (!HeroPlaying()) return;

    if (isWaiting) {
        velocity.x = 0.0f;
    } else {
        // On the ground the walking speed settles in about half the time it takes in the air.
        const float smoothing = c && c->collisions.below ? 0.1f : 0.2f;
        velocity.x =
            platform::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing, smoothing, dt);
    }
    velocity.y -= gravity * dt;
    // Applied every frame after gravity, so the fall levels off. With gravity 35, a 0.02 s frame
    // and a factor of 0.5, the downward speed goes 0.35, 0.525 and on towards 0.7.
    if (isParachute) velocity = velocity * parachuteSpeedPercent;
    if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE) {
        velocity.x = 0.0f;
    } else if (c && ((isPlayerDetected && _direction.x > 0.0f && c->collisions.right) ||
                     (_direction.x < 0.0f && c->collisions.left))) {
        velocity.x = 0.0f;
    }
    // Replaces the velocity worked out above, gravity included, so it has to come after it. The
    // grounded-only rule below still applies to the result.
    if ((enemyType == ENEMYTYPE::INWATER || enemyType == ENEMYTYPE::FLY) && isPlayerDetected) Steer();
    if (onlyMoveWhenGrounded && !(c && c->collisions.below)) velocity.x = 0.0f;
    if (c) c->Move(velocity * dt, false);

    // Standing idle has to be unbroken: a single frame of moving or of another state starts the
    // count again.
    if (isPlayerDetected && velocity.x == 0.0f && enemyState == ENEMYSTATE::IDLE) {
        countingStanding += dt;
        if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
    } else {
        countingStanding = 0.0f;
    }
    // Without this, gravity would keep adding up while the enemy stands, and it would drop at that
    // speed on leaving an edge.
    if (c && (c->collisions.above || c->collisions.below)) velocity.y = 0.0f;
    if (c && c->collisions.below) Parachute(false);
    Attacks();
}

void SmartEnemyGrounded::Steer() {
    if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
        const platform::Vec2 v = rushIntoPlayerDirection * rushIntoPlayerSpeed;
        velocity = {v.x, v.y, 0.0f};
        return;
    }
    if (enemyState != ENEMYSTATE::WALK) {
        velocity = {};
        return;
    }
    const platform::Vec3 heroAt = GameManager::Instance->Player()->GetTransform().Position();
    // Aims at the near side of the hero: with the hero at x = 10 and an offset of 2, an enemy
    // facing right heads for 8, one facing left for 12.
    const float side = isFacingRight() ? -std::abs(chasingOffset.x) : std::abs(chasingOffset.x);
    const platform::Vec3 aim{heroAt.x + side, heroAt.y + chasingOffset.y, 0.0f};
    const platform::Vec3 at = GetTransform().Position();
    const platform::Vec3 to{aim.x - at.x, aim.y - at.y, 0.0f};
    const float length = std::sqrt(to.x * to.x + to.y * to.y);
    // Scales the offset to `moveSpeed`: an offset of (3, 4) at speed 2 gives (1.2, 1.6). The
    // length test avoids dividing by zero on arrival.
    velocity = length < 0.00001f ? platform::Vec3{} : to * (moveSpeed / length);
    // Rewritten every frame in the WALK state, so for swimmers and flyers this overrides what
    // other methods set. Only the horizontal distance counts.
    allowCheckAttack = std::abs(aim.x - at.x) < 0.3f;
    if (enemyType == ENEMYTYPE::INWATER && at.y > waterLimitUp && velocity.y > 0.0f) velocity.y = 0.0f;
}

void SmartEnemyGrounded::Attacks() {
    if (isPlayerDetected && allowCheckAttack) {
        CheckAttack();
        return;
    }
    EnemyThrowAttack* thrower = throwAttack.Get();
    // An automatic thrower does not need to have detected the hero; its own `CheckPlayer` decides.
    if (attackType == ATTACKTYPE::THROW && thrower &&
        thrower->throwAction == EnemyThrowAttack::ThrowAction::ThrowAuto && thrower->AllowAction()) {
        SetEnemyState(ENEMYSTATE::ATTACK);
        if (thrower->CheckPlayer()) {
            thrower->Action();
            AnimSetTrigger("throw");
        } else if (enemyState == ENEMYSTATE::ATTACK) {
            SetEnemyState(ENEMYSTATE::WALK);
        }
    }
}

void SmartEnemyGrounded::CheckAttack() {
    switch (attackType) {
        case ATTACKTYPE::RANGE:
            // Range has no reach test of its own here. The trigger only starts the clip, and the
            // shot leaves in `AnimShoot`.
            if (EnemyRangeAttack* range = rangeAttack.Get(); range && range->AllowAction()) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                AnimSetTrigger("shoot");
                DetectPlayer(0.0f);
            }
            break;
        case ATTACKTYPE::MELEE:
            if (EnemyMeleeAttack* melee = meleeAttack.Get(); melee && melee->AllowAction()) {
                // Out of reach, an enemy still in ATTACK goes back to WALK, since `OnLateUpdate`
                // holds its walking speed at zero in any other state.
                if (melee->CheckPlayer(isFacingRight())) {
                    SetEnemyState(ENEMYSTATE::ATTACK);
                    melee->Action();
                    AnimSetTrigger("melee");
                } else if (enemyState == ENEMYSTATE::ATTACK) {
                    SetEnemyState(ENEMYSTATE::WALK);
                }
            }
            break;
        case ATTACKTYPE::THROW:
            if (EnemyThrowAttack* thrower = throwAttack.Get(); thrower && thrower->AllowAction()) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                if (thrower->CheckPlayer()) {
                    thrower->Action();
                    AnimSetTrigger("throw");
                } else {
                    SetEnemyState(ENEMYSTATE::WALK);
                }
            }
            break;
        case ATTACKTYPE::CALLMINION:
            if (EnemyCallMinion* minions = callMinion.Get(); minions && minions->CanCallMinion())
                CallMinion();
            break;
        case ATTACKTYPE::BOMBER:
            // Only gives the bomber module leave to look for its target; state and animation are
            // left alone.
            if (EnemyBomberAttack* bomber = bomberAttack.Get()) bomber->allowCheckTarget = true;
            break;
        case ATTACKTYPE::NONE:
            break;
    }
}

void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    SetEnemyState(ENEMYSTATE::ATTACK);
    // Stops `CheckAttack` from starting the call again on the next frame; `AnimCallMinion` lifts
    // this two seconds after the minions are called.
    allowCheckAttack = false;
}

void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->Check4Hit();
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->EndCheck4Hit();
}

void SmartEnemyGrounded::AnimThrow() {
    if (EnemyThrowAttack* thrower = throwAttack.Get()) thrower->Throw(isFacingRight());
}

void SmartEnemyGrounded::AnimShoot() {
    if (EnemyRangeAttack* range = rangeAttack.Get()) range->Shoot(isFacingRight());
}

void SmartEnemyGrounded::AnimCallMinion() {
    if (EnemyCallMinion* minions = callMinion.Get()) minions->CallMinion(isFacingRight());
    Invoke("AllowCheckAttack", 2.0f);
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    // Ends a patrol pause at once, so the chase does not begin with the enemy still waiting.
    isWaiting = false;
    Enemy::DetectPlayer(delayChase);
    switch (detectPlayerAct) {
        case DETECTPLAYER::WalkAndCheckAttack:
            moveSpeed = walkSpeed;
            break;
        case DETECTPLAYER::RunAndCheckAttack:
            moveSpeed = runSpeed;
            break;
        case DETECTPLAYER::RushIntoPlayer:
            // A rush replaces the attack, and its speed comes from `rushIntoPlayerSpeed` in
            // `Steer`, so `moveSpeed` is left as it was.
            allowCheckAttack = false;
            break;
        case DETECTPLAYER::Alarm:
            GetLog().Error("No set Alarm");
            break;
    }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
    isPlayerDetected = false;
    switch (dismissDetectPlayerAct) {
        case DISMISSDETECTPLAYER::WalkAndPatrol:
            moveSpeed = walkSpeed;
            break;
        case DISMISSDETECTPLAYER::RunAndPatrol:
            moveSpeed = runSpeed;
            break;
        case DISMISSDETECTPLAYER::Stand:
            // Patrol decisions go on as before, but the walking speed now settles to zero.
            moveSpeed = 0.0f;
            break;
    }
}

void SmartEnemyGrounded::Parachute(bool openParachute) {
    isParachute = openParachute;
    if (platform::SceneObject* chute = parachuteObj.Get()) chute->SetActive(openParachute);
}

void SmartEnemyGrounded::Hit() {
    if (!isPlaying) return;
    Enemy::Hit();
    // The base call may have killed it, and a dead enemy must not flinch or be stunned.
    if (isDead) return;
    AnimSetTrigger("hit");
    if (enemyState == ENEMYSTATE::EATING) {
        SetEnemyState(ENEMYSTATE::WALK);
        AnimSetBool("eating", false);
    }
    StartSequence(PushBack(sockingTime));
}

void SmartEnemyGrounded::KnockBack(platform::Vec2 /*force*/) {
    StartSequence(PushBack(timeShocking));
}

platform::Sequence SmartEnemyGrounded::PushBack(float delay) {
    isSocking = true;
    if (isDead) {
        Die();
        co_return;
    }
    co_await platform::WaitForSeconds{delay};
    // Whatever speed was left from before the stun is dropped, so the enemy starts again from
    // rest.
    velocity = {};
    isSocking = false;
    isPlaying = true;
}

void SmartEnemyGrounded::Die() {
    if (isDead) return;
    Enemy::Die();
    // Drops a pending `AllowCheckAttack`.
    CancelInvoke();
    for (platform::BoxCollider* box : GetComponents<platform::BoxCollider>())
        box->SetEnabled(false);
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        // A frozen enemy vanishes at once, with no death animation or delayed removal.
        Object().SetActive(false);
        return;
    }
    AnimSetTrigger("die");
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    // Ends a stun still running, which would otherwise set `isPlaying` back to true on a dead
    // enemy. It must come before the next line, or it would stop the removal too.
    StopAllSequences();
    StartSequence(DisableEnemy(2.0f));
}

platform::Sequence SmartEnemyGrounded::DisableEnemy(float delay) {
    co_await platform::WaitForSeconds{delay};
    GetScene().Destroy(Object());
}
