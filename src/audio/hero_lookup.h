#pragma once

#include "platform/core/ref.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

/// True when `object` carries the hero's behaviour (the class registered as "Player").
[[nodiscard]] bool CarriesHero(const platform::SceneObject& object);
/// The hero's scene object: `cached` while it lives and is active, else the first active object
/// carrying the hero (remembered in `cached`), or null.
platform::SceneObject* FindHero(const platform::Scene& scene, platform::Ref<platform::SceneObject>& cached);
