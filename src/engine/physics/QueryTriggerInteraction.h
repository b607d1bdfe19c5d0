#pragma once
#include <cstdint>

namespace engine {

// Whether a ray or sphere cast can hit trigger colliders. UseGlobal follows
// PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

}  // namespace engine
