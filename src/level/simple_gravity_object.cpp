/*
 * Moves a prop by its own velocity: OnUpdate applies slowing and gravity, then OnLateUpdate hands
 * the result to the controller and reacts to what it touched. The contact flags OnUpdate reads
 * therefore come from the previous move.
 */
#include "level/simple_gravity_object.h"

#include "audio/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"

void SimpleGravityObject::Describe(platform::TypeInfo<SimpleGravityObject>& type) {
    type.Field("soundHit", &SimpleGravityObject::soundHit)
        .Field("gravity", &SimpleGravityObject::gravity)
        .Field("canBeHit", &SimpleGravityObject::canBeHit)
        .Field("forceBeHit", &SimpleGravityObject::forceBeHit);
}

void SimpleGravityObject::OnFirstFrame() {
    controller = GetComponent<Controller2D>();
}

void SimpleGravityObject::OnUpdate() {
    const float dt = Time().DeltaTime();
    const Controller2D* c = controller.Get();
    const bool grounded = c && c->collisions.below;
    // Sideways speed fades faster on the ground than in the air.
    velocity.x = platform::SmoothDamp(velocity.x, 0.0f, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
}

void SimpleGravityObject::OnLateUpdate() {
    Controller2D* c = controller.Get();
    if (!c) return;
    c->Move(velocity * Time().DeltaTime(), false);
    // Without this, gravity would keep adding up while the prop rests, 0.7 units/s in each 0.02 s
    // frame at the default 35.
    if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
    if (!c->collisions.below) return;
    const platform::Collider* ground = c->collisions.ClosestHit.collider.Get();
    if (!ground) return;
    // Repeated every frame the prop rests there, so receivers must cope with repeated calls.
    if (IStandOnEvent* standOn = ground->Object().GetComponent<IStandOnEvent>())
        standOn->StandOnEvent(&Object());
}

void SimpleGravityObject::AddForce(platform::Vec2 force) {
    // Replaces the velocity, so several calls do not add up.
    velocity = {force.x, force.y, 0.0f};
}

void SimpleGravityObject::TakeDamage(int /*damage*/, platform::Vec2 /*force*/,
                                     platform::SceneObject* instigator, platform::Vec3 /*hitPoint*/) {
    if (!canBeHit) return;
    // A hitter to the right gives -1, so the default push becomes -2 sideways; with no hitter, or
    // one at the same x, it is +1.
    const float dir =
        instigator && instigator->GetTransform().Position().x > GetTransform().Position().x ? -1.0f : 1.0f;
    velocity = {forceBeHit.x * dir, forceBeHit.y * dir, 0.0f};
    SoundManager::PlaySfx(soundHit);
}
