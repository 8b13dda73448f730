/*
 * Registers the behaviours of the main menu's panels, each under a name equal to its class name.
 * RegisterUiTypes calls this last, after the in-level and story types, so callers of that function
 * need not call this one as well.
 */
#include "ui/register_main_menu.h"

#include "platform/core/type_registry.h"
#include "ui/character_choose.h"
#include "ui/map_controller_ui.h"
#include "ui/shop_items.h"
#include "ui/upgrade_item_ui.h"

void RegisterMainMenuPanelTypes(platform::TypeRegistry& registry) {
    registry.Register<MapControllerUI>("MapControllerUI");
    registry.Register<MainMenu_Level>("MainMenu_Level");
    registry.Register<MainMenu_World>("MainMenu_World");
    registry.Register<MainMenuHelper>("MainMenuHelper");
    registry.Register<ShopItemUI>("ShopItemUI");
    registry.Register<MainMenuShopItems>("MainMenuShopItems");
    registry.Register<MainMenuUpdateCoins>("MainMenuUpdateCoins");
    registry.Register<MainMenuShopTabs>("MainMenuShopTabs");
    registry.Register<UpgradeItemUI>("UpgradeItemUI");
    registry.Register<MainMenu_ChracterChoose>("MainMenu_ChracterChoose");
}
