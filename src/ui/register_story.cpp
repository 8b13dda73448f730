/*
 * Registers the behaviours for dialogs, tutorials, signs and enemy-group notices under their class
 * names. RegisterUiTypes calls it partway through its own list, so a caller of that function gets
 * these types too.
 */
#include "ui/register_story.h"

#include "platform/core/type_registry.h"
#include "ui/dialog_handler.h"
#include "ui/dialog_manager.h"
#include "ui/dialog_ui_trigger.h"
#include "ui/group_enemy_system_ui.h"
#include "ui/information_sign.h"
#include "ui/text_typer.h"
#include "ui/tutorial.h"

void RegisterStoryTypes(platform::TypeRegistry& registry) {
    registry.Register<TextTyper>("TextTyper");
    registry.Register<DialogManager>("DialogManager");
    registry.Register<DialogUITrigger>("DialogUITrigger");
    registry.Register<DialogHandler>("DialogHandler");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<TutorialFlag>("TutorialFlag");
    registry.Register<InformationSign>("InformationSign");
    registry.Register<GroupEnemySystemUI>("GroupEnemySystemUI");
}
