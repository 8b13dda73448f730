#include "level/register.h"

#include "level/key_ui.h"
#include "platform/core/type_registry.h"

void RegisterLevelTypes(platform::TypeRegistry& registry) {
    registry.Register<KeyUI>("KeyUI");
}
