#pragma once
// The one random source of the game. Every draw goes through one process-wide std::mt19937 so a
// run is repeatable from its seed (`zevivor run --seed N`). The draws are computed here rather than
// by the standard distributions, whose results differ between standard libraries. Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    // Restarts the sequence. Until the first call the generator is seeded from the OS.
    static void Seed(uint32_t seed);

    // Uniform integer in [min, maxExclusive): the upper bound is never returned, so
    // Range(0, list.size()) is a valid index. Throws std::invalid_argument when the range is empty.
    static int Range(int min, int maxExclusive);

    // Uniform float in [min, max], both ends included; Range(x, x) is x. Throws
    // std::invalid_argument when min > max or either bound is not finite.
    static float Range(float min, float max);

    // Uniform float in [0, 1], both ends included.
    static float Value();

    // Uniform point inside (or on) the sphere of radius 1 around the origin.
    static Vec3 InsideUnitSphere();

    // A version-4 GUID text: 36 characters, lower-case hex in 8-4-4-4-12 groups. GUIDs are keys
    // (they are stored in the preferences), not draws: they come from a generator of their own,
    // seeded from the OS, so a fixed game seed cannot hand out a key stored by an earlier run and
    // making one does not shift the game's draws.
    static std::string NewGuid();
};

}  // namespace engine
