#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/sequence.h"
#include "ui/dialogs.h"

class BossManager;

/// Starts a conversation when the hero walks in: stops the hero, hides the controls, may narrow
/// the camera's limits and pan there, may reveal a boss; when the talk ends it gives back the
/// controls and may give a key, wake the boss, change the music or finish the level (the last
/// through the dialog service). The lines come from dialog files named by `dialogFile` and
/// `talkAgainFile` (content/dialogs/<name>.json), read on the first frame.
class DialogUITrigger final : public platform::Behaviour {
public:
    /// Seconds between revealing the boss and the talk.
    float delaytime = 2.0f;
    bool isFinishLevel = false;
    /// Hide this object when the talk ends (never together with `activeBoss`).
    bool disableWhenDone = false;
    bool canTalkAgain = false;
    bool givePlayerAKey = false;
    platform::AudioClipRef soundDetectPlayer;
    /// The first conversation and every later one.
    std::vector<Dialogs> dialogs;
    std::vector<Dialogs> talkAgainDialogs;
    /// Dialog files for the two lists; an empty name leaves the list as it is.
    std::string dialogFile;
    std::string talkAgainFile;
    bool hideBossOnStart = false;
    platform::TemplateRef showBossEffect;
    platform::AudioClipRef bossVisibleSound;
    bool activeBoss = false;
    platform::Ref<BossManager> bossObject;
    bool changeMusic = true;
    platform::AudioClipRef music;
    float musicVolume = 0.8f;
    /// The camera's side limits, relative to this trigger's x: left at x - limitLeftPos, right at
    /// x + limitRightPos.
    float limitLeftPos = -3.0f;
    float limitRightPos = 7.0f;
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    /// The key pickup template given at the end.
    platform::TemplateRef keyItem;
    bool isTalk = false;
    bool isTalking = false;
    bool isTakingFinish = false;
    bool isGaveAKey = false;
    bool isFirstTalk = true;

    static void Describe(platform::TypeInfo<DialogUITrigger>& type);

    /// Starts the finishing sequence (the dialog service calls it when the talk ends).
    void FinishDialog();

protected:
    void OnFirstFrame() override;
    void OnTriggerBegin(platform::Collider& other) override;

private:
    platform::Sequence TalkCo();
    platform::Sequence FinishDialogueCo();
    void ReadLines(const std::string& file, std::vector<Dialogs>& into);
};
