/*
 * Asks the game manager first, then the cached reference, and searches the scene only when neither
 * gives a usable hero.
 */
#include "level/level_hero.h"

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "player/player.h"

Player* LevelHero(const platform::Scene& scene, platform::Ref<Player>& cached) {
    if (const GameManager* manager = GameManager::Instance.Get()) {
        if (Player* hero = manager->Player()) return hero;
    }
    // A cached hero that is inactive is passed over and searched for anew.
    if (Player* hero = cached.Get(); hero && hero->Object().ActiveInHierarchy()) return hero;
    cached = scene.FindObjectOfType<Player>();
    return cached.Get();
}
