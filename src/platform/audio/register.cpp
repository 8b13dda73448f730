/*
 * Enters the two audio component classes in the type registry, each under a fixed string name.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace platform
