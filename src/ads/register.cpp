/*
 * Makes AdManager known to the type registry under its name.
 */
#include "ads/register.h"

#include "ads/ad_manager.h"
#include "platform/core/type_registry.h"

void RegisterAdsTypes(platform::TypeRegistry& registry) {
    registry.Register<AdManager>("AdManager");
}
