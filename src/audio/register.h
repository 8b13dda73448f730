#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the sound classes: "SoundManager", "CustomSoundManger", "SoundPlayer",
/// "ChangeGameMusic", "PlaySoundWhenObjMovingHelper", "PlaySoundWhenPlayerInRange", "Sound3DObject".
void RegisterAudioGameTypes(platform::TypeRegistry& registry);
