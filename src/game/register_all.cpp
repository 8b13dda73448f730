#include "game/register_all.h"

#include "audio/register.h"
#include "platform/core/type_registry.h"

// Each folder's table, in dependency order. A folder adds its line when its classes land.
void RegisterGameTypes(platform::TypeRegistry& registry) {
    RegisterAudioGameTypes(registry);
}
