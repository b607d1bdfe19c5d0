#pragma once
#include <cstdint>

namespace engine {

// A query's layer mask has bit n set to hit objects on layer n.
namespace LayerMask {
inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
constexpr uint32_t Of(int layer) {
    return 1u << static_cast<unsigned>(layer);
}
}  // namespace LayerMask

}  // namespace engine
