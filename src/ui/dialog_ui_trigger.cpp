/*
 * Runs a level conversation from the hero's entry to the return of the controls, as two sequences
 * with the dialog service between them. OnTriggerBegin starts TalkCo, which stops the hero, may
 * move the camera and reveal a boss, then hands the lines to DialogManager. FinishDialog later
 * starts FinishDialogueCo, which may give the key and wake the boss, then undoes the muting and
 * the hidden controls. The flags isTalk, isTalking and isTakingFinish carry the state between the
 * two and decide whether another entry may start a talk.
 */
#include "ui/dialog_ui_trigger.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "bosses/boss_manager.h"
#include "camera/camera_follow.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/time/clock.h"
#include "player/controller_input.h"
#include "player/player.h"
#include "ui/controls_switch.h"
#include "ui/dialog_manager.h"

namespace {

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(mute);
}

// Null when there is no GameManager, so callers test the result before touching the hero.
Player* Hero() {
    const GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->Player() : nullptr;
}

}  // namespace

void DialogUITrigger::Describe(platform::TypeInfo<DialogUITrigger>& type) {
    type.Field("delaytime", &DialogUITrigger::delaytime)
        .Field("isFinishLevel", &DialogUITrigger::isFinishLevel)
        .Field("disableWhenDone", &DialogUITrigger::disableWhenDone)
        .Field("canTalkAgain", &DialogUITrigger::canTalkAgain)
        .Field("givePlayerAKey", &DialogUITrigger::givePlayerAKey)
        .Field("soundDetectPlayer", &DialogUITrigger::soundDetectPlayer)
        .Field("dialogFile", &DialogUITrigger::dialogFile)
        .Field("talkAgainFile", &DialogUITrigger::talkAgainFile)
        .Field("hideBossOnStart", &DialogUITrigger::hideBossOnStart)
        .Field("showBossEffect", &DialogUITrigger::showBossEffect)
        .Field("bossVisibleSound", &DialogUITrigger::bossVisibleSound)
        .Field("activeBoss", &DialogUITrigger::activeBoss)
        .Field("bossObject", &DialogUITrigger::bossObject)
        .Field("changeMusic", &DialogUITrigger::changeMusic)
        .Field("music", &DialogUITrigger::music)
        .Field("musicVolume", &DialogUITrigger::musicVolume)
        .Field("limitLeftPos", &DialogUITrigger::limitLeftPos)
        .Field("limitRightPos", &DialogUITrigger::limitRightPos)
        .Field("setCameraLimitMin", &DialogUITrigger::setCameraLimitMin)
        .Field("setCameraLimitMax", &DialogUITrigger::setCameraLimitMax)
        .Field("keyItem", &DialogUITrigger::keyItem)
        .Op("FinishDialog", &DialogUITrigger::FinishDialog);
}

void DialogUITrigger::ReadLines(const std::string& file, std::vector<Dialogs>& into) {
    if (file.empty()) return;
    DialogFileRead read = ReadDialogFile(GetEngine(), file);
    if (!read.Ok()) {
        GetLog().Error("DialogUITrigger \"" + Object().Name() + "\": " + read.error);
        return;
    }
    // Reached only after a clean read: an empty name or a failed read returns earlier and leaves
    // the list as it was.
    into = std::move(read.lines);
}

void DialogUITrigger::OnFirstFrame() {
    GetLog().Info(Object().Name());
    ReadLines(dialogFile, dialogs);
    ReadLines(talkAgainFile, talkAgainDialogs);
    // Hiding the trigger would end its finishing sequence before the boss wakes and the controls return.
    if (activeBoss && disableWhenDone)
        GetLog().Error("DialogUITrigger \"" + Object().Name() +
                       "\": a trigger that wakes a boss must keep disableWhenDone false");
    if (hideBossOnStart) {
        if (BossManager* boss = bossObject.Get()) boss->Object().SetActive(false);
    }
}

void DialogUITrigger::OnTriggerBegin(platform::Collider& other) {
    // isTalk is set once the lines are handed over, so this blocks a second conversation unless
    // canTalkAgain allows it.
    if (isTalk && !canTalkAgain) return;
    if (!other.Object().GetComponent<Player>()) return;
    // Once the hero has stepped in, the talk is this trigger's until it ends.
    if (isTalking && !isTakingFinish) return;
    StartSequence(TalkCo());
}

platform::Sequence DialogUITrigger::TalkCo() {
    isTalking = true;
    isTakingFinish = false;
    SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
    const float x = GetTransform().Position().x;
    if (CameraFollow* camera = CameraFollow::Instance.Get()) {
        // With the default offsets a trigger at x = 10 gives a left limit of 10 - (-3) = 13 and a
        // right limit of 10 + 7 = 17. The finishing sequence leaves both limits in place.
        if (setCameraLimitMin) camera->_min.x = x - limitLeftPos;
        if (setCameraLimitMax) camera->_max.x = x + limitRightPos;
    }

    if (Player* hero = Hero()) {
        // Stopped before the speed is zeroed, so any sideways speed StopDogge leaves behind is
        // overwritten too.
        if (hero->isDogging) hero->StopDogge();
        hero->velocity.x = 0.0f;
        hero->velocityXSmoothing = 0.0f;
        hero->input = {};
    }
    MuteMusic(true);
    TurnController(false);
    TurnGUI(false);

    if (setCameraLimitMin) {
        if (CameraFollow* camera = CameraFollow::Instance.Get()) {
            // Following is off during the pan, so that the camera's own tracking does not compete
            // with the positions set here.
            camera->isFollowing = false;
            const platform::Vec3 a = camera->GetTransform().Position();
            // Half a view to the right of the limit, which puts the view's left edge exactly on
            // it; height and depth stay as they are.
            const platform::Vec3 b{camera->_min.x + camera->CameraHalfWidth(), a.y, a.z};
            float t = 0.0f;
            while (t < 1.0f) {
                // The pan takes about one second whatever its distance. Capping t makes the last
                // step land on b: from 0.95 with a 0.1 s frame t becomes 1.0, not 1.05.
                t = std::min(1.0f, t + Time().DeltaTime());
                // Looked up again on each pass, because the camera may have gone while the
                // sequence was suspended.
                if (CameraFollow* view = CameraFollow::Instance.Get())
                    view->GetTransform().SetPosition(a + (b - a) * t);
                co_await platform::NextFrame{};
            }
            if (CameraFollow* view = CameraFollow::Instance.Get()) view->isFollowing = true;
        }
    }

    if (hideBossOnStart) {
        if (BossManager* boss = bossObject.Get()) {
            boss->Object().SetActive(true);
            const platform::Vec3 at = boss->GetTransform().Position();
            if (showBossEffect) GetScene().Instantiate(*showBossEffect, at);
        }
        SoundManager::PlaySfx(bossVisibleSound);
        // Waits even when bossObject is empty, since the delay depends on hideBossOnStart alone.
        co_await platform::WaitForSeconds{delaytime};
    }

    isTalk = true;
    isTalking = true;
    if (DialogManager* service = DialogManager::Instance.Get()) {
        // The list is chosen before isFirstTalk is cleared below, so the first talk gets dialogs
        // and later ones talkAgainDialogs. Passing this lets the service call FinishDialog at the
        // end.
        service->StartDialog(isFirstTalk ? dialogs : talkAgainDialogs, &Object(), disableWhenDone,
                             isFinishLevel, false, this);
    } else {
        GetLog().Error("DialogUITrigger \"" + Object().Name() + "\": this scene has no DialogManager");
        // With no service nobody else would end the talk, so the finishing sequence starts here
        // and the hero gets the controls back.
        FinishDialog();
    }
    isFirstTalk = false;
}

void DialogUITrigger::FinishDialog() {
    StartSequence(FinishDialogueCo());
}

platform::Sequence DialogUITrigger::FinishDialogueCo() {
    // With canTalkAgain this sequence can run many times; isGaveAKey limits the key to the first.
    if (givePlayerAKey && !isGaveAKey) {
        isGaveAKey = true;
        // The key pickup appears on the hero, which picks it up at once.
        if (const Player* hero = Hero(); hero && keyItem)
            GetScene().Instantiate(*keyItem, hero->GetTransform().Position());
    }
    if (activeBoss) {
        // Music and controls come back after this wait, so the boss is started before the hero can
        // move again.
        co_await platform::WaitForSeconds{1.0f};
        if (BossManager* boss = bossObject.Get()) boss->Play();
    }
    MuteMusic(false);
    if (changeMusic) SoundManager::PlayMusic(music, musicVolume);
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove();
    TurnController(true);
    TurnGUI(true);
    // Set last, so that OnTriggerBegin refuses a new talk while this sequence is still waiting or
    // restoring things.
    isTakingFinish = true;
}
