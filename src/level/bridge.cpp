/*
 * Runs a plank through a cycle of shaking, falling and, for some planks, coming back. Stepping on
 * it calls Work, which starts the timed FallCo, and that may schedule RespawnPos. The isWorking
 * flag spans the whole cycle, from the first step until RespawnPos clears it.
 */
#include "level/bridge.h"

#include "audio/sound_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/quat.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void Bridge::Describe(platform::TypeInfo<Bridge>& type) {
    type.Field("respawnType", &Bridge::respawnType, {"PlayerDead", "AfterTime"})
        .Field("delayRespawn", &Bridge::delayRespawn)
        .Field("delayFalling", &Bridge::delayFalling)
        .Field("soundBridge", &Bridge::soundBridge)
        .Op("Work", &Bridge::Work)
        .Op("RespawnPos", &Bridge::RespawnPos);
}

void Bridge::OnFirstFrame() {
    oriPos = GetTransform().Position();
}

void Bridge::StandOnEvent(platform::SceneObject* /*instigator*/) {
    Work();
}

void Bridge::Work() {
    // Further steps during the shake or the fall are dropped, so one cycle never starts a second
    // FallCo.
    if (isWorking) return;
    isWorking = true;
    SoundManager::PlaySfx(soundBridge);
    if (auto* anim = GetComponent<platform::AnimatorComponent>()) anim->SetTrigger("Shake");
    StartSequence(FallCo());
}

platform::Sequence Bridge::FallCo() {
    co_await platform::WaitForSeconds{delayFalling};
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(false);
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    // With the default delays an AfterTime plank falls 0.5 s after the step and is back 1.5 s
    // after it. The string must match the operation name in Describe.
    if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

void Bridge::RespawnPos() {
    GetTransform().SetPosition(oriPos);
    GetTransform().SetRotation(platform::Quat::Identity());
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        body->SetKinematic(true);
        // Clears the speed gained in the fall, so the next drop starts from rest.
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    isWorking = false;
    if (auto* anim = GetComponent<platform::AnimatorComponent>()) anim->SetTrigger("reset");
}
