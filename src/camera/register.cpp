#include "camera/register.h"

#include "camera/camera_controller.h"
#include "camera/camera_follow.h"
#include "camera/follow_player_offset.h"
#include "platform/core/type_registry.h"

void RegisterCameraTypes(platform::TypeRegistry& registry) {
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraLimits>("CameraLimits");
    registry.Register<CameraController>("CameraController");
    registry.Register<FollowPlayerOffset>("FollowPlayerOffset");
}
