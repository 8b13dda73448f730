/*
 * Turns the stored character id into one of the listed templates and keeps the result reachable
 * across scene loads. Creation claims the shared instance, binds the stored values and does the
 * first lookup; calling the lookup again picks up an id that was stored later.
 */
#include "game/character_holder.h"

#include "game/global_value.h"
#include "game/instance.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"

void CharacterHolder::Describe(platform::TypeInfo<CharacterHolder>& type) {
    // Before the game manager, which swaps the picked character in when it is created.
    type.Field("CharacterPicked", &CharacterHolder::CharacterPicked)
        .Field("Characters", &CharacterHolder::Characters)
        .Op("GetPickedCharacter", &CharacterHolder::GetPickedCharacter)
        .Priority(-300);
}

void CharacterHolder::OnCreate() {
    if (!RegisterIfFirst(Instance, *this)) {
        GetScene().Destroy(Object());
        return;
    }
    // Has to come before the lookup below, which reads the stored id through GlobalValue.
    GlobalValue::Bind(GetEngine());
    KeepAcrossLoads(*this);
    GetPickedCharacter();
}

void CharacterHolder::GetPickedCharacter() {
    // Cleared first, so an id that matches no entry leaves null instead of the previous choice.
    CharacterPicked = nullptr;
    const int id = GlobalValue::GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
    for (const platform::TemplateRef& character : Characters) {
        if (character && character->StableId() == id) {
            CharacterPicked = character;
            return;
        }
    }
}
