#pragma once

#include <cstdint>

/// The state of a level run, refereed by the game manager.
enum class GameState : std::int32_t {
    /// Level scene loaded, start screen shown; no input, enemies idle.
    Menu = 0,
    /// The run is live: input, enemies, bosses and spawners act only now.
    Playing = 1,
    /// Game over: the hero is dead and no continue is possible or it was declined.
    Dead = 2,
    /// The level has been completed.
    Finish = 3,
    /// The hero is dead and the continue offer is open.
    Waiting = 4,
};
