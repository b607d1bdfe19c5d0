/*
 * Gives the mover's touch flags bitwise operators, so that one value can hold several touches:
 * Sides | Below is 5, and masking that with Below leaves 4, for which Any is true.
 */
#pragma once
#include <cstdint>

namespace engine {

// Where a character mover's last move touched something.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool Any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

}  // namespace engine
