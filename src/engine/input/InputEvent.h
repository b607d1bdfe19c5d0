#pragma once
// What a platform event source (SDL in the player, playtest steps in headless runs) hands to the
// input system. Positions are screen pixels, origin bottom left, y up.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,  // the platform took the finger away (it ends like a release)
        FingerLost,    // the finger is gone and no release will come
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Resize,  // `size` holds the new screen size in pixels
    };

    Kind kind = Kind::MouseMove;
    int id = 0;        // finger id, or mouse button (0 left, 1 right, 2 middle)
    Vec2 position{0};  // fingers and mouse
    KeyCode key = KeyCode::None;
    Vec2 size{0};

    static InputEvent Finger(Kind kind, int fingerId, Vec2 position) {
        InputEvent e;
        e.kind = kind;
        e.id = fingerId;
        e.position = position;
        return e;
    }
    static InputEvent Mouse(Kind kind, int button, Vec2 position) {
        InputEvent e;
        e.kind = kind;
        e.id = button;
        e.position = position;
        return e;
    }
    static InputEvent Key(Kind kind, KeyCode key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent Resize(int width, int height) {
        InputEvent e;
        e.kind = Kind::Resize;
        e.size = Vec2(static_cast<float>(width), static_cast<float>(height));
        return e;
    }
};

}  // namespace engine
