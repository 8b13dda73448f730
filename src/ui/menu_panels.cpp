/*
 * Fills in the start, game-over and results panels from the level number, attempt count and scroll
 * records in GlobalValue. The start screen and the results do their work once, on their first
 * frame, while the game-over panel refreshes each time it is enabled. The results play out as a
 * timed sequence that takes a boss path or a scroll path, depending on the level map. Retrying is
 * handed to the game manager.
 */
#include "ui/menu_panels.h"

#include <string>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/level_map_type.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace {

void Show(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}

// Shared by the game-over and results panels, so both word the count alike, as in "Attempt: 3".
std::string AttemptLine() {
    return "Attempt: " + std::to_string(GlobalValue::Attempt());
}

}  // namespace

void Menu_StartScreen::Describe(platform::TypeInfo<Menu_StartScreen>& type) {
    type.Field("attempts", &Menu_StartScreen::attempts).Field("worldTxt", &Menu_StartScreen::worldTxt);
}

void Menu_StartScreen::OnFirstFrame() {
    // A level number of -1 marks a test run, which has neither a level nor an attempt count to
    // show.
    if (GlobalValue::levelPlaying == -1) {
        SetText(worldTxt, "TEST GAMEPLAY");
        SetText(attempts, "");
        return;
    }
    SetText(worldTxt, "LEVEL: " + std::to_string(GlobalValue::levelPlaying));
    SetText(attempts, "ATTEMPTS: " + std::to_string(GlobalValue::Attempt()));
}

void Menu_Gameover::Describe(platform::TypeInfo<Menu_Gameover>& type) {
    type.Field("attemptTxt", &Menu_Gameover::attemptTxt).Op("TryAgain", &Menu_Gameover::TryAgain);
}

// Done on enabling rather than on the first frame, so a panel that is hidden and shown again reads
// the current count.
void Menu_Gameover::OnEnable() {
    SetText(attemptTxt, AttemptLine());
}

void Menu_Gameover::TryAgain() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->ResetLevel();
}

void Menu_Gamefinish::Describe(platform::TypeInfo<Menu_Gamefinish>& type) {
    type.Field("Buttons", &Menu_Gamefinish::Buttons)
        .Field("ScrollHolder", &Menu_Gamefinish::ScrollHolder)
        .Field("BossHolder1", &Menu_Gamefinish::BossHolder1)
        .Field("BossHolder2", &Menu_Gamefinish::BossHolder2)
        .Field("BossHolder3", &Menu_Gamefinish::BossHolder3)
        .Field("BossHolder4", &Menu_Gamefinish::BossHolder4)
        .Field("BossHolder5", &Menu_Gamefinish::BossHolder5)
        .Field("BossHolder6", &Menu_Gamefinish::BossHolder6)
        .Field("scroll1", &Menu_Gamefinish::scroll1)
        .Field("scroll2", &Menu_Gamefinish::scroll2)
        .Field("scroll3", &Menu_Gamefinish::scroll3)
        .Field("star1", &Menu_Gamefinish::star1)
        .Field("star2", &Menu_Gamefinish::star2)
        .Field("star3", &Menu_Gamefinish::star3)
        .Field("questionmark1", &Menu_Gamefinish::questionmark1)
        .Field("questionmark2", &Menu_Gamefinish::questionmark2)
        .Field("questionmark3", &Menu_Gamefinish::questionmark3)
        .Field("soundScroll1", &Menu_Gamefinish::soundScroll1)
        .Field("soundScroll2", &Menu_Gamefinish::soundScroll2)
        .Field("soundScroll3", &Menu_Gamefinish::soundScroll3)
        .Field("attemptTxt", &Menu_Gamefinish::attemptTxt);
}

void Menu_Gamefinish::OnCreate() {
    Show(Buttons, false);
}

void Menu_Gamefinish::OnFirstFrame() {
    StartSequence(ShowCo());
}

platform::Sequence Menu_Gamefinish::ShowCo() {
    SetText(attemptTxt, AttemptLine());
    const LevelMapType* map = LevelMapType::Instance.Get();
    // Without a level map the level is treated as a normal one and gets the scroll row.
    const bool boss = map && map->levelType == LEVELTYPE::BossFight;
    Show(ScrollHolder, !boss);
    const platform::Ref<platform::SceneObject>* holders[] = {&BossHolder1, &BossHolder2, &BossHolder3,
                                                             &BossHolder4, &BossHolder5, &BossHolder6};
    // Each holder is set either way, so at most one is left showing. Boss level 30 matches n = 3
    // and shows BossHolder3; a boss level whose number is not one of 10 to 60 in tens shows none.
    for (int n = 1; n <= 6; ++n)
        Show(*holders[n - 1], boss && GlobalValue::levelPlaying == 10 * n);
    Show(Buttons, true);
    // These tables belong to the sequence and point at this object's fields, so they stay usable
    // across the waits below for as long as the component exists.
    const platform::Ref<platform::SceneObject>* scrolls[] = {&scroll1, &scroll2, &scroll3};
    const platform::Ref<platform::SceneObject>* stars[] = {&star1, &star2, &star3};
    const platform::Ref<platform::SceneObject>* marks[] = {&questionmark1, &questionmark2, &questionmark3};
    const platform::AudioClipRef* sounds[] = {&soundScroll1, &soundScroll2, &soundScroll3};
    // Each place starts as a question mark, and the loop further down swaps it only for a scroll
    // that was collected. A missed scroll therefore keeps its mark.
    for (int i = 0; i < 3; ++i) {
        Show(*scrolls[i], false);
        Show(*marks[i], true);
    }
    co_await platform::WaitForSeconds{0.5f};
    if (boss) {
        co_await platform::WaitForSeconds{2.0f};
        Show(Buttons, true);
        co_return;
    }
    for (int i = 0; i < 3; ++i) {
        // Scroll records count from 1, the tables from 0. A missed scroll is skipped before the
        // wait and costs no time: with scrolls 1 and 3 collected, they appear at 0.5 s and 1.5 s.
        if (!GlobalValue::IsScrollLevelAte(i + 1)) continue;
        Show(*scrolls[i], true);
        Show(*stars[i], true);
        Show(*marks[i], false);
        SoundManager::PlaySfx(*sounds[i]);
        co_await platform::WaitForSeconds{1.0f};
    }
    Show(Buttons, true);
}
