#include "player/register.h"

#include "platform/core/type_registry.h"
#include "player/controller_2d.h"
#include "player/raycast_controller.h"

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<RaycastController>("RaycastController");
    registry.Register<Controller2D, RaycastController>("Controller2D");
}
