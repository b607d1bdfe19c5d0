/*
 * Turns a state into fixed text through a switch without a default, which lets a compiler warn
 * when a new state has no case.
 */
#include "ai/EnemyState.h"

const char* EnemyStateName(EnemyState state) {
    switch (state) {
        case EnemyState::Patrol:
            return "Patrol";
        case EnemyState::Waiting:
            return "Waiting";
        case EnemyState::Chase:
            return "Chase";
        case EnemyState::Examine:
            return "Examine";
        case EnemyState::Stunned:
            return "Stunned";
        case EnemyState::Killing:
            return "Killing";
        case EnemyState::Investigate:
            return "Investigate";
        case EnemyState::OpenDoor:
            return "OpenDoor";
        case EnemyState::BedKill:
            return "BedKill";
        case EnemyState::LookAround:
            return "LookAround";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the type.
    return "?";
}
