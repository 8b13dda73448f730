/*
 * Shows one message as a bubble and then gives way to the dialog service. The first frame calls
 * `Next`, which makes the bubble and raises `currentMessage`; the following `Next` sees that
 * count, passes on to `DialogManager` and destroys this object. `Init` must come before the first
 * frame, because message, side and sound are read there.
 */
#include "ui/dialog_handler.h"

#include "audio/sound_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "ui/dialog_manager.h"
#include "ui/text_typer.h"

void DialogHandler::Describe(platform::TypeInfo<DialogHandler>& type) {
    type.Field("RightDialog", &DialogHandler::RightDialog)
        .Field("LeftDialog", &DialogHandler::LeftDialog)
        .Field("nextSound", &DialogHandler::nextSound)
        .Field("skipSound", &DialogHandler::skipSound)
        .Field("messageContainer", &DialogHandler::messageContainer)
        .Field("isRightTop", &DialogHandler::isRightTop)
        .Field("messages", &DialogHandler::messages)
        .Field("soundMessages", &DialogHandler::soundMessages)
        .Op("Next", &DialogHandler::Next)
        .Op("Skip", &DialogHandler::Skip);
}

void DialogHandler::Init(const std::string& _message, bool _isRightTop,
                         const platform::AudioClipRef& _soundMessages) {
    messages = _message;
    isRightTop = _isRightTop;
    soundMessages = _soundMessages;
}

void DialogHandler::OnFirstFrame() {
    Next();
}

void DialogHandler::Next() {
    // Zero means that nothing has been shown yet. The first frame uses up that pass, so a later
    // tap ends up in this branch.
    if (currentMessage > 0) {
        if (DialogManager* service = DialogManager::Instance.Get()) service->Next();
        GetScene().Destroy(Object());
        return;
    }
    const platform::TemplateRef& bubble = isRightTop ? RightDialog : LeftDialog;
    platform::SceneObject* parent = messageContainer.Get();
    // Without a template or container no bubble appears, but the sounds and the count below still
    // run, so the next call can move on.
    if (bubble && parent) {
        if (platform::SceneObject* copy = GetScene().InstantiateUnder(*bubble, *parent)) {
            if (TextTyper* typer = copy->GetComponent<TextTyper>()) typer->Init(messages);
        }
    }
    SoundManager::PlaySfx(soundMessages);
    isRightTop = !isRightTop;
    currentMessage += 1;
    SoundManager::PlaySfx(nextSound);
}

// Ends the whole conversation through the service, where `Next` only takes it one line further.
void DialogHandler::Skip() {
    SoundManager::PlaySfx(skipSound);
    if (DialogManager* service = DialogManager::Instance.Get()) service->Skip();
    GetScene().Destroy(Object());
}
