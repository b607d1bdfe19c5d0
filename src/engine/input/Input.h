#pragma once
// The game's view of input in the current frame. Reads the running input service; with none
// running, nothing is pressed and there are no touches.
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);  // throws std::out_of_range
    static const std::vector<Touch>& touches();

    static Vec2 mousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Named buttons: "Fire1" (left mouse, left control), "Fire2" (the throw: middle mouse, G; the
    // right mouse is the desktop's look drag), "Fire3" (left shift), "Jump" (space), "Submit"
    // (return), "Cancel" (escape).
    // An unknown name throws std::invalid_argument.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // "Horizontal" (A/D, arrows) and "Vertical" (W/S, arrows) in -1..1; "Mouse X" and "Mouse Y"
    // the mouse motion of this frame in pixels. An unknown name throws std::invalid_argument.
    static float GetAxisRaw(std::string_view name);
};

}  // namespace engine
