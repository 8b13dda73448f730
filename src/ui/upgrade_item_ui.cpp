/*
 * Sells the levels of one ability and shows how many are bought. OnCreate merges the two content
 * lists into `itemUpgrade`, OnFirstFrame takes the level count from it, and Refresh draws the
 * entry from the values stored in GlobalValue. Upgrade pays, stores the new power and level, and
 * calls Refresh again, so the display follows the store rather than a count of its own.
 */
#include "ui/upgrade_item_ui.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}

}  // namespace

std::string_view UpgradeKey(UPGRADE_ITEM_TYPE type) {
    switch (type) {
        case UPGRADE_ITEM_TYPE::sword:
            return "sword";
        case UPGRADE_ITEM_TYPE::dart:
            return "dart";
        case UPGRADE_ITEM_TYPE::dartHoler:
            return "dartHoler";
        case UPGRADE_ITEM_TYPE::shield:
            return "shield";
        case UPGRADE_ITEM_TYPE::doggeRecharge:
            return "doggeRecharge";
    }
    // Reached only by a value outside the enum.
    return "sword";
}

void UpgradeItemUI::Describe(platform::TypeInfo<UpgradeItemUI>& type) {
    // The names stand in the order of the enum values 0 to 4.
    type.Field("upgradeType", &UpgradeItemUI::upgradeType,
               {"sword", "dart", "dartHoler", "shield", "doggeRecharge"})
        .Field("itemName", &UpgradeItemUI::itemName)
        .Field("fillbar", &UpgradeItemUI::fillbar)
        .Field("itemUpgradePrice", &UpgradeItemUI::itemUpgradePrice)
        .Field("itemUpgradePower", &UpgradeItemUI::itemUpgradePower)
        .Field("upgradeDots", &UpgradeItemUI::upgradeDots)
        .Field("dotImageOn", &UpgradeItemUI::dotImageOn)
        .Field("dotImageOff", &UpgradeItemUI::dotImageOff)
        .Field("nameTxt", &UpgradeItemUI::nameTxt)
        .Field("extraTxt", &UpgradeItemUI::extraTxt)
        .Field("coinTxt", &UpgradeItemUI::coinTxt)
        .Field("upgradeButton", &UpgradeItemUI::upgradeButton)
        .Op("Upgrade", &UpgradeItemUI::Upgrade);
}

void UpgradeItemUI::OnCreate() {
    GlobalValue::Bind(GetEngine());
    // The longer list sets the number of levels: prices {100, 200, 300} with powers {1, 2} give
    // three levels, the third with the default power 1. Levels already present beyond that are
    // kept.
    const std::size_t levels = std::max(itemUpgradePrice.size(), itemUpgradePower.size());
    if (levels > itemUpgrade.size()) itemUpgrade.resize(levels);
    for (std::size_t i = 0; i < itemUpgradePrice.size(); ++i)
        itemUpgrade[i].price = itemUpgradePrice[i];
    for (std::size_t i = 0; i < itemUpgradePower.size(); ++i)
        itemUpgrade[i].power = itemUpgradePower[i];
}

void UpgradeItemUI::OnFirstFrame() {
    maxUpgrade = static_cast<int>(itemUpgrade.size());
    SetText(nameTxt, itemName);
    Refresh();
}

void UpgradeItemUI::Refresh() {
    const std::string_view key = UpgradeKey(upgradeType);
    // This ability's bonus is shown as a reduction. The cast below drops the fraction, so a power
    // of 2.7 shows as "+2", or "-2" here.
    const char* sign = upgradeType == UPGRADE_ITEM_TYPE::doggeRecharge ? "-" : "+";
    SetText(extraTxt, sign + std::to_string(static_cast<int>(GlobalValue::UpgradeItemPower(key))));
    nextUpgradeLevel = GlobalValue::UpgradedItem(key);
    if (nextUpgradeLevel < maxUpgrade) {
        coinPrice = itemUpgrade[static_cast<std::size_t>(std::max(0, nextUpgradeLevel))].price;
        SetText(coinTxt, std::to_string(coinPrice));
        ShowDots(nextUpgradeLevel);
    } else {
        SetText(coinTxt, "MAX");
        if (platform::Button* button = upgradeButton.Get()) {
            button->interactable = false;
            button->Object().SetActive(false);
        }
        // A stored level above the list is capped for display: level 5 of an entry with three
        // levels lights three dots.
        ShowDots(maxUpgrade);
    }
}

void UpgradeItemUI::ShowDots(int bought) {
    GetLog().Info(std::to_string(bought));
    if (platform::Slider* bar = fillbar.Get()) bar->SetValue(static_cast<float>(bought));
    for (std::size_t i = 0; i < upgradeDots.size(); ++i) {
        platform::Image* dot = upgradeDots[i].Get();
        if (!dot) continue;
        const int index = static_cast<int>(i);
        // Dots beyond the last level are hidden. With five dots, three levels and one bought, dot
        // 0 is on, 1 and 2 are off, and 3 and 4 are hidden.
        dot->Object().SetActive(index < maxUpgrade);
        dot->sprite = index < bought ? dotImageOn : dotImageOff;
    }
}

void UpgradeItemUI::Upgrade() {
    const std::string_view key = UpgradeKey(upgradeType);
    const int level = GlobalValue::UpgradedItem(key);
    // Fully upgraded: its button is gone, but a key press or a stale binding may still call.
    if (level < 0 || level >= static_cast<int>(itemUpgrade.size())) return;
    // The number of levels bought is also the index of the next one: with one bought,
    // itemUpgrade[1] is paid for and 2 is stored.
    coinPrice = itemUpgrade[static_cast<std::size_t>(level)].price;
    const int coins = GlobalValue::SavedCoins();
    const SoundManager* sound = SoundManager::Instance.Get();
    // A balance equal to the price is enough and leaves 0 coins.
    if (coins < coinPrice) {
        if (sound) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        return;
    }
    if (sound) SoundManager::PlaySfx(sound->soundUpgrade);
    GlobalValue::SavedCoins(coins - coinPrice);
    GlobalValue::UpgradeItemPower(key, itemUpgrade[static_cast<std::size_t>(level)].power);
    nextUpgradeLevel = level + 1;
    GlobalValue::UpgradedItem(key, nextUpgradeLevel);
    // Comes after the store is written, because Refresh reads both power and level back from it.
    Refresh();
}
