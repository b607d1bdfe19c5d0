#pragma once
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// A platform's event queue. The input system polls it once per frame, before anything reads
// input; the source appends what arrived since the last poll.
class InputEventSource {
public:
    virtual ~InputEventSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
