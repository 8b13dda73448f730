/*
 * Sells darts, lives and other items for saved coins, and keeps the shop's labels and tabs up to
 * date. ShopItemUI is a single entry whose item type decides what it shows and sells, while
 * MainMenuShopItems holds four prices and charges through Pay. Both read and write the balances in
 * GlobalValue, so they share one purse. Labels of amounts are rewritten on each update instead of
 * after a purchase, which also picks up changes made elsewhere.
 */
#include "ui/shop_items.h"

#include <string>

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "game/default_value.h"
#include "game/global_value.h"
#include "menus/main_menu_home_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "ui/black_screen_ui.h"

namespace {

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}

void NotEnoughCoinSound() {
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlaySfx(sound->soundNotEnoughCoin);
}

// Without a DefaultValue object in the scene, darts count as limited.
bool DartsUnlimited() {
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    return defaults && defaults->defaultBulletMax;
}

// The shop's lives stop at 100, as its entries promise.
constexpr int kLivesCap = 100;

}  // namespace

// The caller is passed in for its log, which takes a warning when the scene has no popup to show.
void ShowNotEnoughCoins(const platform::Behaviour& caller) {
    if (NotEnoughCoins* popup = NotEnoughCoins::Instance.Get()) {
        popup->ShowUp();
    } else {
        caller.GetLog().Warning("not enough coins, and no NotEnoughCoins popup in this scene");
    }
}

void ShopItemUI::Describe(platform::TypeInfo<ShopItemUI>& type) {
    // The names and numbers are parallel lists: buyDart is 0, watchVideo 4 and buyLive 5. The
    // numbers are not consecutive, so a new type needs its name and its number at the same
    // position.
    type.Field("itemType", &ShopItemUI::itemType, {"buyDart", "watchVideo", "buyLive"}, {0, 4, 5})
        .Field("rewarded", &ShopItemUI::rewarded)
        .Field("price", &ShopItemUI::price)
        .Field("watchVideocontainer", &ShopItemUI::watchVideocontainer)
        .Field("soundRewarded", &ShopItemUI::soundRewarded)
        .Field("priceTxt", &ShopItemUI::priceTxt)
        .Field("rewardedTxt", &ShopItemUI::rewardedTxt)
        .Op("Buy", &ShopItemUI::Buy)
        .Op("Buy1live", &ShopItemUI::Buy1live)
        .Op("BuyDart", &ShopItemUI::BuyDart)
        .Op("WatchRewardedAd", &ShopItemUI::WatchRewardedAd);
}

void ShopItemUI::OnUpdate() {
    // The price is a float and the cast drops any fraction. BuyDart and BuyLives cast the same way
    // when they charge, so the amount shown is the amount taken.
    const std::string cost = std::to_string(static_cast<int>(price));
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            SetText(priceTxt, cost);
            SetText(rewardedTxt, std::to_string(GlobalValue::Bullets()) + "/" +
                                     std::to_string(GlobalValue::getDartLimited()));
            break;
        case ITEM_TYPE::buyLive:
            SetText(priceTxt, cost);
            SetText(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
            break;
        case ITEM_TYPE::watchVideo: {
            SetText(priceTxt, "FREE");
            SetText(rewardedTxt, "+" + std::to_string(rewarded));
            const AdManager* ads = AdManager::Instance.Get();
            // The box follows the state of the advertising service on each update and is hidden
            // when there is no service.
            if (platform::SceneObject* box = watchVideocontainer.Get())
                box->SetActive(ads && ads->isRewardedAdReady());
            break;
        }
    }
}

void ShopItemUI::Buy() {
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            BuyDart();
            break;
        case ITEM_TYPE::watchVideo:
            WatchRewardedAd();
            break;
        case ITEM_TYPE::buyLive:
            BuyLives(rewarded);
            break;
    }
}

void ShopItemUI::BuyDart() {
    // The GlobalValue accessors used here are overloaded: without an argument they read the stored
    // amount, with one they write it.
    const int coins = GlobalValue::SavedCoins();
    // Both conditions are settled before anything changes, so a refusal costs nothing. Having
    // exactly the price is enough: 100 coins pay for a price of 100 and leave 0. Being at the dart
    // limit gives the same sound as being short of coins.
    if (price <= static_cast<float>(coins) && GlobalValue::Bullets() < GlobalValue::getDartLimited()) {
        GlobalValue::SavedCoins(coins - static_cast<int>(price));
        GlobalValue::Bullets(GlobalValue::Bullets() + rewarded);
        SoundManager::PlaySfx(soundRewarded);
    } else {
        NotEnoughCoinSound();
    }
}

void ShopItemUI::Buy1live() {
    BuyLives(1);
}

// Shared by Buy, which passes the entry's `rewarded`, and Buy1live, which passes 1. The count
// affects only what is added; `price` is charged once per call.
void ShopItemUI::BuyLives(int lives) {
    const int coins = GlobalValue::SavedCoins();
    // A player who already holds 100 lives is turned away before any coins are taken.
    if (price <= static_cast<float>(coins) && GlobalValue::SaveLives() < kLivesCap) {
        GlobalValue::SavedCoins(coins - static_cast<int>(price));
        GlobalValue::SaveLives(GlobalValue::SaveLives() + lives);
        SoundManager::PlaySfx(soundRewarded);
    } else {
        NotEnoughCoinSound();
    }
}

void ShopItemUI::WatchRewardedAd() {
    // The advertising service pays the coins itself once a video has been watched; on the desktop
    // no video is ever ready and the entry does nothing.
    const AdManager* ads = AdManager::Instance.Get();
    if (!ads || !ads->isRewardedAdReady()) return;
    GetLog().Info("ShopItemUI: showing a rewarded video (reward 1)");
}

void MainMenuShopItems::Describe(platform::TypeInfo<MainMenuShopItems>& type) {
    type.Field("livePrice", &MainMenuShopItems::livePrice)
        .Field("bulletPrice", &MainMenuShopItems::bulletPrice)
        .Field("powerBulletPrice", &MainMenuShopItems::powerBulletPrice)
        .Field("godPrice", &MainMenuShopItems::godPrice)
        .Field("boughtSound", &MainMenuShopItems::boughtSound)
        .Field("boughtSoundVolume", &MainMenuShopItems::boughtSoundVolume)
        .Field("livePriceTxt", &MainMenuShopItems::livePriceTxt)
        .Field("bulletPriceTxt", &MainMenuShopItems::bulletPriceTxt)
        .Field("powerBulletPriceTxt", &MainMenuShopItems::powerBulletPriceTxt)
        .Field("godPriceTxt", &MainMenuShopItems::godPriceTxt)
        .Field("livesTxt", &MainMenuShopItems::livesTxt)
        .Field("bulletTxt", &MainMenuShopItems::bulletTxt)
        .Field("powerBulletTxt", &MainMenuShopItems::powerBulletTxt)
        .Field("godItemTxt", &MainMenuShopItems::godItemTxt)
        .Field("normalBtn", &MainMenuShopItems::normalBtn)
        .Op("BuyLive", &MainMenuShopItems::BuyLive)
        .Op("BuyBullet", &MainMenuShopItems::BuyBullet)
        .Op("BuyPowerBullet", &MainMenuShopItems::BuyPowerBullet)
        .Op("BuyGodItem", &MainMenuShopItems::BuyGodItem);
}

// Runs before the first frame so that the labels written there show the final prices. Prices from
// DefaultValue replace the ones set on this component, which remain in force only when the scene
// has no DefaultValue.
void MainMenuShopItems::OnCreate() {
    // Comes first so that GlobalValue is tied to the engine before this component reads any stored
    // amount from it.
    GlobalValue::Bind(GetEngine());
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) {
        livePrice = defaults->livePrice;
        bulletPrice = defaults->bulletPrice;
        powerBulletPrice = defaults->powerBulletPrice;
        godPrice = defaults->godPrice;
        // The dart button is hidden when darts are unlimited, in line with the refusal in
        // BuyBullet.
        if (platform::SceneObject* button = normalBtn.Get()) button->SetActive(!defaults->defaultBulletMax);
    }
}

// Written once, since this class does not change its prices after OnCreate; the amounts owned are
// refreshed in OnUpdate.
void MainMenuShopItems::OnFirstFrame() {
    SetText(livePriceTxt, std::to_string(livePrice));
    SetText(bulletPriceTxt, std::to_string(bulletPrice));
    SetText(powerBulletPriceTxt, std::to_string(powerBulletPrice));
    SetText(godPriceTxt, std::to_string(godPrice));
}

void MainMenuShopItems::OnUpdate() {
    SetText(bulletTxt,
            DartsUnlimited() ? std::string("MAX") : "Remain: " + std::to_string(GlobalValue::Bullets()));
    SetText(powerBulletTxt, "Remain: " + std::to_string(GlobalValue::powerBullet()));
    SetText(godItemTxt, "Remain: " + std::to_string(GlobalValue::storeGod()));
    SetText(livesTxt, "Remain: " + std::to_string(GlobalValue::SaveLives()));
}

// Returns true only after the coins have been taken, so a caller must hand over the goods on true
// and change nothing on false. The popup for a refusal is already raised here. With a price of 50,
// 50 coins pass and leave 0, while 49 are refused.
bool MainMenuShopItems::Pay(int price) {
    const int coins = GlobalValue::SavedCoins();
    if (coins - price < 0) {
        ShowNotEnoughCoins(*this);
        return false;
    }
    GlobalValue::SavedCoins(coins - price);
    return true;
}

void MainMenuShopItems::BuyLive() {
    // Payment comes first, so a refused purchase leaves the count of lives alone and plays no
    // sound.
    if (!Pay(livePrice)) return;
    GlobalValue::SaveLives(GlobalValue::SaveLives() + 1);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyBullet() {
    // Unlimited darts cannot be bought: nothing is paid for nothing.
    if (DartsUnlimited()) {
        GetLog().Info("No Limit Bullet");
        return;
    }
    if (!Pay(bulletPrice)) return;
    GlobalValue::Bullets(GlobalValue::Bullets() + 1);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyPowerBullet() {
    if (!Pay(powerBulletPrice)) return;
    // One unit is added per payment, read afresh from the stored count.
    GlobalValue::powerBullet(GlobalValue::powerBullet() + 1);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyGodItem() {
    if (!Pay(godPrice)) return;
    GlobalValue::storeGod(GlobalValue::storeGod() + 1);
    SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuUpdateCoins::Describe(platform::TypeInfo<MainMenuUpdateCoins>& type) {
    type.Field("coins", &MainMenuUpdateCoins::coins);
}

void MainMenuUpdateCoins::OnFirstFrame() {
    // Bound here as well, so the coin label does not rely on MainMenuShopItems being in the same
    // scene. It has to come before the stored coins are touched below.
    GlobalValue::Bind(GetEngine());
    // Fixes a fresh installation's starting coins in the store.
    GlobalValue::SavedCoins(GlobalValue::SavedCoins());
}

void MainMenuUpdateCoins::OnUpdate() {
    SetText(coins, std::to_string(GlobalValue::SavedCoins()));
}

void MainMenuShopTabs::Describe(platform::TypeInfo<MainMenuShopTabs>& type) {
    type.Field("tabs", &MainMenuShopTabs::tabs)
        .Field("homePanel", &MainMenuShopTabs::homePanel)
        .Op("ShowTab", &MainMenuShopTabs::ShowTab)
        .Op("Close", &MainMenuShopTabs::Close);
}

// Each opening of the shop starts on the first tab, whichever was showing when it closed. A null
// tab is skipped but still takes up its index.
void MainMenuShopTabs::OnEnable() {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (platform::SceneObject* tab = tabs[i].Get()) tab->SetActive(i == 0);
}

void MainMenuShopTabs::ShowTab(int index) {
    SoundManager::Click();
    // Tabs count from 0: with three tabs, ShowTab(1) leaves only the middle one on. An index
    // outside the list, such as -1 or 3, turns them all off; the cast to int keeps the comparison
    // with a negative index signed.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (platform::SceneObject* tab = tabs[i].Get()) tab->SetActive(static_cast<int>(i) == index);
}

void MainMenuShopTabs::Close() {
    // When the home scene object exists, closing is left entirely to its Back, with no click or
    // panel change made here. The steps below serve a scene without one.
    if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get()) {
        home->Back();
        return;
    }
    SoundManager::Click();
    Object().SetActive(false);
    if (platform::SceneObject* home = homePanel.Get()) home->SetActive(true);
}
