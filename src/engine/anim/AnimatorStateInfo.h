#pragma once
#include <string_view>

namespace engine {

// What an animator is playing on a layer, as game code asks it each frame. The name points
// into the controller, so reading it allocates nothing.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // passes so far plus the fraction of this one
    float length = 0;          // seconds
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
