/*
 * Links two ends so that arriving at one leads to the other. TeleportPoint notices the hero and
 * hands its own position to Teleport, which uses it to tell which end is being left. The hero
 * travels through its own Teleport method with a timer, while TeleportObj sets an object's
 * position directly and remembers it in lastObj.
 */
#include "level/teleport.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "player/player.h"

void Teleport::Describe(platform::TypeInfo<Teleport>& type) {
    type.Field("position1", &Teleport::position1)
        .Field("position2", &Teleport::position2)
        .Field("teleportTimer", &Teleport::teleportTimer)
        .Field("sound", &Teleport::sound);
}

platform::SceneObject* Teleport::OtherEnd(platform::Vec3 currentPos) const {
    platform::SceneObject* one = position1.Get();
    // The squared limit 1e-10 means within 0.00001 units, so callers must pass the end's own
    // position, not the traveller's. A position that does not match position1 leads to position1.
    const bool atOne = one && (currentPos - one->GetTransform().Position()).SqrLength() < 1e-10f;
    return atOne ? position2.Get() : one;
}

void Teleport::TeleportPlayer(platform::Vec3 currentPos) {
    SoundManager::PlaySfx(sound);
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    platform::SceneObject* destination = OtherEnd(currentPos);
    if (hero && destination) hero->Teleport(destination, teleportTimer);
}

void Teleport::TeleportObj(platform::Vec3 currentPos, platform::SceneObject* obj) {
    SoundManager::PlaySfx(sound);
    if (!obj) return;
    // Arriving at the far end can cause a second call for the same object. That call uses up the
    // mark instead of sending it back; the next one moves it again.
    if (obj == lastObj.Get()) {
        lastObj.Reset(nullptr);
        return;
    }
    lastObj.Reset(obj);
    if (const platform::SceneObject* destination = OtherEnd(currentPos))
        obj->GetTransform().SetPosition(destination->GetTransform().Position());
}

void TeleportPoint::Describe(platform::TypeInfo<TeleportPoint>& type) {
    type.Field("Teleport", &TeleportPoint::Teleport);
}

void TeleportPoint::OnCreate() {
    // A point placed inside its teleport's object needs no link of its own.
    if (!Teleport) Teleport = GetComponentInParent<::Teleport>();
}

void TeleportPoint::OnTriggerBegin(platform::Collider& other) {
    const ::Player* hero = other.Object().GetComponent<::Player>();
    ::Teleport* link = Teleport.Get();
    if (!hero || !hero->isPlaying || !link) return;
    link->TeleportPlayer(GetTransform().Position());
}
