/*
 * Takes a pickup from its appearance to its reward. Init may set up a toss, the first frame starts
 * the Toss sequence, and that sequence opens allowCollect: at once for a placed item, after the
 * rise for a tossed one. Collect does nothing until then; afterwards it pays out by item type,
 * plays the sound and effect and destroys the object. A tossed item that nobody takes is destroyed
 * by the sequence itself.
 */
#include "level/item_type.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/effect_pool.h"
#include "platform/time/random.h"
#include "player/player.h"

void ItemType::Describe(platform::TypeInfo<ItemType>& type) {
    type.Field("itemType", &ItemType::itemType, {"coin", "dart", "hearth", "tripleDart"})
        .Field("amount", &ItemType::amount)
        .Field("soundVol", &ItemType::soundVol)
        .Field("sound", &ItemType::sound)
        .Field("gravity", &ItemType::gravity)
        .Field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned)
        .Field("forceSpawn", &ItemType::forceSpawn)
        .Field("effect", &ItemType::effect)
        .Op("Collect", &ItemType::Collect);
}

void ItemType::Init(bool useGravity, platform::Vec2 pushForce) {
    gravity = useGravity;
    if (pushForce != platform::Vec2{}) forceSpawn = pushForce;
}

void ItemType::OnFirstFrame() {
    StartSequence(Toss());
}

void ItemType::KeepTouchable(const platform::Collider& solid) {
    // The hero's own box is solid and a pair needs a trigger to report contacts, so a tossed item
    // whose only collider just turned solid could never be taken: it gets a trigger of its size.
    for (const platform::Collider* c : GetComponents<platform::Collider>())
        if (c != &solid && c->isTrigger) return;
    const platform::Rect bounds = solid.Bounds();  // world units
    platform::BoxCollider& touch = Object().AddComponent<platform::BoxCollider>();
    const platform::Vec3 p = GetTransform().Position();
    touch.SetSize(bounds.Size());
    // The offset is relative to the object: bounds centred on (3, 2.5) with the item at (3, 2)
    // give (0, 0.5).
    touch.SetOffset(bounds.Center() - platform::Vec2{p.x, p.y});
    touch.SetTrigger(true);
}

platform::Sequence ItemType::Toss() {
    platform::Collider* collider = GetComponent<platform::Collider>();
    if (!gravity) {
        if (collider) collider->SetTrigger(true);
        allowCollect = true;
        co_return;
    }
    platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
    if (!body) body = &Object().AddComponent<platform::Rigidbody>();
    rig = body;
    // The sign of forceSpawn.x is dropped so that the range runs from low to high: -5 gives a
    // speed between -5 and 5.
    const float spread = std::fabs(forceSpawn.x);
    body->SetVelocity({GetRandom().Range(-spread, spread), forceSpawn.y});
    body->freezeRotation = true;
    if (collider) {
        collider->SetTrigger(false);
        KeepTouchable(*collider);
    }
    // Even an item with no upward push stays closed for this 0.1 s. The loop then tests rig on
    // each pass, since the body may be gone after a wait.
    co_await platform::WaitForSeconds{0.1f};
    while (rig && rig->Velocity().y > 0.0f)
        co_await platform::NextFrame{};
    allowCollect = true;
    co_await platform::WaitForSeconds{timeLiveAfterSpawned};
    GetScene().Destroy(Object());
}

void ItemType::Collect() {
    if (!allowCollect || isCollected) return;
    // Set before the reward, so further calls while the hero still touches the item pay nothing.
    isCollected = true;
    switch (itemType) {
        case Type::coin:
            GlobalValue::SavedCoins(GlobalValue::SavedCoins() + amount);
            break;
        case Type::dart:
            if (GameManager* manager = GameManager::Instance.Get()) manager->AddBullet(amount);
            break;
        case Type::hearth:
        case Type::tripleDart: {
            const GameManager* manager = GameManager::Instance.Get();
            ::Player* hero = manager ? manager->Player() : nullptr;
            // This leaves only the switch; the sound, the effect and the removal below still
            // follow.
            if (!hero) break;
            if (itemType == Type::hearth)
                hero->GiveHealth(amount, &Object());
            else
                hero->SetTripleDarts();
            break;
        }
    }
    SoundManager::PlaySfx(sound, soundVol);
    if (effect) platform::EffectPool::Of(GetScene()).Take(effect, GetTransform().Position());
    GetScene().Destroy(Object());
}
