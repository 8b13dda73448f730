/*
 * Shows or hides the key icon from two flags, one set by a pickup and one read from the game
 * manager on enabling; either is enough, and using the key clears both.
 */
#include "level/key_ui.h"

#include "game/game_manager.h"
#include "game/instance.h"
#include "platform/anim/animator_component.h"
#include "platform/ui/graphic.h"

void KeyUI::Describe(platform::TypeInfo<KeyUI>& type) {
    type.Op("Get", &KeyUI::Get).Op("Used", &KeyUI::Used);
}

void KeyUI::OnCreate() {
    ReplaceInstance(Instance, *this);
    anim = GetComponent<platform::AnimatorComponent>();
    m_picture = GetComponent<platform::Graphic>();
    ShowPicture();
}

void KeyUI::ShowPicture() {
    if (platform::Graphic* picture = m_picture.Get()) picture->SetEnabled(m_get || m_got);
}

// Asks the manager again so that a key already held shows without a new Get; with no manager m_got
// keeps its value.
void KeyUI::OnEnable() {
    if (const GameManager* manager = GameManager::Instance.Get()) {
        m_got = manager->isHasKey();
        SetBool("got", m_got);
    }
    ShowPicture();
}

void KeyUI::Get() {
    m_get = true;
    SetBool("get", true);
    ShowPicture();
}

void KeyUI::Used() {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger("use");
    m_get = false;
    m_got = false;
    SetBool("get", false);
    SetBool("got", false);
    ShowPicture();
}

void KeyUI::SetBool(const char* name, bool value) {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool(name, value);
}
