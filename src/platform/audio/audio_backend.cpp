/*
 * Reduces a voice's settings to a single gain and builds clips in code with negative lengths
 * raised to 0.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>

namespace platform {

float Voice::Gain() const {
    if (mute) return 0.0f;
    // Clamped after multiplying, so a scale of 2 can make up for an attenuation of 0.5.
    return std::clamp(volume * volumeScale * attenuation, 0.0f, 1.0f);
}

AudioClipRef MakeAudioClip(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::max(0.0f, lengthSeconds);
    return AudioClipRef(std::move(clip));
}

}  // namespace platform
