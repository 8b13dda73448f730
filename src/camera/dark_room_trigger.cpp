#include "camera/dark_room_trigger.h"

#include "audio/custom_sound_manger.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map_renderer.h"
#include "platform/services/fade.h"

namespace {

CustomSoundManger* Ambience(const platform::Scene& scene) {
    platform::SceneObject* holder = scene.Find("CustomSounds");
    return holder ? holder->GetComponent<CustomSoundManger>() : nullptr;
}

}  // namespace

void DarkRoomTrigger::Describe(platform::TypeInfo<DarkRoomTrigger>& type) {
    // "type" names a component's class in data, so the room's kind is "roomType" there.
    type.Field("roomType", &DarkRoomTrigger::type, {"ToTransparent", "ToFill"})
        .Field("overPlayer", &DarkRoomTrigger::overPlayer);
}

void DarkRoomTrigger::OnFirstFrame() {
    sprite = GetComponent<platform::SpriteRenderer>();
    tileMap = GetComponent<platform::TileMapRenderer>();
    oriColor = {1.0f, 1.0f, 1.0f, type == Type::ToTransparent ? 1.0f : 0.0f};
    if (platform::TileMapRenderer* map = tileMap.Get()) map->SetColor(oriColor);
    if (platform::SpriteRenderer* cover = sprite.Get()) {
        cover->SetColor(oriColor);
        if (overPlayer) cover->sortingLayerName = "Top";
        cover->sortingOrder = -10;
    }
}

// The hero walking ("Player") or dodging ("IgnoreAll").
bool DarkRoomTrigger::IsHero(const platform::Collider& other) const {
    const platform::Layers& layers = GetEngine().GetLayers();
    const int layer = other.Object().Layer();
    return layer == layers.NameToLayer("Player") || layer == layers.NameToLayer("IgnoreAll");
}

void DarkRoomTrigger::FadeCover(float alpha) {
    oriColor.a = alpha;
    // One stop for both covers: stopping again before the second fade would end the first at once.
    StopAllSequences();
    if (sprite)
        StartSequence(
            platform::Fade(platform::Ref<platform::ColorTarget>(sprite.Get()), oriColor, kFadeSeconds));
    if (tileMap)
        StartSequence(
            platform::Fade(platform::Ref<platform::ColorTarget>(tileMap.Get()), oriColor, kFadeSeconds));
}

// Only the hero changes the room: a dart or an enemy crossing the trigger changes neither the cover
// nor the ambience.
void DarkRoomTrigger::OnTriggerBegin(platform::Collider& other) {
    if (!IsHero(other)) return;
    FadeCover(type == Type::ToTransparent ? 0.0f : 1.0f);
    if (CustomSoundManger* ambience = Ambience(GetScene())) ambience->darkroom();
}

void DarkRoomTrigger::OnTriggerEnd(platform::Collider& other) {
    if (!IsHero(other)) return;
    FadeCover(type == Type::ToTransparent ? 1.0f : 0.0f);
    if (CustomSoundManger* ambience = Ambience(GetScene())) ambience->darkroomquit();
}
