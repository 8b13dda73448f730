#include "platform/services/register.h"

#include "platform/core/type_registry.h"
#include "platform/services/screen_shake.h"

namespace platform {

// Makes the camera shake component known to the type registry under a fixed name.
void RegisterServicesTypes(TypeRegistry& registry) {
    registry.Register<CameraShake>("CameraShake");
}

}  // namespace platform
