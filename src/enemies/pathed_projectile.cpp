/*
 * Sends hazards along a straight line and removes them at its end. `PathedProjectileSpawner` makes
 * a copy on a timer and hands it a destination and a speed through `Initalize`; `PathedProjectile`
 * then moves itself each frame. Arrival, a lost destination and a permitted hit all finish in
 * `End`, which leaves the effect and destroys the object.
 */
#include "enemies/pathed_projectile.h"

#include "audio/sound_manager.h"
#include "enemies/projectile.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"
#include "player/player.h"

void PathedProjectile::Describe(platform::TypeInfo<PathedProjectile>& type) {
    type.Field("_destination", &PathedProjectile::_destination)
        .Field("_speed", &PathedProjectile::_speed)
        .Field("canBeKill", &PathedProjectile::canBeKill)
        .Field("DestroyEffect", &PathedProjectile::DestroyEffect)
        .Field("pointToGivePlayer", &PathedProjectile::pointToGivePlayer)
        .Field("soundDestroy", &PathedProjectile::soundDestroy)
        .Field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

// Has to be called before the first update unless the template sets a destination, because
// `OnUpdate` ends a projectile that has none.
void PathedProjectile::Initalize(platform::SceneObject* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::OnUpdate() {
    const platform::SceneObject* destination = _destination.Get();
    if (!destination) {
        // Its destination was removed: nothing would ever take it out of the level.
        End();
        return;
    }
    platform::Transform& transform = GetTransform();
    // Read anew each frame, so a destination that moves is followed.
    const platform::Vec3 goal = destination->GetTransform().Position();
    transform.SetPosition(platform::MoveTowards(transform.Position(), goal, _speed * Time().DeltaTime()));
    // The distance is squared, so 0.01 means within 0.1 units of the goal.
    if ((goal - transform.Position()).SqrLength() <= 0.01f) End();
}

void PathedProjectile::End() {
    // From the effect pool: the effect parks itself when it is over, and a saw ends every few seconds.
    if (DestroyEffect) platform::EffectPool::Of(GetScene()).Take(DestroyEffect, GetTransform().Position());
    GetScene().Destroy(Object());
}

// A hit destroys it whatever the damage. Points are a separate matter, given only when the
// instigator is a `Projectile` whose owner has a `Player`; other hits destroy it without scoring.
void PathedProjectile::TakeDamage(int /*damage*/, platform::Vec2 /*force*/, platform::SceneObject* instigator,
                                  platform::Vec3 /*hitPoint*/) {
    // Two hits in one tick find it before its teardown; it is removed (and scores) once.
    if (!canBeKill || Object().IsDestroyed()) return;
    // This marks the object as destroyed, which is what the check above sees on a second hit in
    // the same tick.
    End();
    SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    const Projectile* shot = instigator ? instigator->GetComponent<Projectile>() : nullptr;
    const platform::SceneObject* shooter = shot ? shot->Owner() : nullptr;
    GameManager* manager = GameManager::Instance.Get();
    if (shooter && shooter->GetComponent<Player>() && pointToGivePlayer != 0 && manager)
        manager->AddPoint(pointToGivePlayer);
}

void PathedProjectileSpawner::Describe(platform::TypeInfo<PathedProjectileSpawner>& type) {
    type.Field("Destination", &PathedProjectileSpawner::Destination)
        .Field("Projectile", &PathedProjectileSpawner::Projectile)
        .Field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect)
        .Field("spawnSound", &PathedProjectileSpawner::spawnSound)
        .Field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume)
        .Field("speed", &PathedProjectileSpawner::speed)
        .Field("fireRate", &PathedProjectileSpawner::fireRate);
}

void PathedProjectileSpawner::OnFirstFrame() {
    // Counting from the first frame delays the first shot by a full `fireRate`: starting at 2 s
    // with a rate of 3, it leaves at 5 s.
    nextFireRate = static_cast<float>(Time().Time());
    const std::string where = "PathedProjectileSpawner \"" + Object().Name() + "\": ";
    if (!Projectile) {
        GetLog().Error(where + "no Projectile template set; it sends nothing");
        // Remembered so that the error is logged once and `OnUpdate` stops early from then on.
        m_broken = true;
    } else if (!Destination) {
        GetLog().Error(where + "no Destination set; it sends nothing");
        m_broken = true;
    }
}

void PathedProjectileSpawner::OnUpdate() {
    if (m_broken) return;
    const GameManager* manager = GameManager::Instance.Get();
    // Nothing is sent outside play, and the time of the latest shot stays as it was.
    if (!manager || manager->State != GameState::Playing) return;
    const float now = static_cast<float>(Time().Time());
    if (now >= nextFireRate + fireRate) {
        // Set to the present time rather than moved on by `fireRate`, so a long gap is followed by
        // one shot and not a burst to catch up. A shot at 5.01 s puts the next at 8.01 s or later.
        nextFireRate = now;
        Fire();
    }
}

void PathedProjectileSpawner::Fire() {
    platform::Scene& scene = GetScene();
    const platform::Vec3 at = GetTransform().Position();
    if (platform::SceneObject* shot = scene.Instantiate(*Projectile, at)) {
        // The search includes children, so the template may carry the component below its root.
        if (PathedProjectile* pathed = shot->GetComponentInChildren<PathedProjectile>())
            pathed->Initalize(Destination.Get(), speed);
    }
    if (SpawnEffect) scene.Instantiate(*SpawnEffect, at);
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}
