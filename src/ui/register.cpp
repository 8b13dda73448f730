/*
 * Gives the registry the menu behaviours, each with the name it is registered under. The story and
 * main-menu groups have functions of their own that are called from here, so one call to
 * RegisterUiTypes covers all three.
 */
#include "ui/register.h"

#include "platform/core/type_registry.h"
#include "ui/black_screen_ui.h"
#include "ui/health_bar.h"
#include "ui/menu_ask_save_me.h"
#include "ui/menu_gui.h"
#include "ui/menu_keys.h"
#include "ui/menu_manager.h"
#include "ui/menu_panels.h"
#include "ui/register_main_menu.h"
#include "ui/register_story.h"

void RegisterUiTypes(platform::TypeRegistry& registry) {
    // The string is independent of the class name, so renaming a class leaves its registered name
    // as it was.
    registry.Register<MenuManager>("MenuManager");
    registry.Register<Menu_GUI>("Menu_GUI");
    registry.Register<HealthBar>("HealthBar");
    registry.Register<Menu_AskSaveMe>("Menu_AskSaveMe");
    RegisterStoryTypes(registry);
    registry.Register<Menu_StartScreen>("Menu_StartScreen");
    registry.Register<Menu_Gameover>("Menu_Gameover");
    registry.Register<Menu_Gamefinish>("Menu_Gamefinish");
    registry.Register<BlackScreenUI>("BlackScreenUI");
    registry.Register<BlackScreenSprite>("BlackScreenSprite");
    registry.Register<NotEnoughCoins>("NotEnoughCoins");
    registry.Register<MenuKeys>("MenuKeys");
    RegisterMainMenuPanelTypes(registry);
}
