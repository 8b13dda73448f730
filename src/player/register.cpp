#include "player/register.h"

#include "platform/core/type_registry.h"
#include "player/controller_2d.h"
#include "player/melee_attack.h"
#include "player/player.h"
#include "player/range_attack.h"
#include "player/raycast_controller.h"

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<RaycastController>("RaycastController");
    registry.Register<Controller2D, RaycastController>("Controller2D");
    registry.Register<Player>("Player");
    registry.Register<MeleeAttack>("MeleeAttack");
    registry.Register<RangeAttack>("RangeAttack");
}
