#pragma once

#include "platform/core/ref.h"

namespace platform {
class Scene;
}
class Player;

/// The hero that level objects react to: the game manager's, or in a scene without one the first
/// active `Player`, remembered in `cached` while it lives.
[[nodiscard]] Player* LevelHero(const platform::Scene& scene, platform::Ref<Player>& cached);
