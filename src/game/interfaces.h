#pragma once

#include "platform/math/vec.h"

namespace platform {
class SceneObject;
}

/// Everything that can be hurt. Damage is an integer; a hit point of (0, 0, 0) means none was given.
class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;
    virtual void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                            platform::Vec3 hitPoint) = 0;
};

/// The game events the game manager broadcasts to every behaviour that listens.
class IListener {
public:
    virtual ~IListener() = default;
    virtual void IPlay() {}
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    virtual void IGameOver() {}
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}
};

/// A level object told that the hero (or a pushable prop) stands on it.
class IStandOnEvent {
public:
    virtual ~IStandOnEvent() = default;
    virtual void StandOnEvent(platform::SceneObject* instigator) = 0;
};

/// Something with a life of its own that a level run reports: enemies, bosses, practice targets.
/// Implementing it is all an object needs for the trace to list its health; nothing registers.
class IHasHealth {
public:
    virtual ~IHasHealth() = default;
    /// Health left now (not the maximum).
    [[nodiscard]] virtual int CurrentHealth() const = 0;
    /// Out of the fight: killed, or broken until it stands up again.
    [[nodiscard]] virtual bool IsDead() const = 0;
};
