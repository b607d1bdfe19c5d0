/*
 * Forwards screen queries to the current input state, which answers with its defaults, 1280x720
 * and landscape left, when no service runs.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {
const InputState& State() {
    return InputSystem::CurrentState();
}
}  // namespace

int Screen::width() {
    return State().screenWidth();
}
int Screen::height() {
    return State().screenHeight();
}
ScreenOrientation Screen::orientation() {
    return State().orientation();
}

}  // namespace engine
