/*
 * Builds a row of spears at start, watches a box for the hero and then sends the spears off in
 * turn. OnFirstFrame fills spearList and starts the repeating Check; a hit makes Check stop its
 * own repetition and start Shoot, which walks spearList in the order it was filled.
 */
#include "level/spear_trap.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "level/simple_pathed_moving.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

void SpearTrap::Describe(platform::TypeInfo<SpearTrap>& type) {
    type.Field("spearObj", &SpearTrap::spearObj)
        .Field("numberOfSpear", &SpearTrap::numberOfSpear)
        .Field("widthOfSpear", &SpearTrap::widthOfSpear)
        .Field("arrangeToRight", &SpearTrap::arrangeToRight)
        .Field("offset", &SpearTrap::offset)
        .Field("localWaypoints", &SpearTrap::localWaypoints)
        .Field("speed", &SpearTrap::speed)
        .Field("delayWarning", &SpearTrap::delayWarning)
        .Field("delayPerSpear", &SpearTrap::delayPerSpear)
        .Field("sound", &SpearTrap::sound)
        .Field("checkSize", &SpearTrap::checkSize)
        .Field("checkOffset", &SpearTrap::checkOffset)
        .Op("Check", &SpearTrap::Check);
}

void SpearTrap::OnFirstFrame() {
    spearList.clear();
    const platform::Vec3 origin = GetTransform().Position();
    // With the default width of 0.3 and a row growing left, spears stand at x offsets 0, -0.3,
    // -0.6 and so on, before `offset` is added.
    const float side = arrangeToRight ? 1.0f : -1.0f;
    for (int i = 0; spearObj && i < numberOfSpear; ++i) {
        platform::Vec3 at = origin + platform::Vec3{side * widthOfSpear * static_cast<float>(i), 0.0f, 0.0f} +
                            platform::Vec3{offset.x, offset.y, 0.0f};
        // The first spear stands out: it is the warning.
        if (i == 0) at.y += 0.5f;
        at.z = 0.0f;
        if (platform::SceneObject* spear = GetScene().Instantiate(*spearObj, at, std::nullopt, &Object()))
            spearList.emplace_back(spear);
    }
    InvokeRepeating("Check", 0.0f, 0.1f);
}

void SpearTrap::Check() {
    platform::LayerMask heroLayer = GetEngine().GetLayers().GetMask({"Player"});
    // The manager's mask replaces the named layer unless it is 0, which would match nothing.
    if (const GameManager* manager = GameManager::Instance.Get(); manager && manager->playerLayer.value != 0)
        heroLayer = manager->playerLayer;
    const platform::Vec3 center = GetTransform().Position() + checkOffset;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    // A cast of distance 0 tests the box where it stands.
    if (!world.BoxCast({center.x, center.y}, checkSize, 0.0f, platform::Vec2::Up(), 0.0f, heroLayer)) return;
    // Polling must end here: with the hero still in the box, the next run would start a second
    // Shoot and give the spears another mover.
    CancelInvoke("Check");
    StartSequence(Shoot());
}

platform::Sequence SpearTrap::Shoot() {
    for (std::size_t i = 0; i < spearList.size(); ++i) {
        SoundManager::PlaySfx(sound);
        if (platform::SceneObject* spear = spearList[i].Get())
            spear->AddComponent<SimplePathedMoving>().Init(0.0f, speed, localWaypoints, false);
        // With the defaults, spears leave at 0, 0.5, 0.6, 0.7 and 0.8 s.
        co_await platform::WaitForSeconds{i == 0 ? delayWarning : delayPerSpear};
    }
}
