#pragma once
// The limits on what content and scripts may ask for, in one place. docs/LIMITS.md gives the
// reason for each number. Every one is checked where the data comes in and reported as an error
// that names the place; nothing is half loaded.
#include <cstddef>
#include <cstdint>

namespace engine::limits {

// YAML files: scenes, prefab libraries, playtests, controllers, recipes, settings.
inline constexpr std::uintmax_t YAML_FILE_BYTES = 8u << 20;
inline constexpr size_t YAML_DEPTH = 64;
inline constexpr size_t YAML_VALUES = 1'000'000;

// Scenes.
inline constexpr size_t INCLUDE_DEPTH = 16;
inline constexpr size_t PREFAB_DEPTH = 32;
inline constexpr size_t SCENE_OBJECTS = 100'000;
// `zevivor check` compares faces that lie in one plane pair by pair: a box is tested about this
// many times in all (a second or so) before the check gives up on the scene and says so.
inline constexpr long long FACE_CHECK_WORK = 300'000'000;
// Half the side of the world box, in metres: positions beyond it are refused at load.
inline constexpr double WORLD_EXTENT = 100'000.0;

// Sound recipes: a clip is at most 60 s (the recipe says so); all its voices and repeats together
// at most ten minutes of sound to work out, about two seconds of work.
inline constexpr double SOUND_WORK_SECONDS = 600.0;

// Navigation bakes: the grid of a house at 0.2 m cells is about 1,000,000 cells.
inline constexpr long NAV_CELLS = 16'000'000;
inline constexpr long NAV_HEIGHT_CELLS = 4'000;

// Images: a 4096 x 4096 texture is 64 MB; nothing of ours comes near.
inline constexpr int IMAGE_SIDE = 8192;
inline constexpr long long IMAGE_PIXELS = 4096LL * 4096;

// Recordings: an hour of play at 60 fps with busy fingers is a few tens of megabytes.
inline constexpr unsigned long long RECORDING_BYTES = 256ull << 20;

// Playtests.
inline constexpr double DT_MIN = 1e-4;
inline constexpr double DT_MAX = 1.0;
inline constexpr long PLAYTEST_FRAMES = 1'000'000;         // one step's frames or wait
inline constexpr double PLAYTEST_SECONDS = 24.0 * 3600.0;  // all the game time of one run

}  // namespace engine::limits
