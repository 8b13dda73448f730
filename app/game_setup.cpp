#include "game_setup.h"

#include "game/register_all.h"

namespace dartblade {

bool SetUpGame(platform::Engine& engine, const Options& options) {
    (void)options;
    RegisterGameTypes(engine.Types());
    return true;
}

void WriteGameTraceMembers(platform::Engine& engine, JsonLine& json) {
    (void)engine;
    (void)json;
}

}  // namespace dartblade
