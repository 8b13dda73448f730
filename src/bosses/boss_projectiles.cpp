/*
 * Carries out the ranged attacks of bosses: a stone thrown at the hero, one-shot emitters of
 * pooled projectiles, a row that hangs and then drops together, and a flame that lights on the
 * ground under the hero. The tornado and the ring share FireFromPool, which sets a copy up before
 * activating it. The stone and the flame find the hero through GameManager::Instance and cope with
 * there being none. Where a type has an Init, it belongs before the first frame or update, which
 * reads or completes what it set. The row and the flame continue through delayed calls made by
 * name.
 */
#include "bosses/boss_projectiles.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/projectile.h"
#include "game/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/math/quat.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_emitter.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "player/player.h"

namespace {

/// The x and y of the unit vector from `from` to `to`; zero when they (nearly) meet.
platform::Vec2 Aim(platform::Vec3 from, platform::Vec3 to) {
    // Depth counts in the length but is dropped from the result. A target 3 right and 4 up at the
    // same depth gives (0.6, 0.8); one that is also 12 deeper gives about (0.23, 0.31), and so a
    // slower flight across the screen.
    const platform::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Avoids dividing by zero; ChasingStone::OnFirstFrame takes the zero vector to mean that there
    // is no aim yet.
    if (length <= 0.00001f) return {};
    return {d.x / length, d.y / length};
}

/// Takes an inactive copy of `source` from the pool at `at`, starts it as a projectile of `owner`
/// flying at `degrees`, and activates it.
void FireFromPool(platform::Scene& scene, const platform::TemplateRef& source, platform::Vec3 at,
                  platform::SceneObject& owner, float degrees, int damage, float speed) {
    if (!source) return;
    // Taken inactive so that Initialize has set owner, direction, damage and speed before
    // SetActive lets the copy run. A copy without a Projectile is activated as it is.
    platform::SceneObject* copy =
        platform::EffectPool::Of(scene).Take(source, at, platform::Quat::Identity(), false);
    if (!copy) return;
    // Angles run counter-clockwise from +x: 0 gives (1, 0), 90 gives (0, 1) and 180 gives (-1, 0).
    const float a = degrees * platform::kDeg2Rad;
    if (Projectile* shot = copy->GetComponentInChildren<Projectile>(true))
        shot->Initialize(&owner, {std::cos(a), std::sin(a)}, {0.0f, 0.0f}, false, false, damage, speed);
    copy->SetActive(true);
}

}  // namespace

// --- ChasingStone -------------------------------------------------------------------------------

void ChasingStone::Describe(platform::TypeInfo<ChasingStone>& type) {
    type.Field("speedMin", &ChasingStone::speedMin)
        .Field("speedMax", &ChasingStone::speedMax)
        .Field("ExplosionFx", &ChasingStone::ExplosionFx)
        .Field("destroySound", &ChasingStone::destroySound)
        .Field("isUseRadar", &ChasingStone::isUseRadar);
}

// Null while there is no game manager or it has no player; both callers test for that before using
// the position.
platform::SceneObject* ChasingStone::Hero() const {
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    return hero ? &hero->Object() : nullptr;
}

// Note the parameter order, y before x. Without a hero the direction stays as it was, but the
// radar choice is still taken over from the caller.
void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
    if (const platform::SceneObject* hero = Hero()) {
        const platform::Vec3 h = hero->GetTransform().Position();
        direction = Aim(GetTransform().Position(), {h.x + XOffset, h.y + YOffset, h.z});
    }
    isUseRadar = _isUseRadar;
}

void ChasingStone::OnFirstFrame() {
    player = Hero();
    // Covers a stone whose Init was not called or got no aim: it heads straight for the hero,
    // without an offset. An aim already set by Init is kept.
    if (direction.x == 0.0f && direction.y == 0.0f && player)
        direction = Aim(GetTransform().Position(), player->GetTransform().Position());
    // Drawn once per stone, so stones of one volley can differ in speed but each keeps its own for
    // the whole flight.
    speed = GetRandom().Range(speedMin, speedMax);
}

void ChasingStone::OnUpdate() {
    platform::Transform& t = GetTransform();
    const float step = speed * Time().DeltaTime();
    const platform::SceneObject* hero = player.Get();
    // Losing the hero while homing drops the stone to the straight flight below. So does reaching
    // it, and as isChasingPlayer is not set again here, the homing does not resume.
    if (isChasingPlayer && isUseRadar && hero) {
        const platform::Vec3 goal = hero->GetTransform().Position();
        // Moves at most one step and does not overshoot: at speed 3 and a frame of 0.02 s that is
        // 0.06 units. The heading of the chase is not stored, so the later straight flight uses
        // the aim taken at the start.
        const platform::Vec2 next = platform::MoveTowards(t.Position().xy(), goal.xy(), step);
        t.SetPosition({next.x, next.y, 0.0f});
        if ((goal.xy() - next).Length() < 0.1f) isChasingPlayer = false;
        return;
    }
    t.Translate({direction.x * step, direction.y * step, 0.0f}, platform::Transform::Space::World);
}

// The amount of damage is ignored: one hit is enough. The stone is deactivated, not destroyed.
void ChasingStone::TakeDamage(int /*damage*/, platform::Vec2 /*force*/, platform::SceneObject* /*instigator*/,
                              platform::Vec3 /*hitPoint*/) {
    if (ExplosionFx) GetScene().Instantiate(*ExplosionFx, GetTransform().Position());
    SoundManager::PlaySfx(destroySound, 0.7f);
    Object().SetActive(false);
}

// --- TornadoBullet ------------------------------------------------------------------------------

void TornadoBullet::Describe(platform::TypeInfo<TornadoBullet>& type) {
    type.Field("TA_twoDirection", &TornadoBullet::TA_twoDirection)
        .Field("damagePerBullet", &TornadoBullet::damagePerBullet)
        .Field("projectile", &TornadoBullet::projectile)
        .Field("bulletSpeed", &TornadoBullet::bulletSpeed)
        .Field("sound", &TornadoBullet::sound);
}

void TornadoBullet::Init(bool twoDirection, int _damagePerBullet, float _bulletSpeed) {
    TA_twoDirection = twoDirection;
    damagePerBullet = _damagePerBullet;
    bulletSpeed = _bulletSpeed;
}

// Runs at each activation, so an emitter reused from the pool is armed again for one more volley.
void TornadoBullet::OnEnable() {
    m_pending = true;
}

void TornadoBullet::OnUpdate() {
    if (!m_pending) return;
    // Cleared before firing, so one activation gives one volley even if another update comes
    // before the object is inactive.
    m_pending = false;
    SoundManager::PlaySfx(sound);
    const platform::Vec3 at = GetTransform().Position();
    FireFromPool(GetScene(), projectile, at, Object(), 0.0f, damagePerBullet, bulletSpeed);
    if (TA_twoDirection)
        FireFromPool(GetScene(), projectile, at, Object(), 180.0f, damagePerBullet, bulletSpeed);
    Object().SetActive(false);
}

// --- SpreadBullet -------------------------------------------------------------------------------

void SpreadBullet::Describe(platform::TypeInfo<SpreadBullet>& type) {
    type.Field("numberBullet", &SpreadBullet::numberBullet)
        .Field("damagePerBullet", &SpreadBullet::damagePerBullet)
        .Field("projectile", &SpreadBullet::projectile)
        .Field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

void SpreadBullet::OnEnable() {
    const platform::Vec3 at = GetTransform().Position();
    for (int i = 0; i < numberBullet; ++i) {
        // Ten projectiles stand 36 degrees apart, from 0 to 324, so the last does not double the
        // first. With a count of zero the loop is skipped and nothing is divided by it.
        const float degrees = 360.0f / static_cast<float>(numberBullet) * static_cast<float>(i);
        FireFromPool(GetScene(), projectile, at, Object(), degrees, damagePerBullet, bulletSpeed);
    }
    Object().SetActive(false);
}

// --- FallingProjectileBullet --------------------------------------------------------------------

void FallingProjectileBullet::Describe(platform::TypeInfo<FallingProjectileBullet>& type) {
    type.Field("bullet", &FallingProjectileBullet::bullet)
        .Field("speed", &FallingProjectileBullet::speed)
        .Field("delay", &FallingProjectileBullet::delay)
        .Field("space", &FallingProjectileBullet::space)
        .Field("numberBullet", &FallingProjectileBullet::numberBullet)
        .Op("Action", &FallingProjectileBullet::Action);
}

// Count, delay and spacing are read in OnFirstFrame, so later changes to them do not reshape the
// row. The speed is read only when Action releases it.
void FallingProjectileBullet::Init(int _numberBullet, float _delay, float _speed, float _space) {
    numberBullet = _numberBullet;
    delay = _delay;
    speed = _speed;
    space = _space;
}

void FallingProjectileBullet::OnFirstFrame() {
    platform::Transform& t = GetTransform();
    // Moves the row's own object to the left end, half the row's width away. Four projectiles 1.5
    // apart shift it by -2.25, and they then hang at -2.25, -0.75, 0.75 and 2.25 from the original
    // spot.
    t.Translate({-space * static_cast<float>(numberBullet - 1) / 2.0f, 0.0f, 0.0f},
                platform::Transform::Space::World);
    const platform::Vec3 at = t.Position();
    bullets.clear();
    if (bullet) {
        for (int i = 0; i < numberBullet; ++i) {
            platform::SceneObject* one =
                GetScene().Instantiate(*bullet, {at.x + space * static_cast<float>(i), at.y, at.z});
            if (one) bullets.emplace_back(one);
        }
    }
    // The name must match the one registered in Describe. With no template set, the call still
    // comes but finds an empty list.
    Invoke("Action", delay);
}

void FallingProjectileBullet::Action() {
    for (const platform::Ref<platform::SceneObject>& one : bullets) {
        platform::SceneObject* o = one.Get();
        // A projectile that no longer exists by the time of the release is skipped, and the rest
        // still fall.
        if (!o) continue;
        if (FallingProjectileBulletBullet* b = o->GetComponentInChildren<FallingProjectileBulletBullet>(true))
            b->Action({0.0f, -1.0f}, speed, &Object());
    }
}

// --- FallingProjectileBulletBullet --------------------------------------------------------------

void FallingProjectileBulletBullet::Describe(platform::TypeInfo<FallingProjectileBulletBullet>& type) {
    type.Field("targetLayer", &FallingProjectileBulletBullet::targetLayer)
        .Field("speed", &FallingProjectileBulletBullet::speed)
        .Field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX)
        .Field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion)
        .Field("damageToGive", &FallingProjectileBulletBullet::damageToGive);
}

void FallingProjectileBulletBullet::OnFirstFrame() {
    // The row may already have let it go in the same tick it was made.
    if (!Owner) allowMoving = false;
}

// Releases the projectile. The owner also serves as the mark of its row: OnFirstFrame holds back a
// projectile without one, and OnTriggerBegin compares it to recognise siblings.
void FallingProjectileBulletBullet::Action(platform::Vec2 _direction, float _speed,
                                           platform::SceneObject* owner) {
    direction = _direction;
    speed = _speed;
    Owner = owner;
    allowMoving = true;
    // Turns the local x axis to the flight direction, because OnUpdate moves along that axis only.
    // For (0, -1) the sprite's right side points down, and the move along x becomes a fall.
    GetTransform().SetRight({direction.x, direction.y, 0.0f});
}

void FallingProjectileBulletBullet::OnUpdate() {
    if (!allowMoving) return;
    GetTransform().Translate({speed * Time().DeltaTime(), 0.0f, 0.0f}, platform::Transform::Space::Self);
}

void FallingProjectileBulletBullet::OnTriggerBegin(platform::Collider& other) {
    // While it hangs, contacts are ignored, so something passing through the waiting row does not
    // set it off.
    if (!allowMoving) return;
    platform::SceneObject& o = other.Object();
    if (!targetLayer.Contains(o.Layer())) return;
    // Projectiles of the same row share an Owner and pass through each other; without this,
    // neighbours that touch could blow each other up if their layer is in targetLayer.
    if (const FallingProjectileBulletBullet* sibling = o.GetComponent<FallingProjectileBulletBullet>();
        sibling && sibling->Owner.Get() == Owner.Get())
        return;
    SoundManager::PlaySfx(soundExplosion);
    // Something on targetLayer that cannot take damage, still ends the projectile; only the damage
    // is left out.
    if (ICanTakeDamage* target = o.GetComponent<ICanTakeDamage>()) {
        const GameManager* manager = GameManager::Instance.Get();
        ::Player* hero = manager ? manager->Player() : nullptr;
        target->TakeDamage(damageToGive, {0.0f, 0.0f}, hero ? &hero->Object() : nullptr, {0.0f, 0.0f, 0.0f});
    }
    if (ExplosionFX) GetScene().Instantiate(*ExplosionFX, GetTransform().Position());
    // Cleared before the destruction so that a further contact or hit arriving before the object
    // is gone stops at the guard and does not explode twice.
    allowMoving = false;
    GetScene().Destroy(Object());
}

void FallingProjectileBulletBullet::TakeDamage(int /*damage*/, platform::Vec2 /*force*/,
                                               platform::SceneObject* /*instigator*/,
                                               platform::Vec3 /*hitPoint*/) {
    // It can be shot down only while falling; a hanging projectile shrugs off hits. Any amount of
    // damage is enough, and unlike an impact this plays no sound.
    if (!allowMoving) return;
    if (ExplosionFX) GetScene().Instantiate(*ExplosionFX, GetTransform().Position());
    allowMoving = false;
    GetScene().Destroy(Object());
}

// --- Boss_SuperAttackFlame ----------------------------------------------------------------------

void Boss_SuperAttackFlame::Describe(platform::TypeInfo<Boss_SuperAttackFlame>& type) {
    type.Field("layerGround", &Boss_SuperAttackFlame::layerGround)
        .Field("timeOn", &Boss_SuperAttackFlame::timeOn)
        .Field("timeOff", &Boss_SuperAttackFlame::timeOff)
        .Field("damage", &Boss_SuperAttackFlame::damage)
        .Field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys)
        .Field("effectChoose", &Boss_SuperAttackFlame::effectChoose, {"Effect1", "Effect2", "Effect3"})
        .Field("FX1", &Boss_SuperAttackFlame::FX1)
        .Field("FX2", &Boss_SuperAttackFlame::FX2)
        .Field("FX3", &Boss_SuperAttackFlame::FX3)
        .Field("box2D", &Boss_SuperAttackFlame::box2D)
        .Field("sound", &Boss_SuperAttackFlame::sound)
        .Op("TurnOn", &Boss_SuperAttackFlame::TurnOn)
        .Op("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

void Boss_SuperAttackFlame::OnFirstFrame() {
    // Copies the references of the chosen set, so TurnOn and TurnOff need not know which one it
    // was. Any value other than Effect1 or Effect2 falls to FX3.
    ParticlsSys =
        effectChoose == EffectType::Effect1 ? FX1 : (effectChoose == EffectType::Effect2 ? FX2 : FX3);
    for (const auto* group : {&FX1, &FX2, &FX3, &ParticlsSys}) {
        for (const platform::Ref<platform::ParticleEmitter>& fx : *group)
            if (platform::ParticleEmitter* e = fx.Get()) e->Object().SetActive(false);
    }
    // Unset: the damage area is the box on the flame's own object.
    if (!box2D) box2D = GetComponent<platform::BoxCollider>();
    // Switched off before the early returns below, so a flame that finds no hero or ground cannot
    // hurt anyone.
    if (platform::BoxCollider* box = box2D.Get()) box->SetEnabled(false);

    const GameManager* manager = GameManager::Instance.Get();
    const ::Player* hero = manager ? manager->Player() : nullptr;
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    if (!hero || !physics) return;
    const platform::Vec3 h = hero->GetTransform().Position();
    // Starts 1 above the hero's position, so that ground level with that position is still below
    // the start. With the hero at y 2 the ray runs from 3 down to -7.
    const platform::RaycastHit ground =
        physics->Raycast({h.x, h.y + 1.0f}, {0.0f, -1.0f}, 10.0f, layerGround);
    if (!ground.collider) return;
    // Placed once: the hero can walk away during the wait, and the flame does not follow.
    GetTransform().SetPosition({ground.point.x, ground.point.y, 0.0f});
    Invoke("TurnOn", timeOn);
}

void Boss_SuperAttackFlame::TurnOn() {
    if (platform::BoxCollider* box = box2D.Get()) box->SetEnabled(true);
    for (const platform::Ref<platform::ParticleEmitter>& fx : ParticlsSys) {
        if (platform::ParticleEmitter* e = fx.Get()) {
            // OnFirstFrame deactivated these objects, so starting the emission alone would show
            // nothing.
            e->Object().SetActive(true);
            e->emitting = true;
        }
    }
    SoundManager::PlaySfx(sound);
    // Counted from the lighting, so with timeOn at 1 the flame lights about 1 second after its
    // first frame and goes out about 1 second later.
    Invoke("TurnOff", timeOn);
}

void Boss_SuperAttackFlame::TurnOff() {
    // The flame's emitters only stop emitting and their objects stay active, while the object of
    // beginParticSys is deactivated outright.
    for (const platform::Ref<platform::ParticleEmitter>& fx : ParticlsSys)
        if (platform::ParticleEmitter* e = fx.Get()) e->emitting = false;
    if (platform::ParticleEmitter* begin = beginParticSys.Get()) {
        begin->emitting = false;
        begin->Object().SetActive(false);
    }
    if (platform::BoxCollider* box = box2D.Get()) box->SetEnabled(false);
}

void Boss_SuperAttackFlame::OnTriggerBegin(platform::Collider& other) {
    if (hitPlayer) return;
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    // A hero on the HidingZone layer is spared, and hitPlayer stays false, so a later contact can
    // still hurt.
    if (hero && hero->Object().Layer() == GetEngine().GetLayers().NameToLayer("HidingZone")) return;
    ::Player* touched = other.GetComponent<::Player>();
    // Contacts with anything but the player leave the flame's single hit unspent.
    if (!touched) return;
    touched->TakeDamage(damage, {0.0f, 0.0f}, &Object(), {0.0f, 0.0f, 0.0f});
    hitPlayer = true;
    // Ends the damage area early while the particles burn on until TurnOff, which can disable the
    // box again without effect.
    if (platform::BoxCollider* box = box2D.Get()) box->SetEnabled(false);
}
