/*
 * Holds two independent behaviours for loose physics objects. The stone reacts to its first
 * collision with effects and a tipping push, then removes itself from the object. The other
 * remembers where it started and can be held still, put back or released by calls from outside.
 */
#include "level/falling_props.h"

#include "audio/sound_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/effect_pool.h"
#include "platform/services/screen_shake.h"

void SmartFallingStone::Describe(platform::TypeInfo<SmartFallingStone>& type) {
    type.Field("torgeForce", &SmartFallingStone::torgeForce)
        .Field("addForcePosition", &SmartFallingStone::addForcePosition)
        .Field("hitGroundFX", &SmartFallingStone::hitGroundFX)
        .Field("soundHitGround", &SmartFallingStone::soundHitGround)
        .Field("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit)
        .Field("_eqTime", &SmartFallingStone::_eqTime)
        .Field("_eqSpeed", &SmartFallingStone::_eqSpeed)
        .Field("_eqSize", &SmartFallingStone::_eqSize);
}

void SmartFallingStone::OnCreate() {
    rig = GetComponent<platform::Rigidbody>();
}

void SmartFallingStone::OnCollisionBegin(const platform::Collision& /*collision*/) {
    // Guards against a further contact arriving before the removal below has taken effect.
    if (isWorked) return;
    const platform::Vec3 at = GetTransform().Position();
    if (hitGroundFX) platform::EffectPool::Of(GetScene()).Take(hitGroundFX, at);
    if (playEarthQuakeOnHit) platform::ScreenShake(GetScene(), _eqTime, _eqSpeed, _eqSize);
    SoundManager::PlaySfx(soundHitGround);
    // Pushing sideways above the object's position makes it turn as well as slide. With the
    // defaults the force (100, 0) acts at (0, 0.5), a torque of 0 * 0 - 0.5 * 100 = -50 about that
    // position, which is clockwise with y up.
    if (platform::Rigidbody* body = rig.Get())
        body->AddForceAtPosition({torgeForce, 0.0f}, at.xy() + addForcePosition);
    isWorked = true;
    // Removes this behaviour and not the object, so the stone keeps its body and rolls on.
    GetScene().Destroy(*this);
}

void FallingObj::Describe(platform::TypeInfo<FallingObj>& type) {
    type.Op("IOnRespawn", &FallingObj::IOnRespawn)
        .Op("IOnStopMovingOn", &FallingObj::IOnStopMovingOn)
        .Op("IOnStopMovingOff", &FallingObj::IOnStopMovingOff);
}

void FallingObj::OnFirstFrame() {
    originalPos = GetTransform().Position().xy();
    rig = GetComponent<platform::Rigidbody>();
    isFalling = true;
}

void FallingObj::IOnRespawn() {
    GetTransform().SetPosition({originalPos.x, originalPos.y, 0.0f});
    // Leaves the object held at its start; it falls again after IOnStopMovingOff.
    IOnStopMovingOn();
}

void FallingObj::IOnStopMovingOn() {
    if (platform::Rigidbody* body = rig.Get()) {
        body->SetKinematic(true);
        // Drops the old motion, so a later release starts from rest.
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    isFalling = false;
}

void FallingObj::IOnStopMovingOff() {
    if (platform::Rigidbody* body = rig.Get()) body->SetKinematic(false);
    isFalling = true;
}
