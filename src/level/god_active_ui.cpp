/*
 * Keeps the god-mode button and counter in step with the stored charges, and spends a charge on
 * request. The key press and the Active operation share the same checks.
 */
#include "level/god_active_ui.h"

#include <string>

#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "player/player.h"

void GodActiveUI::Describe(platform::TypeInfo<GodActiveUI>& type) {
    type.Field("godLeftTxt", &GodActiveUI::godLeftTxt)
        .Field("godBtn", &GodActiveUI::godBtn)
        .Op("Active", &GodActiveUI::Active);
}

void GodActiveUI::OnUpdate() {
    const int charges = GlobalValue::storeGod();
    // SetActive is called just when the visibility has to change, not every frame.
    if (platform::SceneObject* button = godBtn.Get(); button && button->ActiveSelf() != (charges > 0))
        button->SetActive(charges > 0);
    if (platform::Text* text = godLeftTxt.Get()) text->text = std::to_string(charges);
    // G is the fallback; DefaultValue's key wins, then DefaultValueKeyboard's.
    platform::Key key = platform::Key::G;
    if (const DefaultValue* defaults = DefaultValue::Instance.Get())
        key = defaults->keyGod;
    else if (const DefaultValueKeyboard* keyboard = DefaultValueKeyboard::Instance.Get())
        key = keyboard->keyGod;
    if (GetInput().GetKeyDown(key)) Active();
}

void GodActiveUI::Active() {
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    // Refusing while god mode is on keeps a second press from wasting a charge.
    if (!hero || hero->GodMode || GlobalValue::storeGod() < 1) return;
    // Going from 1 to 0 here hides the button at the next update.
    GlobalValue::storeGod(GlobalValue::storeGod() - 1);
    hero->InitGodmode();
}
