/*
 * Registers the level's behaviours: six directly, the rest through the platform and pickup
 * functions. The platform group needs the player's ray controller registered already, so the
 * caller must do that first.
 */
#include "level/register.h"

#include "level/item_type.h"
#include "level/key_ui.h"
#include "level/pickups_register.h"
#include "level/platforms_register.h"
#include "level/scroll_item.h"
#include "level/self_removing_effect.h"
#include "level/trigger_event.h"
#include "level/water_body.h"
#include "platform/core/type_registry.h"
#include "platform/render/renderer.h"

void RegisterLevelTypes(platform::TypeRegistry& registry) {
    registry.Register<KeyUI>("KeyUI");
    registry.Register<TriggerEvent>("TriggerEvent");
    registry.Register<ItemType>("ItemType");
    registry.Register<ScrollItem>("ScrollItem");
    registry.Register<SelfRemovingEffect>("SelfRemovingEffect");
    // The only type registered here with an explicit base, the platform's Renderer.
    registry.Register<WaterBody, platform::Renderer>("WaterBody");
    RegisterPlatformAndTrapTypes(registry);
    RegisterPickupAndGateTypes(registry);
}
