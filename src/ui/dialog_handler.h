#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// A self-contained single-line bubble: shows its one message in a left or right bubble, and on
/// the next tap hands over to the dialog service's next line and removes itself.
class DialogHandler final : public platform::Behaviour {
public:
    platform::TemplateRef RightDialog;
    platform::TemplateRef LeftDialog;
    platform::AudioClipRef nextSound;
    platform::AudioClipRef skipSound;
    platform::Ref<platform::SceneObject> messageContainer;
    bool isRightTop = false;
    std::string messages;
    int currentMessage = 0;
    platform::AudioClipRef soundMessages;

    static void Describe(platform::TypeInfo<DialogHandler>& type);

    /// Before the first frame: the message, its side and its sound.
    void Init(const std::string& _message, bool _isRightTop, const platform::AudioClipRef& _soundMessages);
    void Next();
    void Skip();

protected:
    void OnFirstFrame() override;
};
