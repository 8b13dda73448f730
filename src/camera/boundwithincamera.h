#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class Camera;
}

/// Keeps its object (a boss) inside the main camera's view, its sprite's half size in from each
/// edge, and tells the boss on the same object (`BossManager::exceedinglimit`) whenever it has
/// reached a side edge. Every frame.
class boundwithincamera final : public platform::Behaviour {
public:
    /// Taken on the first frame.
    platform::Ref<platform::Camera> mainCamera;
    /// World size of this object's sprite, taken on the first frame.
    float objectWidth = 0.0f;
    float objectHeight = 0.0f;

    static void Describe(platform::TypeInfo<boundwithincamera>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};
