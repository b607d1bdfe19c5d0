#pragma once
#include <cstdint>

// The enemy's states, by the values the rest of the game and the scenes use.
enum class EnemyState : int32_t {
    Patrol = 0,
    Waiting = 1,
    Chase = 2,
    Examine = 3,
    Stunned = 4,
    Killing = 5,
    Investigate = 6,
    OpenDoor = 7,
    BedKill = 8,
    LookAround = 9,
};

inline constexpr int ENEMY_STATE_COUNT = 10;

// "Patrol", "Chase", ...: the identifier's own name.
const char* EnemyStateName(EnemyState state);
