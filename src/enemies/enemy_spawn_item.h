#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

/// The drop table an enemy, a boss or a breakable object carries: when its owner dies, some rolls
/// of chance drops and the sure drops pop out above it.
class EnemySpawnItem final : public platform::Behaviour {
public:
    /// Roll the chance drops.
    bool useSpawn = true;
    /// Number of rolls.
    int spawnNumber = 1;
    /// Probability (0..1) that one roll drops an item.
    float chanceSpawn = 0.5f;
    /// Pickup templates (`ItemType`) a successful roll picks from.
    std::vector<platform::TemplateRef> randomChanceItem;
    /// Also make the sure drops.
    bool useForceSpawnItem = true;
    /// One of these pickups is always dropped.
    std::vector<platform::TemplateRef> forceSpawnRandomItem;
    /// Always created, as it is.
    platform::TemplateRef forceSpawnObj;
    /// Played after the drops.
    platform::AudioClipRef sound;
    /// Where drops appear, from the owner, world units.
    platform::Vec2 localOffset{0.0f, 1.0f};
    /// Push given to each dropped pickup, units/s.
    platform::Vec2 spawnForce{0.0f, 3.0f};

    static void Describe(platform::TypeInfo<EnemySpawnItem>& type);

    /// Called by the owner's death or break handling.
    void SpawnItem();

private:
    void Drop(const platform::TemplateRef& item, platform::Vec3 at);
};
