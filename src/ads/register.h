#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the advertising behaviours.
void RegisterAdsTypes(platform::TypeRegistry& registry);
