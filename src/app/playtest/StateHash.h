#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace playtest {

// One number for the state of the game: every object of both scenes in hierarchy order with its
// name, active flag, tag, layer and world pose (to a tenth of a millimetre and a degree's ten
// thousandth), and every component's type, enabled flag and field values (so the player's pose
// and lives, the hands, puzzles and the enemy's state all count). Two runs agree on it only when
// they played the same game.
uint64_t StateHash(engine::Engine& engine);
std::string HexHash(uint64_t hash);

}  // namespace playtest
