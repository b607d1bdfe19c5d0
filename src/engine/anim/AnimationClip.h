#pragma once
// Keyframed local poses of objects below an animator: per target path, tracks of position,
// rotation (Euler degrees, so a key may swing past 180) or scale, linearly interpolated.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

enum class PoseChannel : uint8_t { Position = 1, Rotation = 2, Scale = 4 };

// One animated target's values for a moment; `mask` says which channels hold a value.
struct SampledPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    uint8_t mask = 0;
};

class AnimationClip {
public:
    struct Key {
        float time = 0;
        Vec3 value{0};
    };
    struct Track {
        int target = 0;  // index into the controller's target paths
        PoseChannel channel = PoseChannel::Position;
        std::vector<Key> keys;  // by time, at least one
    };

    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<Track> tracks;

    // Reads `{loop, length?, tracks: [{path, position|rotation|scale: [{time, value}]}]}`;
    // target paths are added to `paths` (shared by every clip of a controller).
    static AnimationClip Parse(const std::string& name, const Value& v, std::vector<std::string>& paths);

    // Writes the pose at clip time `t` (already wrapped or clamped) into out[track.target].
    void Sample(float t, SampledPose* out) const;
};

}  // namespace engine
