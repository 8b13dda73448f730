/*
 * Applies one chosen effect, every frame, to whatever on `targetLayer` overlaps the zone's box
 * collider. It keeps no list of who is inside: leaving simply means not being found next time.
 */
#include "enemies/status_effect_zone.h"

#include "enemies/status_effects.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

void StatusEffectZone::Describe(platform::TypeInfo<StatusEffectZone>& type) {
    type.Field("effect", &StatusEffectZone::effect, {"Freeze", "Burn", "Shock"})
        .Field("damagePerFrame", &StatusEffectZone::damagePerFrame)
        .Field("targetLayer", &StatusEffectZone::targetLayer);
}

void StatusEffectZone::OnUpdate() {
    const platform::BoxCollider* area = GetComponent<platform::BoxCollider>();
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    if (!area || !physics) return;
    // Bounds are read anew each frame, so a zone that moves or is resized keeps working; without a
    // collider or a physics world it does nothing.
    const platform::Rect box = area->Bounds();
    for (platform::Collider* c : physics->OverlapBoxAll(box.Center(), box.Size(), 0.0f, targetLayer)) {
        platform::SceneObject& o = c->Object();
        switch (effect) {
            case Effect::Freeze:
                // Objects lacking the matching interface are passed over, and the zone itself is
                // handed on as the source.
                if (ICanFreeze* f = o.GetComponent<ICanFreeze>()) f->Freeze(&Object());
                break;
            case Effect::Burn:
                if (ICanBurn* b = o.GetComponent<ICanBurn>()) b->Burning(damagePerFrame, &Object());
                break;
            case Effect::Shock:
                if (ICanShock* s = o.GetComponent<ICanShock>()) s->Shoking(damagePerFrame, &Object());
                break;
        }
    }
}
