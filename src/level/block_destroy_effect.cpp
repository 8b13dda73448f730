/*
 * Drives two short-lived physics objects, both launched at a random velocity on their first frame.
 * A broken piece then counts down two timers side by side in its update: one switches its collider
 * on, the other starts a fade that ends by destroying the object. A tossed item needs no update,
 * because it schedules its own removal at launch.
 */
#include "level/block_destroy_effect.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"

void BlockDestroyEffect::Describe(platform::TypeInfo<BlockDestroyEffect>& type) {
    type.Field("forceMin", &BlockDestroyEffect::forceMin)
        .Field("forceMax", &BlockDestroyEffect::forceMax)
        .Field("torqueMin", &BlockDestroyEffect::torqueMin)
        .Field("torqueMax", &BlockDestroyEffect::torqueMax)
        .Field("timeToLive", &BlockDestroyEffect::timeToLive)
        .Field("delayToCollision", &BlockDestroyEffect::delayToCollision);
}

void BlockDestroyEffect::OnFirstFrame() {
    rig = GetComponent<platform::Rigidbody>();
    col = GetComponent<platform::Collider>();
    rend = GetComponent<platform::SpriteRenderer>();
    // Off at launch, so the piece doesn't collide until delayToCollision has run out in OnUpdate.
    if (platform::Collider* c = col.Get()) c->SetEnabled(false);
    // Keeps the sprite's tint, since the fade writes the whole colour back and changes just its
    // alpha.
    if (const platform::SpriteRenderer* r = rend.Get()) color = r->color;
    platform::Random& random = GetRandom();
    if (platform::Rigidbody* body = rig.Get()) {
        body->SetVelocity({random.Range(forceMin.x, forceMax.x), random.Range(forceMin.y, forceMax.y)});
        body->AddTorque(random.Range(torqueMin, torqueMax));
    }
}

void BlockDestroyEffect::OnUpdate() {
    const float dt = Time().DeltaTime();
    timeToLive -= dt;
    // With 0.1 s and frames of 0.04 s this goes 0.06, 0.02, -0.02, so the collider comes on in the
    // third update.
    delayToCollision -= dt;
    if (delayToCollision <= 0.0f) {
        if (platform::Collider* c = col.Get(); c && !c->Enabled()) c->SetEnabled(true);
    }
    if (timeToLive > 0.0f) return;
    // A step per frame, not per second: the fade is as long as 60 frames whatever the frame time.
    alpha *= 0.95f;
    color.a = alpha;
    if (platform::SpriteRenderer* r = rend.Get()) r->color = color;
    // Alpha is about 0.051 after 58 fading updates and 0.048 after 59, so the piece goes on the
    // 59th.
    if (alpha < 0.05f) GetScene().Destroy(Object());
}

void SpawnItem::Describe(platform::TypeInfo<SpawnItem>& type) {
    type.Field("timeToLive", &SpawnItem::timeToLive)
        .Field("minForce", &SpawnItem::minForce)
        .Field("maxForce", &SpawnItem::maxForce);
}

void SpawnItem::OnFirstFrame() {
    rig = GetComponent<platform::Rigidbody>();
    platform::Random& random = GetRandom();
    if (platform::Rigidbody* body = rig.Get())
        body->SetVelocity({random.Range(minForce.x, maxForce.x), random.Range(minForce.y, maxForce.y)});
    // The delay is read here once; changing timeToLive later doesn't move the removal.
    GetScene().Destroy(Object(), timeToLive);
}
