#pragma once
#include <cstdint>

namespace engine {

// Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
// Acceleration and VelocityChange ignore the body's mass.
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
