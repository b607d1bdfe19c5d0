#pragma once
// A sound clip in memory: mono 32-bit float samples at the mixer's rate. Shared between the
// main thread and the mixer thread; never changed once made.
#include <string>
#include <vector>

namespace engine {

struct ClipData {
    static constexpr int RATE = 48000;
    std::string name;
    std::vector<float> samples;

    double length() const { return double(samples.size()) / RATE; }
};

}  // namespace engine
