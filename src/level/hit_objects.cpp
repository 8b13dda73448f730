/*
 * Three kinds of object that answer a hit: one loses health and is destroyed, one starts to swing
 * like a pendulum, one turns by a fixed step. Only the first counts the damage; for the other two
 * a hit is just a start signal, ignored while the motion runs. That signal sets the two ends and a
 * running flag, and OnUpdate then moves a fraction towards 1 between them by frame time. The step
 * clears its flag at the end, while the swing trades its ends and goes on.
 */
#include "level/hit_objects.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "level/waypoint_path.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/time/clock.h"

// --- SmartDamageObject ---------------------------------------------------------------------------

void SmartDamageObject::Describe(platform::TypeInfo<SmartDamageObject>& type) {
    type.Field("canBeHit", &SmartDamageObject::canBeHit)
        .Field("HurtEffect", &SmartDamageObject::HurtEffect)
        .Field("DestroyEffect", &SmartDamageObject::DestroyEffect)
        .Field("health", &SmartDamageObject::health)
        .Field("hurtSound", &SmartDamageObject::hurtSound)
        .Field("deadSound", &SmartDamageObject::deadSound);
}

void SmartDamageObject::OnFirstFrame() {
    currentHealth = health;
}

// Exactly 0 left counts as dead. With health 50 and hits of 20 the rest is 30, then 10, then -10,
// so the third hit destroys it. isDead turns later hits away, which keeps the death sound and
// effect to one.
void SmartDamageObject::TakeDamage(int damage, platform::Vec2 /*force*/,
                                   platform::SceneObject* /*instigator*/, platform::Vec3 /*hitPoint*/) {
    if (!Enabled() || isDead || !canBeHit) return;
    currentHealth -= static_cast<float>(damage);
    const platform::Transform& t = GetTransform();
    if (currentHealth > 0.0f) {
        SoundManager::PlaySfx(hurtSound);
        if (HurtEffect) GetScene().Instantiate(*HurtEffect, t.Position(), t.Rotation());
        return;
    }
    isDead = true;
    SoundManager::PlaySfx(deadSound);
    if (DestroyEffect) GetScene().Instantiate(*DestroyEffect, t.Position(), t.Rotation());
    GetScene().Destroy(Object());
}

// --- SmartRotationObject -------------------------------------------------------------------------

void SmartRotationObject::Describe(platform::TypeInfo<SmartRotationObject>& type) {
    type.Field("soundHit", &SmartRotationObject::soundHit)
        .Field("startAction", &SmartRotationObject::startAction, {"AutoRotate", "HitToRotate"})
        .Field("startDirection", &SmartRotationObject::startDirection, {"Left", "Right"})
        .Field("disableColliderWhenWork", &SmartRotationObject::disableColliderWhenWork)
        .Field("angle", &SmartRotationObject::angle)
        .Field("speed", &SmartRotationObject::speed)
        .Field("easeAmount", &SmartRotationObject::easeAmount)
        .Field("drawLine", &SmartRotationObject::drawLine)
        .Field("objectLocalWaypoints", &SmartRotationObject::objectLocalWaypoints)
        .Field("lineWidth", &SmartRotationObject::lineWidth)
        .Field("offsetLineZ", &SmartRotationObject::offsetLineZ);
}

void SmartRotationObject::OnFirstFrame() {
    platform::LineRenderer* line = GetComponent<platform::LineRenderer>();
    if (!line) line = &Object().AddComponent<platform::LineRenderer>();
    // The point count is fixed here and OnUpdate writes points by index, so the waypoint list must
    // keep its size afterwards.
    line->SetPositionCount(static_cast<int>(objectLocalWaypoints.size()));
    line->useWorldSpace = true;
    line->width = lineWidth;
    line->textureMode = platform::LineRenderer::TextureMode::Tile;
    lineRen = line;
    if (startAction == StartRotate::AutoRotate) Work(startDirection);
}

// The ends run from 0 to 2 * angle, and OnUpdate takes angle off again. For angle 45 and Left,
// from is 90 and to is 0; the start at 0.5 is 45 before easing, a rotation of 0. One end must be
// 0, because the swap in OnUpdate tells them apart by that.
void SmartRotationObject::Work(StartDirection direction) {
    percentBetweenWaypoints = 0.5f;
    from = direction == StartDirection::Left ? 2.0f * angle : 0.0f;
    to = direction == StartDirection::Left ? 0.0f : 2.0f * angle;
    isWorking = true;
    if (disableColliderWhenWork) {
        for (platform::Collider* c : Object().GetComponents<platform::Collider>())
            c->SetEnabled(false);
    }
}

void SmartRotationObject::OnUpdate() {
    // The rope is drawn before the isWorking test, so it also shows while the pendulum waits for
    // its first hit.
    if (platform::LineRenderer* line = lineRen.Get(); line && drawLine && objectLocalWaypoints.size() >= 2) {
        for (std::size_t i = 0; i < objectLocalWaypoints.size(); ++i) {
            if (const platform::SceneObject* point = objectLocalWaypoints[i].Get())
                line->SetPosition(static_cast<int>(i),
                                  point->GetTransform().Position() + platform::Vec3{0, 0, offsetLineZ});
        }
    }
    if (!isWorking) return;
    const float span = std::fabs(from - to);
    // Dividing by the span turns degrees per second into a fraction: speed 45 over a span of 90
    // adds 0.5 per second. A zero angle has no span and goes straight to 1, which avoids dividing
    // by zero.
    percentBetweenWaypoints =
        span > 0.0f ? platform::Clamp01(percentBetweenWaypoints + Time().DeltaTime() * speed / span) : 1.0f;
    // Worked out before the ends are swapped, so the frame that reaches 1 still shows the end of
    // the old swing.
    const float value = from + (to - from) * EaseWaypoints(percentBetweenWaypoints, easeAmount);
    if (percentBetweenWaypoints >= 1.0f) {
        percentBetweenWaypoints = 0.0f;
        // The end that was 0 takes the other's value and the other becomes 0.
        const float swap = from == 0.0f ? to : 0.0f;
        to = to == 0.0f ? from : 0.0f;
        from = swap;
    }
    GetTransform().SetEulerAngles({0.0f, 0.0f, value - angle});
}

void SmartRotationObject::TakeDamage(int /*damage*/, platform::Vec2 /*force*/,
                                     platform::SceneObject* instigator, platform::Vec3 /*hitPoint*/) {
    SoundManager::PlaySfx(soundHit);
    if (isWorking) return;
    const bool rightOfHitter =
        instigator && GetTransform().Position().x > instigator->GetTransform().Position().x;
    Work(rightOfHitter ? StartDirection::Right : StartDirection::Left);
}

// --- RotateObjController -------------------------------------------------------------------------

void RotateObjController::Describe(platform::TypeInfo<RotateObjController>& type) {
    type.Field("anim", &RotateObjController::anim)
        .Field("angleStep", &RotateObjController::angleStep)
        .Field("target", &RotateObjController::target)
        .Field("speedRotate", &RotateObjController::speedRotate);
}

void RotateObjController::TakeDamage(int /*damage*/, platform::Vec2 /*force*/,
                                     platform::SceneObject* /*instigator*/, platform::Vec3 /*hitPoint*/) {
    if (isRotating) return;
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool("open", true);
    const platform::SceneObject& turning = target ? *target : Object();
    // fmod keeps the sign, so a negative angle needs the extra 360: -90 becomes 270, and with a
    // step of 45 the turn ends at 315.
    m_from = std::fmod(turning.GetTransform().EulerAngles().z, 360.0f);
    if (m_from < 0.0f) m_from += 360.0f;
    m_to = m_from + angleStep;
    m_fraction = 0.0f;
    isRotating = true;
}

void RotateObjController::OnUpdate() {
    if (!isRotating) return;
    platform::SceneObject& turning = target ? *target : Object();
    // The fraction grows by speedRotate per second whatever the step, so 10 gives a turn of 0.1 s.
    // The cap at 1 makes the last frame land on m_to, so no overshoot adds up over repeated hits.
    m_fraction = std::min(1.0f, m_fraction + Time().DeltaTime() * speedRotate);
    turning.GetTransform().SetEulerAngles({0.0f, 0.0f, platform::Lerp(m_from, m_to, m_fraction)});
    if (m_fraction >= 1.0f) {
        isRotating = false;
        if (platform::AnimatorComponent* a = anim.Get()) a->SetBool("open", false);
    }
}
