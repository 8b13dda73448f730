#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// A hazard that flies straight to a fixed destination and is removed when it gets there (or,
/// with `canBeKill`, when an attack hits it). It deals no damage itself: its template carries
/// whatever hurts.
class PathedProjectile final : public platform::Behaviour, public ICanTakeDamage {
public:
    platform::Ref<platform::SceneObject> _destination;
    /// Units/s.
    float _speed = 0.0f;
    bool canBeKill = false;
    platform::TemplateRef DestroyEffect;
    /// Points for the hero when one of its projectiles destroys this one.
    int pointToGivePlayer = 0;
    platform::AudioClipRef soundDestroy;
    float soundDestroyVolume = 0.5f;

    static void Describe(platform::TypeInfo<PathedProjectile>& type);

    void Initalize(platform::SceneObject* destination, float speed);
    /// The damage and the force are ignored.
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnUpdate() override;

private:
    void End();
};

/// Sends a new `PathedProjectile` from its own position to `Destination` every `fireRate`
/// seconds of play.
class PathedProjectileSpawner final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> Destination;
    platform::TemplateRef Projectile;
    platform::TemplateRef SpawnEffect;
    platform::AudioClipRef spawnSound;
    float spawnSoundVolume = 0.5f;
    /// Flight speed handed to each projectile, units/s.
    float speed = 3.0f;
    /// Seconds between shots.
    float fireRate = 3.0f;
    /// Game time of the latest shot (of the first frame before the first shot).
    float nextFireRate = 0.0f;

    static void Describe(platform::TypeInfo<PathedProjectileSpawner>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Fire();
    bool m_broken = false;
};

/// Marks a scene object as a path point; nothing else.
class PathDefinition final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<PathDefinition>& /*type*/) {}
};
