/*
 * Decides when an enemy may throw and launches the grenade. `AllowAction` checks the time since
 * the last throw and `CheckPlayer` the range, `Action` stamps the time, and `Throw` makes and
 * pushes the copy. `Throw` checks neither rate nor range, so its caller has to ask first.
 */
#include "enemies/enemy_throw_attack.h"

#include "enemies/grenade.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/math/quat.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/effect_pool.h"
#include "platform/time/clock.h"

void EnemyThrowAttack::Describe(platform::TypeInfo<EnemyThrowAttack>& type) {
    // The two names follow the order of the enum's values, 0 and 1.
    type.Field("throwAction", &EnemyThrowAttack::throwAction, {"WaitPlayerInRange", "ThrowAuto"})
        .Field("angleThrow", &EnemyThrowAttack::angleThrow)
        .Field("throwForce", &EnemyThrowAttack::throwForce)
        .Field("addTorque", &EnemyThrowAttack::addTorque)
        .Field("throwRate", &EnemyThrowAttack::throwRate)
        .Field("throwPosition", &EnemyThrowAttack::throwPosition)
        .Field("_Grenade", &EnemyThrowAttack::_Grenade)
        .Field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround)
        .Field("makeDamage", &EnemyThrowAttack::makeDamage)
        .Field("radius", &EnemyThrowAttack::radius)
        .Field("fireFX", &EnemyThrowAttack::fireFX)
        .Field("targetPlayer", &EnemyThrowAttack::targetPlayer)
        .Field("checkPoint", &EnemyThrowAttack::checkPoint)
        .Field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer)
        .Op("Throw", &EnemyThrowAttack::Throw);
}

// `lastShoot` starts at 0, so with a rate of 0.5 the first throw also has to wait until game time
// passes 0.5.
bool EnemyThrowAttack::AllowAction() const {
    return static_cast<float>(Time().Time()) - lastShoot > throwRate;
}

// `ThrowAuto` passes without a physics query; otherwise one collider on the `targetPlayer` layers
// inside the circle is enough.
bool EnemyThrowAttack::CheckPlayer() const {
    if (throwAction == ThrowAction::ThrowAuto) return true;
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    if (!physics) return false;
    const platform::SceneObject* point = checkPoint.Get();
    const platform::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    return physics->OverlapCircle({at.x, at.y}, radiusDetectPlayer, targetPlayer) != nullptr;
}

// Starts the wait before the next throw but creates nothing. Without a grenade template the time
// stays untouched.
void EnemyThrowAttack::Action() {
    if (_Grenade) lastShoot = static_cast<float>(Time().Time());
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade) return;
    const platform::SceneObject* point = throwPosition.Get();
    const platform::Vec3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    platform::SceneObject* copy = GetScene().Instantiate(*_Grenade, at);
    if (!copy) return;
    // Replaces the template's fuse, damage and radius. The final `false` leaves the blast to the
    // fuse that a collision lights.
    if (Grenade* grenade = copy->GetComponent<Grenade>())
        grenade->Init(delayWhenContactGround, makeDamage, radius, false);
    // The rotation has to come before the push, because `Right()` below is read from it. At 60
    // degrees right is about (0.5, 0.87), so a force of 300 becomes (150, 260).
    copy->GetTransform().SetRotation(platform::Quat::Euler(0.0f, 0.0f, isFacingRight ? angleThrow : 135.0f));
    if (platform::Rigidbody* body = copy->GetComponent<platform::Rigidbody>()) {
        const platform::Vec3 right = copy->GetTransform().Right();
        body->AddForce(platform::Vec2{right.x, right.y} * throwForce);
        // Scaling by `right.x` reverses the spin with the direction: a torque of 100 gives about
        // 50 at 60 degrees and -71 at 135.
        body->AddTorque(addTorque * right.x);
    }
    if (fireFX) platform::EffectPool::Of(GetScene()).Take(fireFX, at);
}
