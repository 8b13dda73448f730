#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// Holds the character chosen in the menu; survives scene loads. The first live holder wins.
class CharacterHolder final : public platform::Behaviour {
public:
    static inline platform::Ref<CharacterHolder> Instance;

    /// The chosen character template, or null: levels then keep the hero of their map.
    platform::TemplateRef CharacterPicked;
    std::vector<platform::TemplateRef> Characters;

    static void Describe(platform::TypeInfo<CharacterHolder>& type);

    /// Looks the chosen character up again: the first of `Characters` whose stable identifier is
    /// the stored "ChoosenCharacterInstanceID".
    void GetPickedCharacter();

protected:
    void OnCreate() override;
};
