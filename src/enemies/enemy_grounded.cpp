/*
 * Drives a walking or hovering enemy through patrol, chase, attack, stun and death. OnUpdate makes
 * the decisions: it counts timers, chooses when to turn and starts attacks. OnLateUpdate then
 * moves the body according to the flags left behind, chiefly isPlaying, isSocking, isWaiting and
 * isDetectingPlayer. Melee swings and stuns are sequences that hold those flags for a while, and
 * Dead stops them all before it starts the chosen ending.
 */
#include "enemies/enemy_grounded.h"

#include <cmath>
#include <optional>

#include "audio/sound_manager.h"
#include "enemies/check_target_helper.h"
#include "enemies/enemy_spawn_item.h"
#include "enemies/health_bar_enemy_new.h"
#include "enemies/projectile.h"
#include "game/game_manager.h"
#include "level/block.h"
#include "level/simple_pathed_moving.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

// Dead schedules DestroyObject by its name as a string, so renaming that operation means changing
// both places.
void EnemyGrounded::Describe(platform::TypeInfo<EnemyGrounded>& type) {
    type.Field("gravity", &EnemyGrounded::gravity)
        .Field("moveSpeed", &EnemyGrounded::moveSpeed)
        .Field("waitingTurn", &EnemyGrounded::waitingTurn)
        .Field("sockingTime", &EnemyGrounded::sockingTime)
        .Field("BonusItem", &EnemyGrounded::BonusItem)
        .Field("HurtEffect", &EnemyGrounded::HurtEffect)
        .Field("DestroyEffect", &EnemyGrounded::DestroyEffect)
        .Field("isAllowChasingPlayer", &EnemyGrounded::isAllowChasingPlayer)
        .Field("canBeFallDown", &EnemyGrounded::canBeFallDown)
        .Field("dieBehavior", &EnemyGrounded::dieBehavior, {"NORMAL", "BLOWUP", "FALLOUT"})
        .Field("health", &EnemyGrounded::health)
        .Field("healthBarOffset", &EnemyGrounded::healthBarOffset)
        .Field("doPatrol", &EnemyGrounded::doPatrol)
        .Field("localLimitLeft", &EnemyGrounded::localLimitLeft)
        .Field("localLimitRight", &EnemyGrounded::localLimitRight)
        .Field("attackType", &EnemyGrounded::attackType,
               {"None", "Melee", "Fire", "Throw", "FireProjectileObj", "Spawn"})
        .Field("attackOnStart", &EnemyGrounded::attackOnStart)
        .Field("checkTargetHelper", &EnemyGrounded::checkTargetHelper)
        .Field("attackRate", &EnemyGrounded::attackRate)
        .Field("meleePoint", &EnemyGrounded::meleePoint)
        .Field("meleeAttackZone", &EnemyGrounded::meleeAttackZone)
        .Field("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer)
        .Field("meleeRate", &EnemyGrounded::meleeRate)
        .Field("meleeDamage", &EnemyGrounded::meleeDamage)
        .Field("rangePoint", &EnemyGrounded::rangePoint)
        .Field("rangeprojectile", &EnemyGrounded::rangeprojectile)
        .Field("bulletDamage", &EnemyGrounded::bulletDamage)
        .Field("bulletSpeed", &EnemyGrounded::bulletSpeed)
        .Field("angleThrow", &EnemyGrounded::angleThrow)
        .Field("throwForce", &EnemyGrounded::throwForce)
        .Field("throwPosition", &EnemyGrounded::throwPosition)
        .Field("_Grenade", &EnemyGrounded::_Grenade)
        .Field("spawnPoint", &EnemyGrounded::spawnPoint)
        .Field("spawnObj", &EnemyGrounded::spawnObj)
        .Field("spawnRate", &EnemyGrounded::spawnRate)
        .Field("maxSpawnActive", &EnemyGrounded::maxSpawnActive)
        .Field("chaseSpeed", &EnemyGrounded::chaseSpeed)
        .Field("offsetPlayerY", &EnemyGrounded::offsetPlayerY)
        .Field("finishDistance", &EnemyGrounded::finishDistance)
        .Field("soundRangAttack", &EnemyGrounded::soundRangAttack)
        .Field("soundSpawnttack", &EnemyGrounded::soundSpawnttack)
        .Field("hurtSound", &EnemyGrounded::hurtSound)
        .Field("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume)
        .Field("deadSound", &EnemyGrounded::deadSound)
        .Field("deadSoundVolume", &EnemyGrounded::deadSoundVolume)
        .Op("AnimFire", &EnemyGrounded::AnimFire)
        .Op("AnimSpawn", &EnemyGrounded::AnimSpawn)
        .Op("DestroyObject", &EnemyGrounded::DestroyObject);
}

// Works on the rotation's own component, not on degrees: it is 0 at yaw 0 and about 1 at yaw 180.
// The exact comparison holds because Flip sets only those two angles; a yaw in between would count
// as left.
bool EnemyGrounded::isFacingRight() const {
    return GetTransform().Rotation().y == 0.0f;
}

void EnemyGrounded::OnFirstFrame() {
    StartSequence(StartUp());
}

platform::Sequence EnemyGrounded::StartUp() {
    controller = GetComponent<Controller2D>();
    animator = GetComponent<platform::AnimatorComponent>();
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    currentHealth = health;
    CreateHealthBar();
    // Every walker gets its facing as its direction, whatever its speed: one that moves needs a
    // unit direction to patrol, and its probe and bullets need a side to look at.
    _direction = isFacingRight() ? platform::Vec2{1.0f, 0.0f} : platform::Vec2{-1.0f, 0.0f};
    // The counter starts full, so the first attack comes no sooner than one attackRate after the
    // start.
    attackRateCounter = attackRate;
    const float x = GetTransform().Position().x;
    // The limits are distances from the starting place: at x = 10 with 2 to the left and 3 to the
    // right, the patrol runs from 8 to 13.
    limitLeft = x - localLimitLeft;
    limitRight = x + localLimitRight;
    isPlaying = true;
    isSocking = false;
    isChasing = false;
    // OnUpdate does nothing until this is set, so it never works with an unset direction or attack
    // counter.
    m_started = true;
    co_await platform::WaitEndOfFrame{};
    if (Controller2D* c = controller.Get()) c->collisions.faceDir = -1;
}

// Having no bar is allowed: without the resource or its component healthBar stays unset, and the
// code that uses it tests for that.
void EnemyGrounded::CreateHealthBar() {
    platform::Resources* resources = GetEngine().Service<platform::Resources>();
    const platform::TemplateRef bar =
        resources ? resources->LoadTemplate("HealthBar") : platform::TemplateRef{};
    if (!bar) return;
    const platform::Vec3 offset{healthBarOffset.x, healthBarOffset.y, 0.0f};
    platform::SceneObject* copy = GetScene().Instantiate(*bar, offset);
    if (HealthBarEnemyNew* b = copy ? copy->GetComponentInChildren<HealthBarEnemyNew>(true) : nullptr) {
        healthBar = b;
        b->Init(&Object(), offset);
    }
}

// Also false when there is no manager or no hero, which makes the enemy stand still.
bool EnemyGrounded::HeroPlaying() const {
    const GameManager* manager = GameManager::Instance.Get();
    const Player* hero = manager ? manager->Player() : nullptr;
    return hero && hero->isPlaying;
}

void EnemyGrounded::Trigger(const char* name) {
    if (platform::AnimatorComponent* a = animator.Get()) a->SetTrigger(platform::AnimKey(name));
}

void EnemyGrounded::MirrorHealthBar() {
    HealthBarEnemyNew* bar = healthBar.Get();
    if (!bar) return;
    platform::Transform& t = bar->GetTransform();
    const platform::Vec3 s = t.LocalScale();
    // The absolute value below keeps the result stable. With the enemy at -1, a bar at 1 becomes
    // -1 and stays there; multiplying the signed value would turn it over on every frame.
    const float sign = GetTransform().LocalScale().x > 0.0f ? 1.0f : -1.0f;
    t.SetLocalScale({std::abs(s.x) * sign, s.y, 0.0f});
}

// Turns direction and yaw together, since movement and shots use _direction while isFacingRight
// and the grenade throw read the yaw.
void EnemyGrounded::Flip() {
    _direction = -_direction;
    GetTransform().SetEulerAngles({0.0f, isFacingRight() ? 180.0f : 0.0f, 0.0f});
}

void EnemyGrounded::OnUpdate() {
    if (!m_started || !isPlaying || isStop) return;
    const float dt = Time().DeltaTime();
    if (platform::AnimatorComponent* a = animator.Get()) a->SetFloat("speed", std::abs(velocity.x));
    MirrorHealthBar();
    // Counted down before the stun test below, so the attack pause also runs out while the enemy
    // is stunned. It does not run during a melee swing, because isPlaying is false then.
    attackRateCounter -= dt;
    if (isSocking || !HeroPlaying()) {
        velocity.x = 0.0f;
        return;
    }
    Controller2D* c = controller.Get();
    // The pause before a turn: isWaiting makes Patrol slow to a stop, and after waitingTurn
    // seconds the enemy flips and the blocking conditions are tested again from the next frame.
    if (isWaiting) {
        waitingTime += dt;
        if (waitingTime >= waitingTurn) {
            isWaiting = false;
            waitingTime = 0.0f;
            Flip();
        }
    } else if (c) {
        const float x = GetTransform().Position().x;
        // Walls and patrol limits count only on the side the enemy is heading for. Past a right
        // limit of 13 and already turned left, it walks back in instead of waiting again.
        const bool right = _direction.x > 0.0f;
        if ((right && c->collisions.right) || (_direction.x < 0.0f && c->collisions.left))
            isWaiting = true;
        else if (!canBeFallDown && c->collisions.below && !c->isGrounedAhead(velocity.x > 0.0f))
            isWaiting = true;
        else if (doPatrol && ((right && x > limitRight) || (!right && x < limitLeft)))
            isWaiting = true;
    }
    // This mode attacks whenever the pause is over, with no target needed, and leaves
    // isDetectingPlayer alone. The other branch sets that flag, which makes OnLateUpdate hold the
    // enemy in place while a target is in sight.
    if (attackOnStart) {
        DoAttack(nullptr);
    } else if (attackType != WeaponsType::None && !isSocking) {
        CheckTargetHelper* probe = checkTargetHelper.Get();
        platform::SceneObject* target = probe ? probe->CheckTarget(static_cast<int>(_direction.x)) : nullptr;
        isDetectingPlayer = target != nullptr;
        if (target) DoAttack(target);
    }
}

// Does nothing until the pause has run out. Cases that break restart the pause, while those that
// return leave it expired, so they are tried again on the next update.
void EnemyGrounded::DoAttack(platform::SceneObject* target) {
    if (attackRateCounter > 0.0f) return;
    switch (attackType) {
        case WeaponsType::Melee:
            StartSequence(CheckMeleeAttack(meleeAttackCheckPlayer));
            break;
        case WeaponsType::Fire:
            // Only the animation starts here; the projectile is created by AnimFire, which is
            // registered as an operation.
            Trigger("throw");
            break;
        case WeaponsType::Throw:
            ThrowGrenade();
            break;
        case WeaponsType::FireProjectileObj:
            // The ballistic archer paces itself; this build has none, so nothing is fired.
            (void)target;
            return;
        case WeaponsType::Spawn:
            // With the list full no pause is started, so the next update can try again with the
            // entries that SpawnObject has pruned.
            if (!SpawnObject()) return;
            break;
        case WeaponsType::None:
            return;
    }
    attackRateCounter = attackRate;
}

// Clearing isPlaying halts both updates for the swing. A miss gives control back right after the
// check, while a hit holds the enemy for another attackRate. With a delay of 0.1 and a rate of 1,
// an undisturbed hit leads to the next swing after about 0.1 + 1 + 1 = 2.1 seconds, because the
// attack counter stands still during the hold.
platform::Sequence EnemyGrounded::CheckMeleeAttack(float delay) {
    Trigger("attack");
    isPlaying = false;
    co_await platform::WaitForSeconds{delay};
    // An enemy stunned at the moment of the blow loses it.
    if (isSocking) {
        isPlaying = true;
        co_return;
    }
    const GameManager* manager = GameManager::Instance.Get();
    platform::SceneObject* point = meleePoint.Get();
    const platform::Vec2 at = (point ? point->GetTransform().Position() : GetTransform().Position()).xy();
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    platform::Collider* hit =
        manager ? world.OverlapCircle(at, meleeAttackZone, manager->playerLayer) : nullptr;
    ICanTakeDamage* victim = hit ? hit->Object().GetComponent<ICanTakeDamage>() : nullptr;
    if (victim) {
        victim->TakeDamage(meleeDamage, {}, &Object(), {});
        co_await platform::WaitForSeconds{attackRate};
    }
    isPlaying = true;
}

// Fires along _direction, which is purely horizontal, from rangePoint or from the enemy's own
// position when that is not set.
void EnemyGrounded::AnimFire() {
    if (!rangeprojectile) return;
    platform::SceneObject* point = rangePoint.Get();
    const platform::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    platform::SceneObject* shot = GetScene().Instantiate(*rangeprojectile, at);
    if (Projectile* p = shot ? shot->GetComponent<Projectile>() : nullptr)
        p->Initialize(&Object(), _direction, {}, false, false, bulletDamage, bulletSpeed);
    SoundManager::PlaySfx(soundRangAttack);
}

void EnemyGrounded::ThrowGrenade() {
    if (!_Grenade) return;
    platform::SceneObject* point = throwPosition.Get();
    const platform::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    platform::SceneObject* grenade = GetScene().Instantiate(*_Grenade, at);
    if (!grenade) return;
    // Thrown the way it faces: the scale the older rule reads never changes on a walker that
    // turns by its yaw, so that rule would throw every grenade to one side.
    const float angle = isFacingRight() ? angleThrow : 180.0f - angleThrow;
    // The force below is relative to the grenade, so this rotation decides where it flies. An
    // angleThrow of 60 gives 60 degrees to the right and 120 to the left, the same arc mirrored.
    grenade->GetTransform().SetEulerAngles({0.0f, 0.0f, angle});
    if (platform::Rigidbody* body = grenade->GetComponent<platform::Rigidbody>())
        body->AddRelativeForce({throwForce, 0.0f});
    Trigger("throw");
}

// Dead or inactive copies are cleared out only when the list is full. With a limit of 3 and one of
// three copies gone, this call returns false and the next one finds 2 entries and triggers the
// animation.
bool EnemyGrounded::SpawnObject() {
    if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
        Trigger("spawn");
        return true;
    }
    std::erase_if(activeSpawnedObj, [](const platform::Ref<platform::SceneObject>& o) {
        return !o || !o->ActiveInHierarchy();
    });
    return false;
}

// The copy is counted against maxSpawnActive only from here on, not from the moment the animation
// is triggered.
void EnemyGrounded::AnimSpawn() {
    if (!spawnObj) return;
    platform::SceneObject* point = spawnPoint.Get();
    const platform::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    if (platform::SceneObject* copy = GetScene().Instantiate(*spawnObj, at, std::nullopt))
        activeSpawnedObj.emplace_back(copy);
    SoundManager::PlaySfx(soundSpawnttack);
}

void EnemyGrounded::TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                               platform::Vec3 /*hitPoint*/) {
    // A dying body stays in the scene for a while, so later hits must not count again.
    if (isDead) return;
    pushForce = force;
    if (HurtEffect && instigator)
        platform::EffectPool::Of(GetScene()).Take(HurtEffect, instigator->GetTransform().Position());
    currentHealth -= static_cast<float>(damage);
    // The bar takes the remaining share: 30 damage to a full 100 leaves 70 and shows 0.7.
    if (HealthBarEnemyNew* bar = healthBar.Get()) bar->UpdateValue(currentHealth / health);
    // Exactly zero health is already death.
    bool dead = currentHealth <= 0.0f;
    // A block knocked up from below flattens whatever walks on it.
    if (instigator && instigator->GetComponent<Block>()) dead = true;
    if (dead)
        Dead();
    else
        HitEvent();
}

void EnemyGrounded::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (HurtEffect) platform::EffectPool::Of(GetScene()).Take(HurtEffect, GetTransform().Position());
    Trigger("hurt");
    StartSequence(PushBack(sockingTime));
}

// Holds the enemy for the stun through isSocking, which both updates test. Setting isPlaying at
// the end also releases an enemy that was hit in the middle of a melee swing.
platform::Sequence EnemyGrounded::PushBack(float delay) {
    isSocking = true;
    if (isDead) {
        Dead();
        co_return;
    }
    co_await platform::WaitForSeconds{delay};
    velocity = {};
    isSocking = false;
    isPlaying = true;
}

// Runs once per enemy, as isDead is set before anything else can lead back here.
void EnemyGrounded::Dead() {
    if (isDead) return;
    isDead = true;
    isPlaying = false;
    // A stun or melee swing still waiting would set isPlaying back to true and let the dead body
    // walk on.
    StopAllSequences();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    const platform::Vec3 at = GetTransform().Position();
    if (BonusItem) GetScene().Instantiate(*BonusItem, at, GetTransform().Rotation());
    Trigger("die");
    velocity.x = 0.0f;
    if (platform::BoxCollider* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    if (EnemySpawnItem* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    switch (dieBehavior) {
        case DIEBEHAVIOR::BLOWUP:
            if (DestroyEffect)
                platform::EffectPool::Of(GetScene()).Take(DestroyEffect, at + platform::Vec3{0, 0.5f, 0});
            GetScene().Destroy(Object());
            break;
        // The body hops up and then falls in OnLateUpdate. From 8 units/s against 35 units/s^2 it
        // peaks after about 0.23 s, some 0.9 units up, and is about 9.5 units below its start when
        // it is removed after 1 second.
        case DIEBEHAVIOR::FALLOUT:
            if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
            velocity = {0.0f, 8.0f, 0.0f};
            Invoke("DestroyObject", 1.0f);
            break;
        case DIEBEHAVIOR::NORMAL:
            // The body stays for one second, during which the death animation can play.
            Invoke("DestroyObject", 1.0f);
            break;
    }
    // A dead body no longer follows its path.
    if (SimplePathedMoving* path = GetComponent<SimplePathedMoving>()) GetScene().Destroy(*path);
}

void EnemyGrounded::DestroyObject() {
    GetScene().Destroy(Object());
}

void EnemyGrounded::Move(float dt) {
    Controller2D* c = controller.Get();
    if (!c) return;
    c->Move(velocity * dt, false);
    // Without this reset gravity would pile up while standing: at 35 units/s^2, two seconds on the
    // ground would add 70 units/s to the next fall.
    if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
}

void EnemyGrounded::OnLateUpdate() {
    const float dt = Time().DeltaTime();
    // A dead enemy falling out is the one case that still moves with isPlaying off, and it uses
    // its own fixed gravity, so flyers fall as well.
    if (!isPlaying) {
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y -= 35.0f * dt;
            if (Controller2D* c = controller.Get()) c->Move(velocity * dt, false);
        }
        return;
    }
    const GameManager* manager = GameManager::Instance.Get();
    if (isStop || !manager || manager->State != GameState::Playing || !HeroPlaying()) return;
    // Clears the whole velocity and skips the move, so gravity does not act in these states
    // either.
    if (isSocking || isDetectingPlayer) {
        velocity = {};
        return;
    }
    if (isChasing && isAllowChasingPlayer) {
        Chase(dt);
        return;
    }
    Patrol(dt);
}

void EnemyGrounded::Patrol(float dt) {
    const Controller2D* c = controller.Get();
    const float target = isWaiting ? 0.0f : _direction.x * moveSpeed;
    // Speed changes take longer in the air than on the ground. The member velocityXSmoothing
    // carries SmoothDamp's rate from frame to frame, so it must not become a local.
    const float smoothing = c && c->collisions.below ? 0.1f : 0.2f;
    velocity.x = platform::SmoothDamp(velocity.x, target, velocityXSmoothing, smoothing, dt);
    velocity.y -= gravity * dt;
    Move(dt);
}

// Sets the position directly instead of going through the controller, so walls and ground found by
// the controller do not stop a chase. Facing is shown by the sign of the x scale here, not by yaw
// as in Flip.
void EnemyGrounded::Chase(float dt) {
    const GameManager* manager = GameManager::Instance.Get();
    const Player* hero = manager ? manager->Player() : nullptr;
    if (!hero) return;
    platform::Transform& t = GetTransform();
    const platform::Vec3 heroAt = hero->GetTransform().Position();
    const int hiding = GetEngine().GetLayers().NameToLayer("HidingZone");
    // The test for a negative index keeps a project without this layer from treating the hero as
    // hidden.
    const bool heroHidden = hiding >= 0 && hero->Object().Layer() == hiding;
    const platform::Vec3 scale = t.LocalScale();
    // Heads for the saved waiting point until the hero leaves the hiding zone; the chase resumes
    // on the following frame.
    if (detectToWaiting) {
        t.SetPosition(platform::MoveTowards(t.Position(), waitingAfterPlayerGoHidingZone, chaseSpeed * dt));
        if (!heroHidden) detectToWaiting = false;
        return;
    }
    if (heroHidden) {
        isChasing = false;
        // A hidden hero ends the chase for an enemy with gravity. One without gravity keeps
        // isChasing set and waits 5 units above the place where the hero hid: for a hero at (4, 1)
        // that is (4, 6).
        if (gravity != 0.0f) {
            t.SetLocalScale({velocity.x > 0.0f ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
        } else {
            waitingAfterPlayerGoHidingZone = heroAt + platform::Vec3{0.0f, 5.0f, 0.0f};
            detectToWaiting = true;
            isChasing = true;
        }
        return;
    }
    const platform::Vec3 aim = heroAt + platform::Vec3{0.0f, offsetPlayerY, 0.0f};
    // The distance is measured to the hero itself, while the movement aims at a point
    // offsetPlayerY above it.
    if (platform::Distance(t.Position(), heroAt) > finishDistance)
        t.SetPosition(platform::MoveTowards(t.Position(), aim, chaseSpeed * dt));
    t.SetLocalScale({heroAt.x < t.Position().x ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
}
