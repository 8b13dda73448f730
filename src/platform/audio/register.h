#pragma once

namespace platform {

class TypeRegistry;

/// Registers the audio components: "AudioSource", "AudioListener". Call once at start-up, before
/// any content is loaded.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace platform
