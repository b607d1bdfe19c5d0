#pragma once
// A session's input as a file: the scene, seed and mode it began with, then every frame's real
// time and the input events that frame delivered. Played back headless with the same frame
// times, the game does exactly what it did, so a bug report is a file. The format is text, one
// line a frame or event, with numbers in hexadecimal floating point so nothing is rounded:
//
//   zevivor-recording 1
//   scene content/scenes/Playground.yaml
//   seed 7
//   mode chicken
//   frame 0x1.1111111111111p-6
//   event FingerDown 1 0x1.4p+6 0x1.4p+6 0 0x0p+0 0x0p+0
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct InputRecording {
    struct Frame {
        double dt = 0;
        std::vector<InputEvent> events;
    };
    std::string scene;
    uint32_t seed = 1;
    std::string mode;
    std::vector<Frame> frames;

    // Throws std::runtime_error naming file:line for anything it cannot read.
    static InputRecording Load(const std::string& path);
};

// Writes a recording as the frames happen, so a session that ends badly still leaves a file.
class InputRecorder {
public:
    InputRecorder(const std::string& path, const std::string& scene, uint32_t seed, const std::string& mode);
    void Frame(double dt, const std::vector<InputEvent>& events);
    long frames() const { return _frames; }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::ofstream _out;
    long _frames = 0;
};

}  // namespace engine
