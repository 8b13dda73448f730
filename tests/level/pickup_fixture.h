#pragma once

#include <string>

#include "level/item_type.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "player/test_player_health_fixture.h"

namespace level_testing {

/// The game-flow level with its floor at y 0 and the hero standing on it, plus helpers that place
/// pickups and level objects the way their templates build them.
class PickupLevel : public health_testing::HealthLevel {
protected:
    /// A placed item (a trigger of `size` centred at `at`) with its own sound.
    ItemType& Item(platform::Scene& scene, const char* name, platform::Vec2 at, ItemType::Type type,
                   int amount = 1) {
        ItemType& item = Zone(scene, name, at, {0.6f, 0.6f}).AddComponent<ItemType>();
        item.itemType = type;
        item.amount = amount;
        item.sound = platform::MakeAudioClip(std::string(name) + "_sound", 0.2f);
        return item;
    }

    /// Walks the hero's feet onto `feet` and gives the contacts a few steps.
    void TouchAt(platform::Vec2 feet, int ticks = 6) {
        PlaceHero(feet);
        Step(ticks);
    }
};

}  // namespace level_testing
