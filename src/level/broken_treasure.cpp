/*
 * Opens a treasure box once, whichever way it is reached. BoxHit and DestroyAndGivePlayerProp both
 * go through TakeDamage, where isWorked lets the first call pass and turns later ones away. The
 * box then either stays with a new sprite or is destroyed.
 */
#include "level/broken_treasure.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"

void BrokenTreasure::Describe(platform::TypeInfo<BrokenTreasure>& type) {
    type.Field("blockTyle", &BrokenTreasure::blockTyle, {"Destroyable", "ChangeSprite"})
        .Field("changeSprite", &BrokenTreasure::changeSprite)
        .Field("destroyFX", &BrokenTreasure::destroyFX)
        .Field("volume", &BrokenTreasure::volume)
        .Field("sound", &BrokenTreasure::sound)
        .Op("BoxHit", &BrokenTreasure::BoxHit)
        .Op("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
}

void BrokenTreasure::TakeDamage(int /*damage*/, platform::Vec2 /*force*/,
                                platform::SceneObject* /*instigator*/, platform::Vec3 /*hitPoint*/) {
    if (isWorked) return;
    // Set before the message goes out, so damage arriving while the loot is being dropped can't
    // open the box twice.
    isWorked = true;
    // The drop table lives on the same object when there is one; a box without one just opens.
    Object().SendMessage("SpawnItem");
    if (platform::Collider* collider = GetComponent<platform::Collider>()) collider->SetEnabled(false);
    SoundManager::PlaySfx(sound, volume);
    if (blockTyle == BlockTyle::ChangeSprite) {
        if (platform::SpriteRenderer* sprite = GetComponent<platform::SpriteRenderer>())
            sprite->sprite = changeSprite;
        // A ChangeSprite box stays in the scene with its collider off, so it no longer blocks or
        // gets struck.
        return;
    }
    if (destroyFX) GetScene().Instantiate(*destroyFX, GetTransform().Position());
    GetScene().Destroy(Object());
}

void BrokenTreasure::BoxHit() {
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    // Without a manager or a hero the instigator is null, and the box still opens because
    // TakeDamage ignores that argument.
    TakeDamage(0, {}, hero ? &hero->Object() : nullptr, {});
    // Runs even when TakeDamage returned early, so the hero's vertical speed is zeroed on each
    // call.
    if (hero) hero->velocity.y = 0.0f;
}

void BrokenTreasure::DestroyAndGivePlayerProp() {
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    TakeDamage(0, {}, hero ? &hero->Object() : nullptr, {});
}
