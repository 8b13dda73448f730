#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "ui/dialogs.h"

namespace platform {
class Image;
}
class DialogUITrigger;
class TextTyper;

/// The conversation panel of a level: two portraits, the speaker's bubble with its typed line,
/// and the way through it. A tap on the panel, Return or Space first completes a line still being
/// typed, then goes on; Tab or the skip button ends the conversation. Only one runs at a time.
class DialogManager final : public platform::Behaviour {
public:
    /// Registered on the first frame.
    static inline platform::Ref<DialogManager> Instance;

    platform::Ref<platform::SceneObject> Panel;
    /// Parent of the speech bubble.
    platform::Ref<platform::SceneObject> Container;
    platform::Ref<platform::Image> leftIconImage;
    platform::Ref<platform::Image> rightIconImage;
    /// Tint of the portrait that does not speak.
    platform::Color colorNoTalk{1.0f, 1.0f, 1.0f, 1.0f};
    /// The running conversation.
    std::vector<Dialogs> dialogs;
    /// Index of the next line.
    int currentDialog = 0;
    bool isWorking = false;
    /// The trigger's object of the running conversation.
    platform::Ref<platform::SceneObject> talkingGuy;
    bool disableWhenDone = true;
    bool isFinishLevel = false;
    platform::Ref<DialogUITrigger> currentTrigger;
    /// Bubble templates for the right and the left speaker (a `TextTyper` on the root).
    platform::TemplateRef RightDialog;
    platform::TemplateRef LeftDialog;
    /// The bubble on screen.
    platform::Ref<TextTyper> currentDialogue;

    static void Describe(platform::TypeInfo<DialogManager>& type);

    /// Starts a conversation unless one is running (then the call is ignored).
    void StartDialog(const std::vector<Dialogs>& _dialog, platform::SceneObject* obj, bool _disableWhenDone,
                     bool _isFinishLevel, bool _hideIconImage, DialogUITrigger* _currentTrigger);
    /// Shows the next line; after the last one, ends the conversation.
    void Next();
    /// Ends the conversation.
    void Skip();
    /// The player's tap: completes the line being typed, else goes on.
    void Tap();

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void ShowBubble(const Dialogs& line, bool left);
    void SetPortraits(const Dialogs& line, bool leftTalks);
};
