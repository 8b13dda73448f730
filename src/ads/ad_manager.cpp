/*
 * Lets the first manager register and persist across scene loads; a later copy destroys its scene
 * object and returns before persisting.
 */
#include "ads/ad_manager.h"

#include "game/instance.h"
#include "platform/core/scene.h"

void AdManager::Describe(platform::TypeInfo<AdManager>& type) {
    type.Field("isready", &AdManager::isready);
}

void AdManager::OnCreate() {
    if (!RegisterIfFirst(Instance, *this)) {
        GetScene().Destroy(Object());
        return;
    }
    KeepAcrossLoads(*this);
}
