#include "level/trigger_obstacles.h"

#include "platform/anim/animator_component.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace {

// The engine's own parts of an object (its look, shape, body, sound and animation) stay as they
// are: only the target's game behaviours sleep, as a designer expects of "obstacles that wake up".
bool IsEnginePart(platform::Behaviour* b) {
    return dynamic_cast<platform::Collider*>(b) || dynamic_cast<platform::Renderer*>(b) ||
           dynamic_cast<platform::Rigidbody*>(b) || dynamic_cast<platform::AnimatorComponent*>(b) ||
           dynamic_cast<platform::AudioSource*>(b);
}

}  // namespace

void TriggerObstacles::Describe(platform::TypeInfo<TriggerObstacles>& type) {
    type.Field("targets", &TriggerObstacles::targets)
        .Field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart)
        .Op("OnContactPlayer", &TriggerObstacles::OnContactPlayer);
}

void TriggerObstacles::OnCreate() {
    for (const auto& target : targets) {
        platform::SceneObject* t = target.Get();
        if (!t) continue;
        for (platform::Behaviour* b : t->Behaviours()) {
            if (IsEnginePart(b)) continue;
            listMono.emplace_back(b);
            b->SetEnabled(false);
        }
        t->SetActive(!disableTargetOnStart);
    }
    isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
    if (isWorked) return;
    isWorked = true;
    for (const auto& target : targets)
        if (platform::SceneObject* t = target.Get()) t->SetActive(true);
    for (const auto& mono : listMono)
        if (platform::Behaviour* b = mono.Get()) b->SetEnabled(true);
}
