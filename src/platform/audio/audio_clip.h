#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/type_registry.h"

namespace platform {

/// A sound that sources can play. Only the header is read when a clip is listed: the duration is
/// known without decoding, and a playing backend opens `file` itself.
struct AudioClip {
    /// The file stem ("jump" for content/audio/jump.wav), unique in its library.
    std::string name;
    /// Length in seconds at pitch 1 (>= 0).
    float length = 0.0f;
    /// The file on disk; empty for clips made in code, which only the headless backend plays.
    std::string file;
    int sampleRate = 0;
    int channels = 0;
};

/// A shared, read-only handle to a clip; empty means "no clip" (every play call ignores it). Stays
/// valid even if the library that made it is reloaded or destroyed.
class AudioClipRef {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : m_clip(std::move(clip)) {}

    [[nodiscard]] const AudioClip* Get() const { return m_clip.get(); }
    [[nodiscard]] explicit operator bool() const { return m_clip != nullptr; }
    const AudioClip* operator->() const { return m_clip.get(); }
    const AudioClip& operator*() const { return *m_clip; }
    /// The clip's name, or "" when empty.
    [[nodiscard]] std::string_view Name() const { return m_clip ? std::string_view(m_clip->name) : ""; }
    /// Seconds at pitch 1; 0 when empty.
    [[nodiscard]] float Length() const { return m_clip ? m_clip->length : 0.0f; }
    [[nodiscard]] bool operator==(const AudioClipRef& o) const { return m_clip == o.m_clip; }

private:
    std::shared_ptr<const AudioClip> m_clip;
};

/// A clip made in code (tests, generated sounds): no file, so only the headless backend plays it.
[[nodiscard]] AudioClipRef MakeAudioClip(std::string name, float lengthSeconds);

template <>
struct FieldTraits<AudioClipRef> {
    static constexpr FieldKind kind = FieldKind::AudioClip;
};

}  // namespace platform
