#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"

namespace platform {
class Text;
}

/// A speech bubble whose text is typed one character at a time, `letterPause` seconds of game
/// time apart (at least one frame each). A tap can complete the line at once.
class TextTyper final : public platform::Behaviour {
public:
    /// Seconds between two characters.
    float letterPause = 0.01f;
    /// With both set, every character waits one more frame (no sound plays while typing).
    platform::AudioClipRef typeSound1;
    platform::AudioClipRef typeSound2;
    /// The text element typed into: this object's or a child's when not set.
    platform::Ref<platform::Text> text;
    /// The whole line being typed.
    std::string message;
    /// Handed over before the first frame; the element's own text is typed when empty.
    std::string textComp;

    static void Describe(platform::TypeInfo<TextTyper>& type);

    /// Before the first frame: the line to type.
    void Init(const std::string& _text);
    /// Clears the element and types `_message` from its start.
    void Reset(const std::string& _message);
    /// Shows the whole line at once and ends the typing.
    void Complete();
    /// The line is still being typed.
    [[nodiscard]] bool IsTyping() const { return m_typing; }

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence TypeText();
    void TakeText();
    void Start();
    void Finish();

    platform::SequenceHandle m_typingRun;
    bool m_typing = false;
};
