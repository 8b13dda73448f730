#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

/// A parallax layer: moves by `speed` percent of the main camera's movement since its first frame.
class FollowPlayerOffset final : public platform::Behaviour {
public:
    /// Percent of the camera's movement the layer follows (100: moves with the camera).
    float speed = 1.0f;
    platform::Vec3 originalCamera;
    platform::Vec3 originalThis;
    platform::Vec3 newPos;

    static void Describe(platform::TypeInfo<FollowPlayerOffset>& type);

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    bool m_hasCamera = false;
};
