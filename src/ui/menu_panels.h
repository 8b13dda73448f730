#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/sequence.h"

namespace platform {
class Text;
}

/// The start screen's level and attempt lines.
class Menu_StartScreen final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> attempts;
    platform::Ref<platform::Text> worldTxt;

    static void Describe(platform::TypeInfo<Menu_StartScreen>& type);

protected:
    void OnFirstFrame() override;
};

/// The game-over panel; its retry button restarts the level.
class Menu_Gameover final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> attemptTxt;

    static void Describe(platform::TypeInfo<Menu_Gameover>& type);

    void TryAgain();

protected:
    void OnEnable() override;
};

/// The results panel: the attempt count, then the level's scrolls one by one (or the boss beaten),
/// then the buttons.
class Menu_Gamefinish final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> Buttons;
    /// The scroll row of normal levels.
    platform::Ref<platform::SceneObject> ScrollHolder;
    /// Boss portraits for the boss-fight levels 10, 20, 30, 40, 50 and 60.
    platform::Ref<platform::SceneObject> BossHolder1;
    platform::Ref<platform::SceneObject> BossHolder2;
    platform::Ref<platform::SceneObject> BossHolder3;
    platform::Ref<platform::SceneObject> BossHolder4;
    platform::Ref<platform::SceneObject> BossHolder5;
    platform::Ref<platform::SceneObject> BossHolder6;
    platform::Ref<platform::SceneObject> scroll1;
    platform::Ref<platform::SceneObject> scroll2;
    platform::Ref<platform::SceneObject> scroll3;
    platform::Ref<platform::SceneObject> star1;
    platform::Ref<platform::SceneObject> star2;
    platform::Ref<platform::SceneObject> star3;
    platform::Ref<platform::SceneObject> questionmark1;
    platform::Ref<platform::SceneObject> questionmark2;
    platform::Ref<platform::SceneObject> questionmark3;
    platform::AudioClipRef soundScroll1;
    platform::AudioClipRef soundScroll2;
    platform::AudioClipRef soundScroll3;
    platform::Ref<platform::Text> attemptTxt;

    static void Describe(platform::TypeInfo<Menu_Gamefinish>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    platform::Sequence ShowCo();
};
