/*
 * Adds the eleven game-flow classes to the type registry, each under a string equal to its class
 * name. RegisterGameTypes calls it before the other folders' tables.
 */
#include "game/register.h"

#include "game/character_holder.h"
#include "game/default_value.h"
#include "game/floating_text.h"
#include "game/game_finish_flag.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "game/level_manager.h"
#include "game/level_map_type.h"
#include "game/reset_data.h"
#include "platform/core/type_registry.h"

// Register is a template over the class, so each class listed here needs its header included
// above.
void RegisterGameFlowTypes(platform::TypeRegistry& registry) {
    registry.Register<DefaultValue>("DefaultValue");
    registry.Register<DefaultValueKeyboard>("DefaultValueKeyboard");
    registry.Register<GameMode>("GameMode");
    registry.Register<CharacterHolder>("CharacterHolder");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<LevelMapType>("LevelMapType");
    registry.Register<GameManager>("GameManager");
    registry.Register<GameFinishFlag>("GameFinishFlag");
    registry.Register<FloatingTextManager>("FloatingTextManager");
    registry.Register<FloatingText>("FloatingText");
    registry.Register<ResetData>("ResetData");
}
