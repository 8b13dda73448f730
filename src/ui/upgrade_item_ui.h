#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Button;
class Image;
class Slider;
class Text;
}  // namespace platform

/// The five hero abilities the shop upgrades; the names are also their stored keys.
enum class UPGRADE_ITEM_TYPE { sword = 0, dart = 1, dartHoler = 2, shield = 3, doggeRecharge = 4 };

/// The stored key of an upgrade: "sword", "dart", "dartHoler", "shield" or "doggeRecharge".
[[nodiscard]] std::string_view UpgradeKey(UPGRADE_ITEM_TYPE type);

/// One level of an upgrade.
struct UpgradeValue {
    /// Coins for this level.
    int price = 100;
    /// The ability's bonus once this level is bought.
    float power = 1.0f;
};

/// A shop entry that buys the next level of one ability. The power of the level bought replaces
/// the stored power (powers are not added up); a fully upgraded entry hides its button.
class UpgradeItemUI final : public platform::Behaviour {
public:
    UPGRADE_ITEM_TYPE upgradeType = UPGRADE_ITEM_TYPE::sword;
    std::string itemName = "ITEM NAME";
    int maxUpgrade = 0;
    platform::Ref<platform::Slider> fillbar;
    /// Level 1 first. Designers give it as two lists of the same length, `itemUpgradePrice` and
    /// `itemUpgradePower` (content has no lists of records); a missing entry takes the default.
    std::vector<UpgradeValue> itemUpgrade;
    std::vector<int> itemUpgradePrice;
    std::vector<float> itemUpgradePower;
    std::vector<platform::Ref<platform::Image>> upgradeDots;
    platform::SpriteRef dotImageOn;
    platform::SpriteRef dotImageOff;
    platform::Ref<platform::Text> nameTxt;
    platform::Ref<platform::Text> extraTxt;
    platform::Ref<platform::Text> coinTxt;
    /// Price of the next level.
    int coinPrice = 1;
    platform::Ref<platform::Button> upgradeButton;
    /// Levels bought so far.
    int nextUpgradeLevel = 0;

    static void Describe(platform::TypeInfo<UpgradeItemUI>& type);

    void Upgrade();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void Refresh();
    void ShowDots(int bought);
};
