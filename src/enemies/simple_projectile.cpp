/*
 * Carries a pooled dart through one activation: enabling resets the flight, each update counts
 * down its life, moves it and then sweeps for hits, and the hit hooks deal damage and end it. How
 * it moves is chosen every frame from `isUseRadar`, `isDetect` and `target`: straight while
 * searching, towards a found target, or along its own axis without radar. The ways of ending share
 * `isDestroy`, so `DestroyProjectile` does its work once per activation.
 */
#include "enemies/simple_projectile.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/grenade.h"
#include "game/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/effect_pool.h"
#include "platform/services/screen_shake.h"
#include "platform/time/clock.h"
#include "player/player.h"

void SimpleProjectile::Describe(platform::TypeInfo<SimpleProjectile>& type) {
    type.Field("DestroyEffect", &SimpleProjectile::DestroyEffect)
        .Field("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer)
        .Field("timeToLive", &SimpleProjectile::timeToLive)
        .Field("newBulletEffect", &SimpleProjectile::newBulletEffect)
        .Field("soundHitEnemy", &SimpleProjectile::soundHitEnemy)
        .Field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume)
        .Field("soundHitNothing", &SimpleProjectile::soundHitNothing)
        .Field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume)
        .Op("DestroyProjectile", &SimpleProjectile::DestroyProjectile);
}

void SimpleProjectile::OnEnable() {
    Projectile::OnEnable();
    // The same object flies again after being deactivated, so the last flight's state must go.
    // With `isDestroy` left true, `DestroyProjectile` would return at once and the new flight
    // could not end through it.
    isDestroy = false;
    isDetect = false;
    target = nullptr;
    timeLiveCounter = timeToLive;
}

void SimpleProjectile::OnFirstFrame() {
    Projectile::OnFirstFrame();
}

void SimpleProjectile::OnUpdate() {
    const float dt = Time().DeltaTime();
    timeLiveCounter -= dt;
    // Life is checked before the move, so a dart that expires this frame neither flies nor hits
    // anything more.
    if (timeLiveCounter <= 0.0f) {
        DestroyProjectile();
        return;
    }
    platform::Transform& transform = GetTransform();
    if (!isDetect && isUseRadar) {
        // A target found here changes the flight from the next frame on; this frame still moves
        // straight, in world space.
        HomingSearch();
        const platform::Vec2 d = Direction();
        transform.Translate({(d.x + InitialVelocity().x) * Speed * dt, d.y * Speed * dt, 0.0f},
                            platform::Transform::Space::World);
    } else if (const platform::SceneObject* homing = target.Get()) {
        const platform::Vec2 goal = homing->GetTransform().Position().xy();
        // The step is at most `Speed * dt`: at speed 10 and a 0.02 s frame, 0.2 units.
        const platform::Vec2 next = platform::MoveTowards(Position2D(), goal, Speed * dt);
        transform.SetPosition({next.x, next.y, transform.Position().z});
        const platform::Vec2 to = goal - next;
        transform.SetRotation(platform::Quat::Euler(0.0f, 0.0f, std::atan2(to.y, to.x) * platform::kRad2Deg));
        // Within 0.1 units the target is dropped. The sweep below still gets its chance this
        // frame; if it hits nothing, the next update finds `isDetect` set without a target and
        // ends the flight.
        if (to.Length() < 0.1f) target = nullptr;
    } else if (isDetect) {
        // The target is gone or was reached without a hit.
        if (DestroyEffect) GetScene().Instantiate(*DestroyEffect, transform.Position());
        // Set before the blast, so a `DestroyProjectile` call made during the explosion does
        // nothing.
        isDestroy = true;
        if (isPower) Explode();
        Object().SetActive(false);
        return;
    } else {
        transform.Translate({Speed * dt, 0.0f, 0.0f}, platform::Transform::Space::Self);
    }
    // Runs after the move, so that the stretch tested includes this frame's step.
    ContactTest();
}

void SimpleProjectile::HomingSearch() {
    // The circle lies ahead of the dart and just touches it: at (0, 0) with direction (1, 0) and
    // radius 3, the centre is (3, 0) and it covers x from 0 to 6.
    const platform::Vec2 centre = Position2D() + Direction() * radarRadius;
    const int platformLayer = GetEngine().GetLayers().NameToLayer("Platform");
    // Only the first collider found counts: a plank or one of our own darts there means no target
    // this check, even with an enemy behind it.
    platform::Collider* found =
        platform::PhysicsWorld::Install(GetScene()).OverlapCircle(centre, radarRadius, LayerCollision);
    if (!found) return;
    platform::SceneObject& other = found->Object();
    if (other.Layer() == platformLayer) return;
    if (const SimpleProjectile* shot = other.GetComponent<SimpleProjectile>();
        shot && shot->Owner() == Owner())
        return;
    isDetect = true;
    target = &other;
}

void SimpleProjectile::DestroyProjectile() {
    if (isDestroy) return;
    // Raised before the effect and the blast, so that neither can lead back into a second ending.
    isDestroy = true;
    const platform::Vec3 at = GetTransform().Position();
    if (DestroyEffect) platform::EffectPool::Of(GetScene()).Take(DestroyEffect, at);
    if (isPower) Explode();
    Object().SetActive(false);
}

void SimpleProjectile::Explode() {
    if (!newBulletEffect) return;
    platform::SceneObject* blast = GetScene().Instantiate(*newBulletEffect, GetTransform().Position());
    if (!blast) return;
    // The `Grenade` may sit on the blast object or below it; `DoExplosion` is called directly
    // rather than left to the grenade's own flight.
    if (Grenade* grenade = blast->GetComponentInChildren<Grenade>()) grenade->DoExplosion();
}

void SimpleProjectile::OnCollideTakeDamage(const platform::RaycastHit& hit, ICanTakeDamage& takedamage) {
    // One sweep can report several hits. The nearest ends the flight, and this check keeps those
    // behind it from being damaged as well.
    if (isDestroy) return;
    takedamage.TakeDamage(Damage, {}, Owner(), {hit.point.x, hit.point.y, 0.0f});
    const GameManager* manager = GameManager::Instance.Get();
    const Player* hero = manager ? manager->Player() : nullptr;
    // Only the hero's own shots shake the screen.
    if (hero && Owner() == &hero->Object()) platform::ScreenShake(GetScene(), 0.1f, 60.0f, 1.5f);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(const platform::RaycastHit& /*hit*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::TakeDamage(int /*damage*/, platform::Vec2 /*force*/, platform::SceneObject* instigator,
                                  platform::Vec3 /*hitPoint*/) {
    if (pointToGivePlayer != 0 && instigator) {
        const Projectile* shot = instigator->GetComponent<Projectile>();
        const platform::SceneObject* shooter = shot ? shot->Owner() : nullptr;
        GameManager* manager = GameManager::Instance.Get();
        if (shooter && shooter->GetComponent<Player>() && manager) manager->AddPoint(pointToGivePlayer);
    }
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}
