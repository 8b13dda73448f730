/*
 * Runs a conversation line by line on a panel with one bubble and two portraits. `StartDialog`
 * stores the lines, resets the index and calls `Next`; each `Next` shows the line at
 * `currentDialog` and steps on, and past the last line it calls `Skip`, the common ending for
 * finished and skipped conversations. `isWorking` is set in between: it refuses a second start and
 * lets the keys act only while a conversation runs. `Tap` stands in front of `Next` so that a
 * press first completes a bubble still being typed.
 */
#include "ui/dialog_manager.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/instance.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "ui/controls_switch.h"
#include "ui/dialog_ui_trigger.h"
#include "ui/text_typer.h"

void DialogManager::Describe(platform::TypeInfo<DialogManager>& type) {
    type.Field("Panel", &DialogManager::Panel)
        .Field("Container", &DialogManager::Container)
        .Field("leftIconImage", &DialogManager::leftIconImage)
        .Field("rightIconImage", &DialogManager::rightIconImage)
        .Field("colorNoTalk", &DialogManager::colorNoTalk)
        .Field("RightDialog", &DialogManager::RightDialog)
        .Field("LeftDialog", &DialogManager::LeftDialog)
        .Op("Next", &DialogManager::Next)
        .Op("Skip", &DialogManager::Skip)
        .Op("Tap", &DialogManager::Tap);
}

void DialogManager::OnFirstFrame() {
    ReplaceInstance(Instance, *this);
    // The panel stays hidden until `StartDialog` opens it.
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

// Late in the frame, after the hero has read the keyboard: the key that ends a conversation is
// then never also read as a jump.
void DialogManager::OnLateUpdate() {
    if (!isWorking) return;
    const platform::Input& in = GetInput();
    // Tab is tested first, so it wins when pressed in the same frame as Return or Space.
    if (in.GetKeyDown(platform::Key::Tab)) {
        Skip();
    } else if (in.GetKeyDown(platform::Key::Return) || in.GetKeyDown(platform::Key::Space)) {
        Tap();
    }
}

void DialogManager::StartDialog(const std::vector<Dialogs>& _dialog, platform::SceneObject* obj,
                                bool _disableWhenDone, bool _isFinishLevel, bool _hideIconImage,
                                DialogUITrigger* _currentTrigger) {
    GetLog().Info("StartDialog");
    // The running conversation wins: a second start changes nothing, and its trigger is not
    // remembered.
    if (isWorking) return;
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(true);
    dialogs = _dialog;
    disableWhenDone = _disableWhenDone;
    isFinishLevel = _isFinishLevel;
    talkingGuy = obj;
    currentTrigger = _currentTrigger;
    if (platform::Image* left = leftIconImage.Get()) left->Object().SetActive(!_hideIconImage);
    if (platform::Image* right = rightIconImage.Get()) right->Object().SetActive(!_hideIconImage);
    currentDialog = 0;
    // Must be set before `Next`: an empty list makes `Next` call `Skip` at once, which clears the
    // flag. Set afterwards, it would stay on with the panel already closed.
    isWorking = true;
    Next();
}

void DialogManager::Tap() {
    // The first press fills in the rest of the text, and the one after it moves on.
    if (TextTyper* bubble = currentDialogue.Get(); bubble && bubble->IsTyping()) {
        bubble->Complete();
        return;
    }
    Next();
}

void DialogManager::Next() {
    // With three lines, the calls at index 0, 1 and 2 each show one; the fourth finds 3 and ends
    // the conversation.
    if (currentDialog >= static_cast<int>(dialogs.size())) {
        Skip();
        return;
    }
    const Dialogs& line = dialogs[static_cast<std::size_t>(currentDialog)];
    ShowBubble(line, line.isLeftFirst);
    SetPortraits(line, line.isLeftFirst);
    currentDialog += 1;
}

// The talking side is tinted white and the other gets `colorNoTalk`. Both sprites are replaced for
// each line, so the icons of the previous line do not carry over.
void DialogManager::SetPortraits(const Dialogs& line, bool leftTalks) {
    const platform::Color talking = platform::Color::White();
    if (platform::Image* right = rightIconImage.Get()) {
        right->color = leftTalks ? colorNoTalk : talking;
        right->sprite = line.rightIcon;
    }
    if (platform::Image* left = leftIconImage.Get()) {
        left->color = leftTalks ? talking : colorNoTalk;
        left->sprite = line.leftIcon;
    }
}

void DialogManager::ShowBubble(const Dialogs& line, bool left) {
    platform::Scene& scene = GetScene();
    if (TextTyper* old = currentDialogue.Get()) scene.Destroy(old->Object());
    // Cleared before the new bubble is made, so that if none can be made `Tap` finds no bubble and
    // simply goes on to the next line.
    currentDialogue = nullptr;
    const platform::TemplateRef& bubble = left ? LeftDialog : RightDialog;
    platform::SceneObject* parent = Container.Get();
    // A missing template or container is logged, and the line's sound still plays; the
    // conversation continues without a bubble.
    if (!bubble || !parent) {
        GetLog().Error("DialogManager: no " + std::string(left ? "LeftDialog" : "RightDialog") +
                       " bubble template or no Container to put it in");
    } else if (platform::SceneObject* copy = scene.InstantiateUnder(*bubble, *parent)) {
        currentDialogue = copy->GetComponent<TextTyper>();
        if (TextTyper* typer = currentDialogue.Get()) typer->Init(line.messages);
    }
    SoundManager::PlaySfx(line.soundMessages);
}

// Reached from the Tab key and from `Next` after the last line. Each target is tested before use,
// because a conversation may have no trigger or no talking object.
void DialogManager::Skip() {
    GetLog().Info("Finish Dialog");
    isWorking = false;
    currentDialog = 0;
    if (DialogUITrigger* trigger = currentTrigger.Get()) trigger->FinishDialog();
    if (GameManager* manager = GameManager::Instance.Get()) manager->ConversationEnded();
    // Sets the talking object either way: off when `disableWhenDone` is set, otherwise on,
    // whatever it was before.
    if (platform::SceneObject* guy = talkingGuy.Get()) guy->SetActive(!disableWhenDone);
    if (isFinishLevel) {
        // The one-second fade is started before the game manager is told that the level is
        // finished.
        ShowBlackScreen(1.0f);
        if (GameManager* manager = GameManager::Instance.Get()) manager->GameFinish(0);
    }
    // The last bubble is still there, since `Next` replaces a bubble only when it has another line
    // to show.
    if (TextTyper* bubble = currentDialogue.Get()) GetScene().Destroy(bubble->Object());
    currentDialogue = nullptr;
    if (platform::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}
