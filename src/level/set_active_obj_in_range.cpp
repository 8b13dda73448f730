/*
 * Two separate behaviours that switch scene objects on and off. One compares a list of objects
 * with the hero's position on a repeating timer that runs from the start of play to game over. The
 * other prepares an inactive copy on its first frame and swaps it in when the hero respawns.
 */
#include "level/set_active_obj_in_range.h"

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "player/player.h"

namespace {

// Walks depth first and adds all descendants but not the parent itself, so the object running the
// check is not in the list it fills.
void CollectBelow(platform::SceneObject& parent, std::vector<platform::Ref<platform::SceneObject>>& out) {
    for (platform::SceneObject* child : parent.Children()) {
        out.emplace_back(child);
        CollectBelow(*child, out);
    }
}

}  // namespace

void SetActiveObjInRange::Describe(platform::TypeInfo<SetActiveObjInRange>& type) {
    type.Field("distanceActiveContainer", &SetActiveObjInRange::distanceActiveContainer)
        .Field("checkingRate", &SetActiveObjInRange::checkingRate)
        .Field("listGameObjects", &SetActiveObjInRange::listGameObjects)
        .Op("CheckDistance", &SetActiveObjInRange::CheckDistance);
}

void SetActiveObjInRange::OnFirstFrame() {
    if (listGameObjects.empty()) CollectBelow(Object(), listGameObjects);
}

void SetActiveObjInRange::IPlay() {
    // Checks at once so far objects need not wait for the first tick. The cancel before the repeat
    // keeps a second IPlay from stacking timers.
    CheckDistance();
    CancelInvoke("CheckDistance");
    InvokeRepeating("CheckDistance", 0.3f, 0.3f);
}

void SetActiveObjInRange::IGameOver() {
    CancelInvoke("CheckDistance");
}

void SetActiveObjInRange::CheckDistance() {
    const GameManager* manager = GameManager::Instance.Get();
    const ::Player* hero = manager ? manager->Player() : nullptr;
    if (!hero || manager->State != GameState::Playing) return;
    const platform::Vec3 h = hero->GetTransform().Position();
    for (const auto& ref : listGameObjects) {
        platform::SceneObject* o = ref.Get();
        if (!o) continue;
        // Depth is left out of the distance and the limit itself counts as far: with the default
        // 20, an object 12 across and 16 up is exactly 20 away and is switched off.
        const platform::Vec3 p = o->GetTransform().Position();
        const bool near =
            platform::Distance(platform::Vec2{p.x, p.y}, platform::Vec2{h.x, h.y}) < distanceActiveContainer;
        // Touches only objects whose own flag has to change.
        if (o->ActiveSelf() != near) o->SetActive(near);
    }
}

void RespawnObjGuard::Describe(platform::TypeInfo<RespawnObjGuard>& type) {
    type.Field("source", &RespawnObjGuard::source);
}

void RespawnObjGuard::OnFirstFrame() {
    if (!source) {
        GetLog().Warning("RespawnObjGuard on \"" + Object().Name() +
                         "\" has no source template to restore from");
        return;
    }
    // The copy takes this object's first-frame position and its parent, but no rotation.
    platform::SceneObject* spare = GetScene().Instantiate(*source, GetTransform().Position(),
                                                          platform::Quat::Identity(), Object().Parent());
    if (!spare) return;
    spare->SetName(Object().Name());
    spare->SetActive(false);
    _cloneOwner = spare;
}

void RespawnObjGuard::IOnRespawn() {
    platform::SceneObject* spare = _cloneOwner.Get();
    // Without a spare the current object stays, so a failed copy never leaves the place empty.
    if (!spare) return;
    spare->SetActive(true);
    GetScene().Destroy(Object());
}
