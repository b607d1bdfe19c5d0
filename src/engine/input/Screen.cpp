#include "engine/input/Screen.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {
const InputState& State() {
    static const InputState none;
    InputSystem* s = InputSystem::Current();
    return s ? s->state() : none;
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
