#include "level/key_ui.h"

#include "game/game_manager.h"
#include "game/instance.h"

void KeyUI::Describe(platform::TypeInfo<KeyUI>& type) {
    type.Op("Get", &KeyUI::Get).Op("Used", &KeyUI::Used);
}

void KeyUI::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void KeyUI::OnEnable() {
    if (const GameManager* manager = GameManager::Instance.Get()) m_got = manager->isHasKey();
}

void KeyUI::Get() {
    m_get = true;
}

void KeyUI::Used() {
    m_get = false;
    m_got = false;
}
