#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

namespace platform {
class Camera;
}

/// The slow breathing zoom of a menu camera: its half-height swings from `minSize` to `maxSize`
/// and back, each half taking 1 / `speed` seconds, for as long as the camera exists.
class CameraAutoZoomInOutUI final : public platform::Behaviour {
public:
    /// Fractions of a half swing per second.
    float speed = 1.0f;
    float minSize = 4.0f;
    float maxSize = 5.0f;
    /// This object's camera, taken on the first frame.
    platform::Ref<platform::Camera> camera;

    static void Describe(platform::TypeInfo<CameraAutoZoomInOutUI>& type);

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence ZoomCo();
    void SetSize(float size);
};
