/*
 * Decides what happens when the continue panel is enabled: resume at once, or stop the clock and
 * offer a paid continue. SaveByCoin and SaveUser both end in Continue, which restarts the clock
 * and resumes the run. A refusal or an expired countdown ends in EndOffer, which starts the game
 * over instead. m_open is true only while an offer is counting down, and OnUpdate does nothing
 * without it.
 */
#include "ui/menu_ask_save_me.h"

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/level_map_type.h"
#include "platform/core/scene.h"
#include "platform/math/vec.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/menu_manager.h"

void Menu_AskSaveMe::Describe(platform::TypeInfo<Menu_AskSaveMe>& type) {
    type.Field("timerTxt", &Menu_AskSaveMe::timerTxt)
        .Field("timerImage", &Menu_AskSaveMe::timerImage)
        .Field("timer", &Menu_AskSaveMe::timer)
        .Field("btnSaveByCoin", &Menu_AskSaveMe::btnSaveByCoin)
        .Field("btnWatchVideoAd", &Menu_AskSaveMe::btnWatchVideoAd)
        .Field("timeStep", &Menu_AskSaveMe::timeStep)
        .Op("SaveByCoin", &Menu_AskSaveMe::SaveByCoin)
        .Op("WatchVideoAd", &Menu_AskSaveMe::WatchVideoAd)
        .Op("levelfail", &Menu_AskSaveMe::levelfail)
        .Op("SaveUser", &Menu_AskSaveMe::SaveUser)
        .Op("Continue", &Menu_AskSaveMe::Continue);
}

bool Menu_AskSaveMe::CanPayWithCoins() const {
    const GameManager* manager = GameManager::Instance.Get();
    return manager && GlobalValue::SavedCoins() >= manager->continueCoinCost;
}

bool Menu_AskSaveMe::VideoReady() const {
    const AdManager* ads = AdManager::Instance.Get();
    return ads && ads->isready;
}

void Menu_AskSaveMe::OnEnable() {
    m_open = false;
    const LevelMapType* map = LevelMapType::Instance.Get();
    const bool unlimited = map && map->playerNoLimitLife;
    if (GlobalValue::SaveLives() > 0 || unlimited) {
        // With playerNoLimitLife the count stays untouched; on a map with limited lives, 3 becomes
        // 2.
        if (!unlimited && map) GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
        Continue();
        return;
    }
    Time().SetTimeScale(0.0f);
    const bool coins = CanPayWithCoins();
    const bool video = VideoReady();
    if (platform::Button* b = btnSaveByCoin.Get()) b->interactable = coins;
    if (platform::Button* b = btnWatchVideoAd.Get()) b->interactable = video;
    // With no way to pay, the countdown starts at 0, so the first OnUpdate takes it below zero and
    // ends the offer. Otherwise the defaults of 10 units and 0.02 per frame last about 500 frames.
    timerCountDown = coins || video ? timer : 0.0f;
    m_open = true;
}

void Menu_AskSaveMe::OnUpdate() {
    if (!m_open) return;
    timerCountDown -= timeStep;
    if (platform::Text* t = timerTxt.Get()) t->text = std::to_string(static_cast<int>(timerCountDown));
    // The last step can overshoot, for example to -0.02; the clamp keeps the fill at 0. The label
    // truncates, so 9.98 reads 9.
    if (platform::Image* i = timerImage.Get()) i->fillAmount = platform::Clamp01(timerCountDown / timer);
    if (timerCountDown <= 0.0f) EndOffer();
}

void Menu_AskSaveMe::EndOffer() {
    m_open = false;
    // The sequence is started on the manager, not on this component, because this component is
    // destroyed at the end of the method.
    if (GameManager* manager = GameManager::Instance.Get()) manager->StartSequence(manager->GameOverCo(true));
    Time().SetTimeScale(1.0f);
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(false);
    // The offer runs out once per level scene.
    GetScene().Destroy(*this);
}

void Menu_AskSaveMe::levelfail() {
    EndOffer();
}

void Menu_AskSaveMe::SaveByCoin() {
    SoundManager::Click();
    if (const GameManager* manager = GameManager::Instance.Get())
        GlobalValue::SavedCoins(GlobalValue::SavedCoins() - manager->continueCoinCost);
    Continue();
}

void Menu_AskSaveMe::WatchVideoAd() {
    SoundManager::Click();
    // The advertising service (reward code 2) shows the video and calls SaveUser once it has been
    // watched; the desktop build has none, so the button is never usable there.
}

void Menu_AskSaveMe::SaveUser() {
    // The video's two lives are added and none is spent on this continue, so 0 becomes 2 and later
    // deaths can draw on them in OnEnable.
    GlobalValue::SaveLives(GlobalValue::SaveLives() + 2);
    Continue();
}

// Unlike EndOffer, this keeps the component, so a later enable can make the offer again.
void Menu_AskSaveMe::Continue() {
    m_open = false;
    Time().SetTimeScale(1.0f);
    if (GameManager* manager = GameManager::Instance.Get()) manager->Continue();
}
