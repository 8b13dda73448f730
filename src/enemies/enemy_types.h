#pragma once

#include <cstdint>

// The designer's choices of how an enemy starts, detects, attacks, reacts, dies and behaves when
// the hero dies, and its running state. Stored as 32-bit integers; the names are the ones level
// data uses.

enum class ATTACKTYPE : std::int32_t {
    RANGE = 0,
    MELEE = 1,
    THROW = 2,
    CALLMINION = 3,
    BOMBER = 4,
    NONE = 5
};
enum class STARTACTION : std::int32_t { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
enum class DETECTPLAYER : std::int32_t {
    WalkAndCheckAttack = 0,
    RunAndCheckAttack = 1,
    RushIntoPlayer = 2,
    Alarm = 3
};
enum class DISMISSDETECTPLAYER : std::int32_t { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
/// `RUN` and `HIT` are names only: no enemy enters them.
enum class ENEMYSTATE : std::int32_t {
    SPAWNING = 0,
    IDLE = 1,
    ATTACK = 2,
    RUSHINTOPLAYER = 3,
    WALK = 4,
    RUN = 5,
    HIT = 6,
    DEATH = 7,
    EATING = 8
};
/// `EXPLOSION` is only read at death.
enum class ENEMYEFFECT : std::int32_t { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
enum class STARTBEHAVIOR : std::int32_t { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
enum class DIEBEHAVIOR : std::int32_t { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
enum class HITBEHAVIOR : std::int32_t { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class PLAYERDIEBEHAVIOR : std::int32_t { IDLE = 0, EATING = 1 };
enum class ENEMYTYPE : std::int32_t { ONGROUND = 0, INWATER = 1, FLY = 2 };
