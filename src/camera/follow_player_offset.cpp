#include "camera/follow_player_offset.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

void FollowPlayerOffset::Describe(platform::TypeInfo<FollowPlayerOffset>& type) {
    // After the hero and the follow camera have moved this frame, so the layer never trails the
    // view by a frame.
    type.Field("speed", &FollowPlayerOffset::speed).Priority(100);
}

void FollowPlayerOffset::OnFirstFrame() {
    originalThis = GetTransform().Position();
    if (const platform::Camera* main = platform::Camera::Main(GetScene())) {
        originalCamera = main->GetTransform().Position();
        m_hasCamera = true;
    }
}

void FollowPlayerOffset::OnLateUpdate() {
    const platform::Camera* main = platform::Camera::Main(GetScene());
    if (!main) return;
    if (!m_hasCamera) {
        // A camera that appeared later becomes the reference from now on.
        originalCamera = main->GetTransform().Position();
        m_hasCamera = true;
    }
    const platform::Vec3 offset = main->GetTransform().Position() - originalCamera;
    const float f = speed * 0.01f;
    newPos = {originalThis.x + offset.x * f, originalThis.y + offset.y * f, GetTransform().Position().z};
    GetTransform().SetPosition(newPos);
}
