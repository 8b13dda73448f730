#include "audio/hero_lookup.h"

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

bool CarriesHero(const platform::SceneObject& object) {
    // By registered name, so the sound helpers need nothing of the hero but that it is there.
    for (const platform::Behaviour* b : object.Behaviours()) {
        if (b->Type().name == "Player") return true;
    }
    return false;
}

platform::SceneObject* FindHero(const platform::Scene& scene, platform::Ref<platform::SceneObject>& cached) {
    if (platform::SceneObject* hero = cached.Get(); hero && hero->ActiveInHierarchy() && CarriesHero(*hero))
        return hero;
    cached.Reset();
    for (platform::SceneObject* o : scene.AllObjects()) {
        if (o->ActiveInHierarchy() && CarriesHero(*o)) {
            cached.Reset(o);
            return o;
        }
    }
    return nullptr;
}
