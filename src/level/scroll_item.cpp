/*
 * Handles a hidden scroll at two moments: IPlay removes one that was recorded earlier, and Collect
 * records and rewards one taken now. Both tell the HUD, with true for an old scroll and false for
 * a fresh one.
 */
#include "level/scroll_item.h"

#include "audio/sound_manager.h"
#include "game/default_value.h"
#include "game/global_value.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/services/effect_pool.h"
#include "ui/menu_gui.h"

void ScrollItem::Describe(platform::TypeInfo<ScrollItem>& type) {
    type.Field("ID", &ScrollItem::ID)
        .Field("sound", &ScrollItem::sound)
        .Field("effect", &ScrollItem::effect)
        .Field("giveLive", &ScrollItem::giveLive)
        .Field("giveCoin", &ScrollItem::giveCoin)
        .Op("Collect", &ScrollItem::Collect);
}

void ScrollItem::IPlay() {
    // Without the game-wide defaults Collect records nothing, so there is no record to look up
    // either.
    if (!DefaultValue::Instance || !GlobalValue::IsScrollLevelAte(ID)) return;
    if (Menu_GUI* hud = Menu_GUI::Instance.Get()) hud->ScrollCollectAnim(ID, true);
    GetScene().Destroy(Object());
}

void ScrollItem::Collect() {
    if (isCollected) return;
    // Set first, so repeated touches pay once.
    isCollected = true;
    if (DefaultValue::Instance) {
        GlobalValue::Scroll(GlobalValue::Scroll() + 1);
        GlobalValue::SetScrollLevelAte(ID);
    }
    SoundManager::PlaySfx(sound);
    if (effect) platform::EffectPool::Of(GetScene()).Take(effect, GetTransform().Position());
    if (Menu_GUI* hud = Menu_GUI::Instance.Get()) hud->ScrollCollectAnim(ID, false);
    // Paid even when the scroll was not recorded: 250 saved coins become 350 with the default
    // reward.
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() + giveCoin);
    GlobalValue::SaveLives(GlobalValue::SaveLives() + giveLive);
    GetScene().Destroy(Object());
}
