#include "enemies/projectile.h"

#include "enemies/simple_projectile.h"
#include "game/interfaces.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

void Projectile::Describe(platform::TypeInfo<Projectile>& type) {
    type.Field("Speed", &Projectile::Speed)
        .Field("Damage", &Projectile::Damage)
        .Field("LayerCollision", &Projectile::LayerCollision)
        .Field("isPower", &Projectile::isPower)
        .Field("radarRadius", &Projectile::radarRadius)
        .Op("SetUseRadarDelay", &Projectile::SetUseRadarDelay);
}

platform::Vec2 Projectile::Position2D() const {
    return GetTransform().Position().xy();
}

void Projectile::Initialize(platform::SceneObject* owner, platform::Vec2 direction,
                            platform::Vec2 initialVelocity, bool powerBullet, bool _isUseRadar, int damage,
                            float speed) {
    isPower = powerBullet;
    if (damage >= 0) Damage = damage;
    if (speed > 0.0f) {
        originalSpeed = Speed;
        Speed = speed;
        newSpeed = true;
    } else if (newSpeed) {
        Speed = originalSpeed;
        newSpeed = false;
    }
    GetTransform().SetRight({direction.x, direction.y, 0.0f});
    m_owner = owner;
    // A pooled dart must not keep homing from an earlier flight, nor have a stale delayed switch
    // turn homing on for a flight that did not ask for it.
    isUseRadar = false;
    CancelInvoke("SetUseRadarDelay");
    if (_isUseRadar) Invoke("SetUseRadarDelay", 0.3f);
    m_direction = direction;
    m_initialVelocity = initialVelocity;
    // The shooter has just placed it: the first sweep starts at the muzzle, not where an earlier
    // flight of a pooled copy ended.
    lastPosition = Position2D();
    OnInitialized();
}

void Projectile::SetUseRadarDelay() {
    isUseRadar = true;
}

void Projectile::OnEnable() {
    lastPosition = Position2D();
}

void Projectile::OnFirstFrame() {
    lastPosition = Position2D();
}

void Projectile::OnUpdate() {
    ContactTest();
}

void Projectile::OnLateUpdate() {
    lastPosition = Position2D();
}

void Projectile::ContactTest() {
    // Taken for the loop: a hook may start another projectile's sweep, never this one's again.
    std::vector<platform::RaycastHit> hits = std::move(m_hits);
    if (!m_world) m_world = &platform::PhysicsWorld::Install(GetScene());
    m_world->LinecastAll(lastPosition, Position2D(), LayerCollision, hits);
    for (const platform::RaycastHit& hit : hits) {
        platform::Collider* collider = hit.collider.Get();
        if (!collider) continue;  // destroyed by an earlier hit of this sweep
        platform::SceneObject& other = collider->Object();
        // The sweep starts inside our own collider; a projectile never hits itself.
        if (other.GetTransform().IsChildOf(GetTransform()) || &other == &Object()) continue;
        if (const SimpleProjectile* shot = other.GetComponent<SimpleProjectile>();
            shot && shot->Owner() == Owner()) {
            OnCollideOwner();
            continue;
        }
        ICanTakeDamage* damageable = other.GetComponent<ICanTakeDamage>();
        if (!damageable || other.GetComponent<Projectile>()) {
            OnCollideOther(hit);
            continue;
        }
        OnCollideTakeDamage(hit, *damageable);
    }
    m_hits = std::move(hits);
}
