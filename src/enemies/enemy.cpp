/*
 * Runs the common life of an enemy: setup on the first frame, detection of the hero, damage,
 * status effects and death. OnFirstFrame collects the components and then applies startBehavior
 * and startAction. Hits come in through TakeDamage, damage over time through CheckDamagePerFrame;
 * both lower currentHealth and refresh the bar. Death goes through Die or, for blasts and bombers
 * killed in TakeDamage, straight to destroying the object. State changes here pass through
 * SetEnemyState, which may refuse them, so code after a call must not assume the new state.
 */
#include "enemies/enemy.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/check_target_helper.h"
#include "enemies/enemy_bomber_attack.h"
#include "enemies/enemy_spawn_item.h"
#include "enemies/health_bar_enemy_new.h"
#include "game/game_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/data/resources.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/effect_pool.h"
#include "platform/time/random.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace {

float Scatter(platform::Random& random, float range) {
    return random.Range(-range, range);
}

/// Health minus damage truncated towards zero, saturating: a bomber's self-destruct hands in
/// 2^31, which no int holds.
int Subtract(int health, float damage) {
    constexpr double kMin = -2147483647.0;
    constexpr double kMax = 2147483647.0;
    // Computed in double, which holds every 32-bit int exactly, and clamped before the cast
    // because converting an out-of-range value to int is undefined. Health 10 minus 2.9 leaves 8;
    // NaN damage counts as 0.
    const double d = std::trunc(static_cast<double>(damage));
    const double left = static_cast<double>(health) - (std::isnan(d) ? 0.0 : d);
    return static_cast<int>(left < kMin ? kMin : (left > kMax ? kMax : left));
}

}  // namespace

// The strings given to Op are also the names delayed calls use, as in Invoke("FinishSpawning"), so
// such a string must change in both places.
void Enemy::Describe(platform::TypeInfo<Enemy>& type) {
    type.Field("startAction", &Enemy::startAction, {"PATROL", "AIMPLAYER", "CHASING", "STAND"})
        .Field("startBehavior", &Enemy::startBehavior, {"NONE", "EATING", "BURROWUP", "PARACHUTE", "JUMPUP"})
        .Field("attackType", &Enemy::attackType, {"RANGE", "MELEE", "THROW", "CALLMINION", "BOMBER", "NONE"})
        .Field("detectPlayerAct", &Enemy::detectPlayerAct,
               {"WalkAndCheckAttack", "RunAndCheckAttack", "RushIntoPlayer", "Alarm"})
        .Field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct,
               {"WalkAndPatrol", "RunAndPatrol", "Stand"})
        .Field("hitBehavior", &Enemy::hitBehavior, {"ChasePlayer", "NONE", "CANKNOCKBACK"})
        .Field("dieBehavior", &Enemy::dieBehavior, {"NORMAL", "BLOWUP", "FALLOUT"})
        .Field("playerDieBehavior", &Enemy::playerDieBehavior, {"IDLE", "EATING"})
        .Field("spawnDelay", &Enemy::spawnDelay)
        .Field("enemyType", &Enemy::enemyType, {"ONGROUND", "INWATER", "FLY"})
        .Field("anim", &Enemy::anim)
        .Field("health", &Enemy::health)
        .Field("gravity", &Enemy::gravity)
        .Field("walkSpeed", &Enemy::walkSpeed)
        .Field("runSpeed", &Enemy::runSpeed)
        .Field("jumpShowUpForce", &Enemy::jumpShowUpForce)
        .Field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded)
        .Field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer)
        .Field("checkTarget", &Enemy::checkTarget)
        .Field("dismissPlayerDistance", &Enemy::dismissPlayerDistance)
        .Field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond)
        .Field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer)
        .Field("chasingOffset", &Enemy::chasingOffset)
        .Field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed)
        .Field("waterLayer", &Enemy::waterLayer)
        .Field("waterLimitUp", &Enemy::waterLimitUp)
        .Field("sockingTime", &Enemy::sockingTime)
        .Field("canBeFallDown", &Enemy::canBeFallDown)
        .Field("dieFX", &Enemy::dieFX)
        .Field("hitFX", &Enemy::hitFX)
        .Field("bloodPuddleFX", &Enemy::bloodPuddleFX)
        .Field("explosionFX", &Enemy::explosionFX)
        .Field("randomHitPoint", &Enemy::randomHitPoint)
        .Field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint)
        .Field("waitingTurn", &Enemy::waitingTurn)
        .Field("patrolLimitLeft", &Enemy::patrolLimitLeft)
        .Field("patrolLimitRight", &Enemy::patrolLimitRight)
        .Field("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent)
        .Field("parachuteObj", &Enemy::parachuteObj)
        .Field("healthBarOffset", &Enemy::healthBarOffset)
        .Field("canBeFreeze", &Enemy::canBeFreeze)
        .Field("timeFreeze", &Enemy::timeFreeze)
        .Field("dieFrozenFX", &Enemy::dieFrozenFX)
        .Field("canBeBurn", &Enemy::canBeBurn)
        .Field("timeBurn", &Enemy::timeBurn)
        .Field("canBeShock", &Enemy::canBeShock)
        .Field("timeShocking", &Enemy::timeShocking)
        .Field("soundDetectPlayer", &Enemy::soundDetectPlayer)
        .Field("soundHit", &Enemy::soundHit)
        .Field("soundDie", &Enemy::soundDie)
        .Field("soundDieBlow", &Enemy::soundDieBlow)
        .Field("soundSpawn", &Enemy::soundSpawn)
        .Field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack)
        .Field("scoreRewarded", &Enemy::scoreRewarded)
        .Op("FinishSpawning", &Enemy::FinishSpawning)
        .Op("LookAtPlayer", &Enemy::LookAtPlayer)
        .Op("EatingPlayer", &Enemy::EatingPlayer)
        .Op("DismissDetectPlayer", &Enemy::DismissDetectPlayer)
        .Op("UnFreeze", &Enemy::UnFreeze)
        .Op("BurnOut", &Enemy::BurnOut)
        .Op("UnShock", &Enemy::UnShock)
        .Op("IPlay", &Enemy::IPlay)
        .Op("IGameOver", &Enemy::IGameOver)
        .Op("IOnRespawn", &Enemy::IOnRespawn);
}

bool Enemy::isFacingRight() const {
    // Zero yaw is right; Flip writes 0 or 180 degrees, and the tolerance absorbs rounding in the
    // stored rotation.
    return std::fabs(GetTransform().Rotation().y) < 1e-4f;
}

void Enemy::Flip() {
    platform::Vec3 euler = GetTransform().EulerAngles();
    euler.y = isFacingRight() ? 180.0f : 0.0f;
    GetTransform().SetEulerAngles(euler);
}

void Enemy::OnEnable() {
    isPlaying = true;
}

void Enemy::OnFirstFrame() {
    controller = GetComponent<Controller2D>();
    currentHealth = health;
    moveSpeed = walkSpeed;

    const platform::Vec3 start = GetTransform().Position();
    // The patrol range is fixed around the starting point: start x 10 with limits 3 and 4 gives 7
    // to 14, however far the enemy later moves.
    _patrolLimitLeft = start.x - patrolLimitLeft;
    _patrolLimitRight = start.x + patrolLimitRight;

    if (enemyType == ENEMYTYPE::FLY) {
        if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
        gravity = 0.0f;
    }

    // The bar is optional: without the resource service, the template or the component in it,
    // healthBar is not assigned here, and later updates skip a null bar.
    if (platform::Resources* resources = GetEngine().Service<platform::Resources>()) {
        if (platform::TemplateRef bar = resources->LoadTemplate("HealthBar")) {
            platform::SceneObject* copy =
                GetScene().Instantiate(*bar, {healthBarOffset.x, healthBarOffset.y, 0.0f});
            if (HealthBarEnemyNew* b =
                    copy ? copy->GetComponentInChildren<HealthBarEnemyNew>(true) : nullptr) {
                healthBar = b;
                b->Init(&Object(), {healthBarOffset.x, healthBarOffset.y, 0.0f});
            }
        }
    }

    if (!anim) anim = GetComponentInChildren<platform::AnimatorComponent>();
    for (platform::Behaviour* b : GetComponents<platform::Behaviour>()) {
        // The shaking helper is a visual helper of its own; it is reached by name so that any
        // behaviour registered under that name serves.
        if (b->Type().name == "ShakingHelper") {
            shakingHelper = b;
            b->SetEnabled(false);
            break;
        }
    }
    if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();

    // A swimmer looks for water within 0.1 units of its start. Only a box collider has its top
    // used as the limit, lowered by 1 unit: a top at y 6 gives 5. Any other shape leaves
    // waterLimitUp at its configured value.
    if (enemyType == ENEMYTYPE::INWATER) {
        platform::Collider* water = nullptr;
        if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene()))
            water = physics->OverlapCircle({start.x, start.y}, 0.1f, waterLayer);
        if (!water)
            GetLog().Error("YOU NEED PLACE THIS: " + Object().Name() + " TO A WATER ZONE");
        else if (auto* box = dynamic_cast<platform::BoxCollider*>(water))
            waterLimitUp = box->Bounds().max.y - 1.0f;
    }

    ShowWarningIcon(false);

    // startBehavior sets the state first and startAction is applied after it, so CHASING can
    // replace that state with the IDLE pause of DelayBeforeChasePlayer.
    switch (startBehavior) {
        case STARTBEHAVIOR::NONE:
            SetEnemyState(ENEMYSTATE::WALK);
            break;
        case STARTBEHAVIOR::EATING:
            EatingPlayer();
            break;
        case STARTBEHAVIOR::BURROWUP:
            SoundManager::PlaySfx(soundSpawn);
            SetEnemyState(ENEMYSTATE::SPAWNING);
            AnimSetTrigger("spawn");
            Invoke("FinishSpawning", spawnDelay);
            break;
        case STARTBEHAVIOR::PARACHUTE:
            SetEnemyState(ENEMYSTATE::WALK);
            Parachute(true);
            break;
        case STARTBEHAVIOR::JUMPUP:
            SetEnemyState(ENEMYSTATE::WALK);
            velocity.y = jumpShowUpForce;
            break;
    }

    switch (startAction) {
        case STARTACTION::CHASING:
            DetectPlayer(0.0f);
            break;
        case STARTACTION::AIMPLAYER:
            moveSpeed = 0.0f;
            allowLookAtPlayer = true;
            break;
        case STARTACTION::PATROL:
        case STARTACTION::STAND:
            break;
    }
}

void Enemy::OnUpdate() {
    if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
    if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    if (HealthBarEnemyNew* bar = healthBar.Get()) {
        platform::Transform& t = bar->GetTransform();
        const platform::Vec3 s = t.LocalScale();
        // The sign is applied to the absolute scale, which keeps repeated frames stable: a bar at
        // -1 on a mirrored enemy stays at -1 instead of changing sign every frame.
        const float sign = GetTransform().LocalScale().x > 0.0f ? 1.0f : -1.0f;
        t.SetLocalScale({std::fabs(s.x) * sign, s.y, 0.0f});
    }
}

// Damage over time skips the hit effects, Hit and the blast branch of TakeDamage, so even an enemy
// with BLOWUP dies through Die here. The amount is taken off once per call, with no scaling by
// frame time.
void Enemy::CheckDamagePerFrame(float damage) {
    if (enemyState == ENEMYSTATE::DEATH) return;
    currentHealth = Subtract(currentHealth, damage);
    UpdateHealthBar();
    if (currentHealth <= 0) Die();
}

void Enemy::TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                       platform::Vec3 /*hitPoint*/) {
    const platform::Vec3 p = GetTransform().Position();
    // The hit point is not passed on: hitPos becomes the enemy's own position, and the hit counts
    // as a Normal bullet.
    TakeDamage(static_cast<float>(damage), force, instigator, {p.x, p.y}, BulletFeature::Normal);
}

void Enemy::TakeDamage(float damage, platform::Vec2 force, platform::SceneObject* instigator,
                       platform::Vec2 hitPosition, BulletFeature bulletType) {
    // The blast branch below sets isDead without entering DEATH, so both are tested. Without this
    // guard a further hit on a dead enemy could pay the score twice.
    if (isDead || enemyState == ENEMYSTATE::DEATH) return;
    currentHealth = Subtract(currentHealth, damage);
    hitPos = hitPosition;
    knockBackForce = force;
    platform::Random& random = GetRandom();
    if (hitFX) {
        PlaceEffect(hitFX, {hitPos.x + Scatter(random, randomHitPoint.x),
                            hitPos.y + Scatter(random, randomHitPoint.y)});
    }
    if (bloodPuddleFX) {
        const platform::Vec3 p = GetTransform().Position();
        PlaceEffect(bloodPuddleFX, {p.x + Scatter(random, randomBloodPuddlePoint.x),
                                    p.y + Scatter(random, randomBloodPuddlePoint.y)});
    }
    bool explosive = false;
    if (bulletType == BulletFeature::Explosion) explosive = true;
    // Comes before the health test, so even a killing shot applies it; Die then calls UnShock if
    // the effect is SHOKING.
    if (bulletType == BulletFeature::Shocking) Shoking(Time().DeltaTime() * damage, &Object());
    UpdateHealthBar();
    if (currentHealth > 0) {
        Hit();
        return;
    }
    // A violent death replaces Die: no DEATH state, no dieFX and no drops from EnemySpawnItem,
    // only a random blast template, a bomber's BlowUp and the score. An explosive bullet takes
    // this way for any enemy it kills, whatever the dieBehavior.
    if (explosive || dieBehavior == DIEBEHAVIOR::BLOWUP || attackType == ATTACKTYPE::BOMBER) {
        const platform::Vec3 p = GetTransform().Position();
        if (!explosionFX.empty()) {
            const platform::TemplateRef& blast =
                explosionFX[random.Range(0, static_cast<int>(explosionFX.size()))];
            if (blast) GetScene().Instantiate(*blast, p);
        }
        if (attackType == ATTACKTYPE::BOMBER) {
            if (EnemyBomberAttack* bomber =
                    bomberAttack ? bomberAttack.Get() : GetComponent<EnemyBomberAttack>())
                bomber->BlowUp();
        }
        // A bomber that blew itself up earned the hero nothing.
        if (instigator != &Object()) GiveScore();
        isDead = true;
        isPlaying = false;
        DestroyNow();
        return;
    }
    // FALLOUT replaces the whole velocity with an upward 8 and turns the controller's HandlePhysic
    // off, then continues into the normal death.
    if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
        velocity = {0.0f, 8.0f, 0.0f};
        if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
    }
    Die();
}

void Enemy::Hit() {
    SoundManager::PlaySfx(soundHit);
    if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(knockBackForce);
    if (hitBehavior == HITBEHAVIOR::ChasePlayer) DetectPlayer(0.0f);
}

void Enemy::KnockBack(platform::Vec2 /*force*/) {}

void Enemy::Parachute(bool /*openParachute*/) {}

// Does not destroy the object itself: it sets the flags and the DEATH state, then hands out drops,
// score and effects. enemyEffect chooses the extras: FREEZE adds dieFrozenFX at the last hit
// position, while EXPLOSION adds blood and blasts and swaps soundDie for soundDieBlow.
void Enemy::Die() {
    isPlaying = false;
    isDead = true;
    isPlayerDetected = false;
    SetEnemyState(ENEMYSTATE::DEATH);
    Parachute(false);
    ShowWarningIcon(false);
    const platform::Vec3 p = GetTransform().Position();
    if (dieFX) GetScene().Instantiate(*dieFX, p, std::nullopt);
    if (EnemySpawnItem* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    GiveScore();
    if (enemyEffect == ENEMYEFFECT::FREEZE && dieFrozenFX) PlaceEffect(dieFrozenFX, hitPos);
    if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
    if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
        platform::Random& random = GetRandom();
        // Puddles get twice the usual spread: a randomBloodPuddlePoint.x of 0.5 scatters them up
        // to 1 unit to either side.
        if (bloodPuddleFX) {
            for (int i = 0; i < random.RangeInclusive(2, 4); ++i)
                PlaceEffect(bloodPuddleFX, {p.x + Scatter(random, 2.0f * randomBloodPuddlePoint.x),
                                            p.y + Scatter(random, 2.0f * randomBloodPuddlePoint.y)});
        }
        if (!explosionFX.empty()) {
            for (int i = 0; i < random.RangeInclusive(1, 2); ++i)
                PlaceEffect(explosionFX[random.Range(0, static_cast<int>(explosionFX.size()))], {p.x, p.y});
        }
        SoundManager::PlaySfx(soundDieBlow);
    } else {
        SoundManager::PlaySfx(soundDie);
    }
}

void Enemy::EatingPlayer() {
    AnimSetBool("eating", true);
    SetEnemyState(ENEMYSTATE::EATING);
}

// isPlayerDetected works as a latch: further calls do nothing, so the sound and the sequence start
// once, until DismissDetectPlayer or Die clears the flag.
void Enemy::DetectPlayer(float delayChase) {
    if (isPlayerDetected) return;
    isPlayerDetected = true;
    SoundManager::PlaySfx(soundDetectPlayer);
    m_detect = StartSequence(DelayBeforeChasePlayer(delayChase));
}

void Enemy::DismissDetectPlayer() {
    isPlayerDetected = false;
}

// Pauses in IDLE under the warning icon for `delay` seconds, then walks or, for RushIntoPlayer,
// launches a rush at the hero. State and positions are read after the wait, since the enemy and
// the hero may have moved meanwhile.
platform::Sequence Enemy::DelayBeforeChasePlayer(float delay) {
    SetEnemyState(ENEMYSTATE::IDLE);
    ShowWarningIcon(true);
    co_await platform::WaitForSeconds{delay};
    ShowWarningIcon(false);
    // An attack that began during the wait keeps its state; going on would overwrite it with WALK.
    if (enemyState == ENEMYSTATE::ATTACK) co_return;
    SetEnemyState(ENEMYSTATE::WALK);
    if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;
    AnimSetTrigger("rushIntoPlayer");
    const ::Player* hero = GameManager::Instance ? GameManager::Instance->Player() : nullptr;
    const platform::Vec3 self = GetTransform().Position();
    if (hero) {
        const platform::Vec3 h = hero->GetTransform().Position();
        // Aims 0.5 above the hero's position. With the hero 3 right and 3.5 up, the vector is (3,
        // 4), its length 5 and the direction (0.6, 0.8); a near-zero length gives a zero direction
        // instead of a division by zero.
        const platform::Vec2 to{h.x - self.x, h.y + 0.5f - self.y};
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        rushIntoPlayerDirection =
            length > 0.00001f ? platform::Vec2{to.x / length, to.y / length} : platform::Vec2{};
    }
    SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
    SoundManager::PlaySfx(soundRushToPlayerAttack);
    if (hero) {
        const bool heroRight = hero->GetTransform().Position().x > self.x;
        if (heroRight != isFacingRight()) Flip();
    }
    // A rusher is spent after its rush.
    GetScene().Destroy(Object(), 2.0f);
}

void Enemy::IGameOver() {
    isPlaying = false;
    // A feeding enemy goes on eating after the game ends, whatever playerDieBehavior says.
    if (enemyState == ENEMYSTATE::EATING) return;
    SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::IDLE ? ENEMYSTATE::IDLE : ENEMYSTATE::WALK);
}

void Enemy::IOnRespawn() {
    isPlaying = true;
    SetEnemyState(ENEMYSTATE::WALK);
    // Detection is dropped so that the next DetectPlayer call starts the warning and the chase
    // again.
    DismissDetectPlayer();
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
    // EATING is sticky: it can be left only while a game manager exists and its state is Playing.
    // A refused request is dropped, not queued.
    if (enemyState == ENEMYSTATE::EATING &&
        !(GameManager::Instance && GameManager::Instance->State == GameState::Playing))
        return;
    enemyState = state;
}

void Enemy::SetEnemyEffect(ENEMYEFFECT effect) {
    const ENEMYEFFECT before = enemyEffect;
    enemyEffect = effect;
    // Runs only on leaving FREEZE, so a repeated freeze does not wake the animator. enemyEffect
    // already holds the new value by then.
    if (before == ENEMYEFFECT::FREEZE && effect != ENEMYEFFECT::FREEZE) Thaw();
}

void Enemy::Thaw() {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetEnabled(true);
}

void Enemy::AnimSetTrigger(platform::AnimKey name) {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger(name);
}

void Enemy::AnimSetBool(platform::AnimKey name, bool value) {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool(name, value);
}

void Enemy::AnimSetFloat(platform::AnimKey name, float value) {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetFloat(name, value);
}

void Enemy::FinishSpawning() {
    // The delayed call may arrive after the enemy has died, has moved on to another state or the
    // game has ended; WALK must not replace what is there then.
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) SetEnemyState(ENEMYSTATE::WALK);
}

void Enemy::LookAtPlayer() {
    allowLookAtPlayer = true;
}

void Enemy::ShowWarningIcon(bool show) const {
    if (platform::SceneObject* icon = warningIconDetectPlayer.Get()) icon->SetActive(show);
}

void Enemy::UpdateHealthBar() const {
    // A health above zero guards the division, and the casts keep the fraction: 25 of 100 gives
    // 0.25 rather than 0.
    if (HealthBarEnemyNew* bar = healthBar.Get(); bar && health > 0)
        bar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
}

void Enemy::PlaceEffect(const platform::TemplateRef& source, platform::Vec2 at) const {
    // Unset templates are skipped, so callers need no check of their own; the effect comes from
    // the scene's pool and is placed at z 0.
    if (source) platform::EffectPool::Of(GetScene()).Take(source, {at.x, at.y, 0.0f});
}

void Enemy::GiveScore() const {
    if (scoreRewarded != 0 && GameManager::Instance) GameManager::Instance->AddPoint(scoreRewarded);
}

void Enemy::DestroyNow() {
    GetScene().Destroy(Object());
}
