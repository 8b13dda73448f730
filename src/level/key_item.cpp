#include "level/key_item.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "player/player.h"

void KeyItem::Describe(platform::TypeInfo<KeyItem>& type) {
    type.Field("sound", &KeyItem::sound).Field("effect", &KeyItem::effect);
}

void KeyItem::OnTriggerBegin(platform::Collider& other) {
    GameManager* manager = GameManager::Instance.Get();
    const ::Player* hero = manager ? manager->Player() : nullptr;
    // Only the hero's own object: a sword stroke or a dart touching the key must not take it.
    if (!hero || &other.Object() != &hero->Object() || Object().IsDestroyed()) return;
    if (effect) GetScene().Instantiate(*effect, GetTransform().Position());
    SoundManager::PlaySfx(sound);
    manager->isHasKey(true);
    GetScene().Destroy(Object());
}
