/*
 * Enters this group of behaviours into the type registry, each under a string equal to its class
 * name. The calls run unconditionally and in one sequence, so a new type of the group needs its
 * header above and one line here.
 */
#include "level/pickups_register.h"

#include "level/block.h"
#include "level/block_destroy_effect.h"
#include "level/broken_treasure.h"
#include "level/god_active_ui.h"
#include "level/key_item.h"
#include "level/magnet.h"
#include "level/platform_controller_switcher.h"
#include "level/power_items.h"
#include "level/pressure_switch_event.h"
#include "level/set_active_obj_in_range.h"
#include "level/teleport.h"
#include "level/the_gate.h"
#include "level/trigger_event.h"
#include "level/trigger_obstacles.h"
#include "level/truckle.h"
#include "level/wheel_rotation.h"
#include "platform/core/type_registry.h"

void RegisterPickupAndGateTypes(platform::TypeRegistry& registry) {
    registry.Register<KeyItem>("KeyItem");
    registry.Register<Magnet>("Magnet");
    registry.Register<MagnetItem>("MagnetItem");
    // `Magnet` attaches this type to coins during play through `AddComponent`, and its `Describe`
    // exposes the flight speed as a field.
    registry.Register<Star>("Star");
    registry.Register<SpeedItem>("SpeedItem");
    registry.Register<GodItemProp>("GodItemProp");
    registry.Register<GodActiveUI>("GodActiveUI");
    registry.Register<Block>("Block");
    registry.Register<BrokenTreasure>("BrokenTreasure");
    registry.Register<BlockDestroyEffect>("BlockDestroyEffect");
    registry.Register<SpawnItem>("SpawnItem");
    registry.Register<TheGate>("TheGate");
    registry.Register<PressureSwitchEvent>("PressureSwitchEvent");
    registry.Register<Teleport>("Teleport");
    registry.Register<TeleportPoint>("TeleportPoint");
    // The one entry that passes a second type. Shortening it to the form of its neighbours would
    // drop `TriggerEvent` from the registration.
    registry.Register<TriggerObstacles, TriggerEvent>("TriggerObstacles");
    registry.Register<SetActiveObjInRange>("SetActiveObjInRange");
    registry.Register<RespawnObjGuard>("RespawnObjGuard");
    registry.Register<TruckleController>("TruckleController");
    registry.Register<TruckleTrigger>("TruckleTrigger");
    registry.Register<WheelRotation>("WheelRotation");
    registry.Register<ShowHidePlatformer>("ShowHidePlatformer");
    registry.Register<PlatformControllerSwitcher>("PlatformControllerSwitcher");
}
