/*
 * Creates an owner's drops at one shared point, offset from its position. Chance rolls come first,
 * then the sure drops, then one sound. Pickups go through Drop, which launches them with
 * spawnForce.
 */
#include "enemies/enemy_spawn_item.h"

#include "audio/sound_manager.h"
#include "level/item_type.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/time/random.h"

void EnemySpawnItem::Describe(platform::TypeInfo<EnemySpawnItem>& type) {
    type.Field("useSpawn", &EnemySpawnItem::useSpawn)
        .Field("spawnNumber", &EnemySpawnItem::spawnNumber)
        .Field("chanceSpawn", &EnemySpawnItem::chanceSpawn)
        .Field("randomChanceItem", &EnemySpawnItem::randomChanceItem)
        .Field("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem)
        .Field("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem)
        .Field("forceSpawnObj", &EnemySpawnItem::forceSpawnObj)
        .Field("sound", &EnemySpawnItem::sound)
        .Field("localOffset", &EnemySpawnItem::localOffset)
        .Field("spawnForce", &EnemySpawnItem::spawnForce)
        .Op("SpawnItem", &EnemySpawnItem::SpawnItem);
}

void EnemySpawnItem::SpawnItem() {
    const platform::Vec3 p = GetTransform().Position();
    const platform::Vec3 at{p.x + localOffset.x, p.y + localOffset.y, 0.0f};
    platform::Random& random = GetRandom();
    if (useSpawn) {
        // Rolls are independent and may pick the same item twice. With spawnNumber 3 and
        // chanceSpawn 0.5, values 0.2, 0.7 and 0.4 give two drops.
        for (int i = 0; i < spawnNumber; ++i) {
            if (randomChanceItem.empty()) continue;
            if (random.Value() < chanceSpawn)
                Drop(randomChanceItem[random.Range(0, static_cast<int>(randomChanceItem.size()))], at);
        }
    }
    if (useForceSpawnItem) {
        // Created directly rather than through Drop, so it gets no push.
        if (forceSpawnObj) GetScene().Instantiate(*forceSpawnObj, at);
        if (!forceSpawnRandomItem.empty())
            Drop(forceSpawnRandomItem[random.Range(0, static_cast<int>(forceSpawnRandomItem.size()))], at);
    }
    // Depends on the switches, not on the outcome: it plays even if every roll failed.
    if (useSpawn || useForceSpawnItem) SoundManager::PlaySfx(sound);
}

void EnemySpawnItem::Drop(const platform::TemplateRef& item, platform::Vec3 at) {
    // An unset list entry can still be picked; it then yields nothing for that pick.
    if (!item) return;
    platform::SceneObject* copy = GetScene().Instantiate(*item, at);
    if (ItemType* pickup = copy ? copy->GetComponent<ItemType>() : nullptr) pickup->Init(true, spawnForce);
}
