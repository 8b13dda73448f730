#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

class ICanTakeDamage;

namespace platform {
class PhysicsWorld;
}

/// The common base of everything thrown or shot that sweeps for hits: it keeps what the shooter
/// hands over and, every frame, tests the stretch flown since the previous frame against
/// `LayerCollision`, passing each hit, nearest first, to one of three hooks. Subclasses decide how
/// they fly and what a hit does. Speeds are world units per second, times game seconds.
class Projectile : public platform::Behaviour {
public:
    float Speed = 10.0f;
    int Damage = 50;
    /// Layers the sweep and the homing search see.
    platform::LayerMask LayerCollision;
    /// A power dart: it ends in an explosion.
    bool isPower = false;
    /// Homing search; turned on 0.3 s after an `Initialize` that asks for it.
    bool isUseRadar = false;
    bool isDetect = false;
    float radarRadius = 3.0f;
    platform::Ref<platform::SceneObject> target;
    /// The template's `Speed` while an initialisation overrides it.
    float originalSpeed = 0.0f;
    bool newSpeed = false;
    /// Where the previous frame ended: the start of the next sweep.
    platform::Vec2 lastPosition;

    static void Describe(platform::TypeInfo<Projectile>& type);

    /// Who fired it; null once that object is gone.
    [[nodiscard]] platform::SceneObject* Owner() const { return m_owner.Get(); }
    [[nodiscard]] platform::Vec2 Direction() const { return m_direction; }
    /// Only its x part is used, by the homing search's flight.
    [[nodiscard]] platform::Vec2 InitialVelocity() const { return m_initialVelocity; }

    /// Called by the shooter after placing the projectile at the muzzle, before or right after
    /// activating it. `damage` < 0 keeps the template's damage; `speed` <= 0 the template's speed.
    void Initialize(platform::SceneObject* owner, platform::Vec2 direction, platform::Vec2 initialVelocity,
                    bool powerBullet, bool _isUseRadar, int damage, float speed);
    /// Scheduled by `Initialize`: the homing search starts.
    void SetUseRadarDelay();

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    /// Runs the sweep; subclasses that fly call `ContactTest` after their own per-frame work.
    void OnUpdate() override;
    void OnLateUpdate() override;

    virtual void OnInitialized() {}
    /// Declared for subclasses; the sweep never calls it.
    virtual void OnNotCollideWith(const platform::RaycastHit& /*hit*/) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(const platform::RaycastHit& /*hit*/, ICanTakeDamage& /*takedamage*/) {}
    virtual void OnCollideOther(const platform::RaycastHit& /*hit*/) {}

    /// Tests the line from `lastPosition` to here and hands every hit, nearest first, to a hook.
    void ContactTest();
    [[nodiscard]] platform::Vec2 Position2D() const;

private:
    platform::Ref<platform::SceneObject> m_owner;
    platform::Vec2 m_direction;
    platform::Vec2 m_initialVelocity;
    std::vector<platform::RaycastHit> m_hits;  // the sweep's, reused between frames
    /// The scene's physics world, found on the first sweep: a scene keeps its world for its life.
    platform::PhysicsWorld* m_world = nullptr;
};
