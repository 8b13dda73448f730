/*
 * Swings the camera's orthographic size between two limits with one endless sequence, started on
 * the first frame. Each pass of its outer loop is one swing to maxSize and one back.
 */
#include "camera/camera_auto_zoom_in_out_ui.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/time/clock.h"

void CameraAutoZoomInOutUI::Describe(platform::TypeInfo<CameraAutoZoomInOutUI>& type) {
    type.Field("speed", &CameraAutoZoomInOutUI::speed)
        .Field("minSize", &CameraAutoZoomInOutUI::minSize)
        .Field("maxSize", &CameraAutoZoomInOutUI::maxSize);
}

void CameraAutoZoomInOutUI::OnFirstFrame() {
    camera = GetComponent<platform::Camera>();
    StartSequence(ZoomCo());
}

void CameraAutoZoomInOutUI::SetSize(float size) {
    if (platform::Camera* cam = camera.Get()) cam->orthographicSize = size;
}

platform::Sequence CameraAutoZoomInOutUI::ZoomCo() {
    for (;;) {
        float p = 0.0f;
        do {
            // The clamp lands p on exactly 1, so the swing ends at its limit. At speed 1 a 0.25 s
            // frame gives size 4.25.
            p = std::clamp(p + Time().DeltaTime() * speed, 0.0f, 1.0f);
            SetSize(minSize + (maxSize - minSize) * p);
            // Without this wait the loop would never hand the frame back.
            co_await platform::NextFrame{};
        } while (p < 1.0f);
        p = 0.0f;
        do {
            p = std::clamp(p + Time().DeltaTime() * speed, 0.0f, 1.0f);
            SetSize(maxSize + (minSize - maxSize) * p);
            co_await platform::NextFrame{};
        } while (p < 1.0f);
    }
}
