#include "ui/register.h"

#include "platform/core/type_registry.h"
#include "ui/health_bar.h"
#include "ui/menu_ask_save_me.h"
#include "ui/menu_gui.h"
#include "ui/menu_manager.h"
#include "ui/register_story.h"

void RegisterUiTypes(platform::TypeRegistry& registry) {
    registry.Register<MenuManager>("MenuManager");
    registry.Register<Menu_GUI>("Menu_GUI");
    registry.Register<HealthBar>("HealthBar");
    registry.Register<Menu_AskSaveMe>("Menu_AskSaveMe");
    RegisterStoryTypes(registry);
}
