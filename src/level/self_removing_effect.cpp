/*
 * Each activation rewinds the object's animation and starts a timer that ends by switching the
 * object off or destroying it.
 */
#include "level/self_removing_effect.h"

#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

void SelfRemovingEffect::Describe(platform::TypeInfo<SelfRemovingEffect>& type) {
    type.Field("lifetime", &SelfRemovingEffect::lifetime)
        .Field("destroyInstead", &SelfRemovingEffect::destroyInstead);
}

void SelfRemovingEffect::OnEnable() {
    // A pooled copy comes back holding its last frame; each use plays from the start.
    if (platform::AnimatorComponent* anim = GetComponent<platform::AnimatorComponent>()) anim->Anim().Reset();
    StartSequence(RemoveLater(lifetime));
}

platform::Sequence SelfRemovingEffect::RemoveLater(float delay) {
    co_await platform::WaitForSeconds{delay};
    // Read after the wait, so a change made during the effect still counts, while the delay was
    // fixed at activation.
    if (destroyInstead)
        GetScene().Destroy(Object());
    else
        Object().SetActive(false);
}
