#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}

/// A shop entry that sells a bundle of darts or lives for coins, or offers a rewarded video.
class ShopItemUI final : public platform::Behaviour {
public:
    enum class ITEM_TYPE { buyDart = 0, watchVideo = 4, buyLive = 5 };

    ITEM_TYPE itemType = ITEM_TYPE::buyDart;
    /// Darts or lives per purchase; for a video the amount shown.
    int rewarded = 100;
    /// In coins; paid truncated to a whole coin.
    float price = 100.0f;
    /// Part of a video entry, shown only while a rewarded video is ready.
    platform::Ref<platform::SceneObject> watchVideocontainer;
    platform::AudioClipRef soundRewarded;
    platform::Ref<platform::Text> priceTxt;
    platform::Ref<platform::Text> rewardedTxt;

    static void Describe(platform::TypeInfo<ShopItemUI>& type);

    void Buy();
    void Buy1live();
    void BuyDart();
    void WatchRewardedAd();

protected:
    void OnUpdate() override;

private:
    void BuyLives(int lives);
};

/// The fixed-price row of the shop: one life, one dart, one special dart or one invincibility item
/// at a time. A purchase the balance cannot pay opens the not-enough-coins popup instead.
class MainMenuShopItems final : public platform::Behaviour {
public:
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    platform::AudioClipRef boughtSound;
    float boughtSoundVolume = 0.5f;
    platform::Ref<platform::Text> livePriceTxt;
    platform::Ref<platform::Text> bulletPriceTxt;
    platform::Ref<platform::Text> powerBulletPriceTxt;
    platform::Ref<platform::Text> godPriceTxt;
    platform::Ref<platform::Text> livesTxt;
    platform::Ref<platform::Text> bulletTxt;
    platform::Ref<platform::Text> powerBulletTxt;
    platform::Ref<platform::Text> godItemTxt;
    /// The dart buy button, hidden while darts are unlimited.
    platform::Ref<platform::SceneObject> normalBtn;

    static void Describe(platform::TypeInfo<MainMenuShopItems>& type);

    void BuyLive();
    void BuyBullet();
    void BuyPowerBullet();
    void BuyGodItem();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    /// Pays `price` when the balance allows; otherwise opens the popup and returns false.
    bool Pay(int price);
};

/// The coin balance of the main menu.
class MainMenuUpdateCoins final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> coins;

    static void Describe(platform::TypeInfo<MainMenuUpdateCoins>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// Opens the not-enough-coins popup when the scene has one; logs otherwise.
void ShowNotEnoughCoins(const platform::Behaviour& caller);

/// The shop's pages (items, upgrades, characters): one shown at a time, the first whenever the
/// shop opens. Closing goes back a screen in the main menu; without one it hides the shop and
/// shows `homePanel`.
class MainMenuShopTabs final : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::SceneObject>> tabs;
    platform::Ref<platform::SceneObject> homePanel;

    static void Describe(platform::TypeInfo<MainMenuShopTabs>& type);

    void ShowTab(int index);
    void Close();

protected:
    void OnEnable() override;
};
