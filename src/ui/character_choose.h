#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace platform {
class AnimatorComponent;
class Text;
}  // namespace platform

class SoundManager;

/// A character card of the main menu: unlocked by coins (or from the start), then picked as the
/// hero of the next level through `CharacterHolder`.
class MainMenu_ChracterChoose final : public platform::Behaviour {
public:
    /// 1, 2, 3 ...; cards 2 and 3 take their prices from the game-wide defaults.
    int characterID = 1;
    int price = 0;
    /// The hero template this card plays; its stable identifier is what the store remembers.
    platform::TemplateRef CharacterPrefab;
    bool unlockDefault = false;
    platform::Ref<platform::SceneObject> UnlockButton;
    platform::Ref<platform::Text> pricetxt;
    /// "Picked" or "Choose".
    platform::Ref<platform::Text> state;
    platform::AudioClipRef pickSound;
    bool isUnlock = false;
    platform::Ref<SoundManager> soundManager;
    /// The card's animation controller (trigger "Pick"); the one on its object when not set.
    platform::Ref<platform::AnimatorComponent> anim;

    static void Describe(platform::TypeInfo<MainMenu_ChracterChoose>& type);

    void Unlock();
    void Pick();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
};
