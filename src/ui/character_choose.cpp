/*
 * Sells and picks one character card. The first frame reads from the store whether the card is
 * owned and keeps the answer in `isUnlock`, which steers the rest: `OnUpdate` labels owned cards
 * only, and `Pick` on a locked card becomes an attempt to buy. A pick goes to the store and to
 * `CharacterHolder`. Owned cards compare their own id with the stored one on each update, so
 * picking one relabels the others without any message between them.
 */
#include "ui/character_choose.h"

#include <string>

#include "audio/sound_manager.h"
#include "game/character_holder.h"
#include "game/default_value.h"
#include "game/global_value.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "ui/shop_items.h"

namespace {

// The shared prefix with the id appended, so each id has its own purchase record. Cards with equal
// ids would share one, and changing an id loses sight of an earlier purchase.
std::string UnlockKey(int characterID) {
    return std::string(GlobalValue::Character) + std::to_string(characterID);
}

}  // namespace

void MainMenu_ChracterChoose::Describe(platform::TypeInfo<MainMenu_ChracterChoose>& type) {
    type.Field("characterID", &MainMenu_ChracterChoose::characterID)
        .Field("price", &MainMenu_ChracterChoose::price)
        .Field("CharacterPrefab", &MainMenu_ChracterChoose::CharacterPrefab)
        .Field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault)
        .Field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton)
        .Field("pricetxt", &MainMenu_ChracterChoose::pricetxt)
        .Field("state", &MainMenu_ChracterChoose::state)
        .Field("pickSound", &MainMenu_ChracterChoose::pickSound)
        .Field("anim", &MainMenu_ChracterChoose::anim)
        .Op("Unlock", &MainMenu_ChracterChoose::Unlock)
        .Op("Pick", &MainMenu_ChracterChoose::Pick);
}

void MainMenu_ChracterChoose::OnCreate() {
    GlobalValue::Bind(GetEngine());
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) {
        // Done on creation so that the price is settled before the first frame writes it to the
        // label. Without the defaults object, the card keeps its own price.
        if (characterID == 2) price = defaults->char2Price;
        if (characterID == 3) price = defaults->char3Price;
    }
}

void MainMenu_ChracterChoose::OnFirstFrame() {
    soundManager = GetScene().FindObjectOfType<SoundManager>();
    if (!anim) anim = GetComponent<platform::AnimatorComponent>();
    // A purchase is stored as 1, and a missing entry reads as 0, meaning locked. `unlockDefault`
    // opens the card without writing anything to the store.
    isUnlock = unlockDefault || GlobalValue::GetInt(UnlockKey(characterID), 0) == 1;
    if (platform::SceneObject* button = UnlockButton.Get()) button->SetActive(!isUnlock);
    if (platform::Text* t = pricetxt.Get()) t->text = std::to_string(price);
}

void MainMenu_ChracterChoose::OnUpdate() {
    if (!isUnlock) return;
    // Until something is picked the stored id reads as 1, so card 1 counts as picked.
    const bool picked = GlobalValue::GetInt(GlobalValue::ChoosenCharacterID, 1) == characterID;
    if (platform::Text* t = state.Get()) t->text = picked ? "Picked" : "Choose";
}

void MainMenu_ChracterChoose::Unlock() {
    SoundManager::Click();
    const int coins = GlobalValue::SavedCoins();
    // Having exactly the price is enough: 500 coins at a price of 500 leave 0, and only a negative
    // rest is refused, before anything is written.
    if (coins - price < 0) {
        ShowNotEnoughCoins(*this);
        return;
    }
    GlobalValue::SavedCoins(coins - price);
    GlobalValue::SetInt(UnlockKey(characterID), 1);
    isUnlock = true;
    if (platform::SceneObject* button = UnlockButton.Get()) button->SetActive(false);
}

void MainMenu_ChracterChoose::Pick() {
    // A press on a locked card only tries to buy it; picking it takes another press.
    if (!isUnlock) {
        // Unlock() clicks too: one click per press.
        Unlock();
        return;
    }
    SoundManager::Click();
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger("Pick");
    SoundManager::PlaySfx(pickSound);
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterID, characterID);
    // A card without a template stores 0 here.
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterInstanceID,
                        CharacterPrefab ? CharacterPrefab->StableId() : 0);
    if (CharacterHolder* holder = CharacterHolder::Instance.Get()) {
        holder->CharacterPicked = CharacterPrefab;
    } else {
        GetLog().Warning("MainMenu_ChracterChoose: no CharacterHolder; the levels keep their own hero");
    }
}
