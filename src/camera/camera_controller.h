#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// A plain tracking camera for scenes without the hero's follow logic: eases toward a point just
/// right of its target.
class CameraController final : public platform::Behaviour {
public:
    /// Found by the name "Character" on the first frame when not set.
    platform::Ref<platform::SceneObject> target;
    /// Larger follows more tightly; the factor per frame is trackingSpeed x 3 x frame time.
    float trackingSpeed = 2.0f;

    static void Describe(platform::TypeInfo<CameraController>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
