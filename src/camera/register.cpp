/*
 * Puts nine camera classes into the type registry, one Register call for each, which ties the
 * class to a text name. Each string repeats its class name letter for letter, down to the
 * lower-case boundwithincamera, and a further class would need its header included above.
 */
#include "camera/register.h"

#include "camera/boundwithincamera.h"
#include "camera/camera_auto_zoom_in_out_ui.h"
#include "camera/camera_controller.h"
#include "camera/camera_follow.h"
#include "camera/camera_look_point.h"
#include "camera/dark_room_trigger.h"
#include "camera/follow_player_offset.h"
#include "camera/zoom_zone.h"
#include "platform/core/type_registry.h"

void RegisterCameraTypes(platform::TypeRegistry& registry) {
    registry.Register<CameraFollow>("CameraFollow");
    registry.Register<CameraLimits>("CameraLimits");
    registry.Register<CameraController>("CameraController");
    registry.Register<FollowPlayerOffset>("FollowPlayerOffset");
    registry.Register<ZoomZone>("ZoomZone");
    registry.Register<CameraLookPoint>("CameraLookPoint");
    registry.Register<DarkRoomTrigger>("DarkRoomTrigger");
    registry.Register<CameraAutoZoomInOutUI>("CameraAutoZoomInOutUI");
    registry.Register<boundwithincamera>("boundwithincamera");
}
