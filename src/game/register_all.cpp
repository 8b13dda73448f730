#include "game/register_all.h"

#include "ads/register.h"
#include "audio/register.h"
#include "bosses/register.h"
#include "camera/register.h"
#include "enemies/register.h"
#include "game/register.h"
#include "level/register.h"
#include "menus/register.h"
#include "platform/core/type_registry.h"
#include "player/register.h"
#include "ui/register.h"

// Each folder's table, in dependency order. A folder adds its line when its classes land.
void RegisterGameTypes(platform::TypeRegistry& registry) {
    RegisterGameFlowTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterAudioGameTypes(registry);
    RegisterCameraTypes(registry);
    RegisterEnemyTypes(registry);
    RegisterBossTypes(registry);
    RegisterLevelTypes(registry);
    RegisterUiTypes(registry);
    RegisterMenuTypes(registry);
    RegisterAdsTypes(registry);
}
