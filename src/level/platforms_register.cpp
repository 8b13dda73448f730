/*
 * Puts the moving platform, trap and hazard classes into the given registry, each under a string
 * equal to its class name. The classes built on the ray controller also name that base, so the
 * base's own registration has to come before this call. Some headers declare more than one of
 * these classes, so a new class needs its own line here even when its header is already included.
 */
#include "level/platforms_register.h"

#include "level/bridge.h"
#include "level/destroy_platform.h"
#include "level/falling_props.h"
#include "level/flame_fire.h"
#include "level/hazard_contacts.h"
#include "level/hit_objects.h"
#include "level/laser_obstacle.h"
#include "level/platform_controller.h"
#include "level/platform_controller_new.h"
#include "level/shaking_helper.h"
#include "level/simple_gravity_object.h"
#include "level/simple_pathed_moving.h"
#include "level/spear_trap.h"
#include "level/spring.h"
#include "level/stand_falling_spiked_object.h"
#include "platform/core/type_registry.h"
#include "player/raycast_controller.h"

void RegisterPlatformAndTrapTypes(platform::TypeRegistry& registry) {
    // The second template argument is the base class. It is given for the three classes that
    // derive from RaycastController; SimpleGravityObject, which finds its controller as a
    // component instead, passes none.
    registry.Register<PlatformControllerNEW, RaycastController>("PlatformControllerNEW");
    registry.Register<PlatformController, RaycastController>("PlatformController");
    registry.Register<StandFallingSpikedObject, RaycastController>("StandFallingSpikedObject");
    registry.Register<SimplePathedMoving>("SimplePathedMoving");
    registry.Register<SpearTrap>("SpearTrap");
    registry.Register<LaserObstacle>("LaserObstacle");
    registry.Register<FlameFire>("FlameFire");
    registry.Register<KillPlayerOnTouch>("KillPlayerOnTouch");
    registry.Register<GiveDamageToPlayer>("GiveDamageToPlayer");
    registry.Register<GiveDamageToTarget>("GiveDamageToTarget");
    registry.Register<SmartFallingStone>("SmartFallingStone");
    registry.Register<FallingObj>("FallingObj");
    registry.Register<Bridge>("Bridge");
    registry.Register<DestroyPlatform>("DestroyPlatform");
    registry.Register<Spring>("Spring");
    registry.Register<SmartDamageObject>("SmartDamageObject");
    registry.Register<SmartRotationObject>("SmartRotationObject");
    registry.Register<RotateObjController>("RotateObjController");
    registry.Register<ShakingHelper>("ShakingHelper");
    registry.Register<SimpleGravityObject>("SimpleGravityObject");
}
