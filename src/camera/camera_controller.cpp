/*
 * Moves its object each frame part of the way toward a point one unit right of the target, at a
 * fixed depth of -15. Without a target it stays where it is.
 */
#include "camera/camera_controller.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/time/clock.h"

void CameraController::Describe(platform::TypeInfo<CameraController>& type) {
    type.Field("target", &CameraController::target).Field("trackingSpeed", &CameraController::trackingSpeed);
}

void CameraController::OnFirstFrame() {
    if (!target) target = GetScene().Find("Character");
}

void CameraController::OnUpdate() {
    const platform::SceneObject* followed = target.Get();
    if (!followed) return;
    const platform::Vec3 t = followed->GetTransform().Position();
    const platform::Vec3 goal{t.x + 1.0f, t.y, -15.0f};
    // Capped at 1 so that a long frame cannot overshoot; speed 2 and a 0.02 s frame give 0.12.
    const float factor = platform::Clamp01(trackingSpeed * 3.0f * Time().DeltaTime());
    GetTransform().SetPosition(platform::Lerp(GetTransform().Position(), goal, factor));
}
