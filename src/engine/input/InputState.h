#pragma once
// Everything the game can ask about input in one frame, built from the platform's events at
// the start of the frame. Steady state allocates nothing: every list keeps its capacity.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/PointerAction.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState {
public:
    InputState();

    // Ended touches leave, the rest become stationary, one-frame flags clear.
    void BeginFrame();
    void Apply(const InputEvent& e);

    const std::vector<Touch>& touches() const { return _touches; }
    const Touch* FindTouch(int fingerId) const;
    const std::vector<PointerAction>& pointerActions() const { return _pointer; }

    Vec2 mousePosition() const { return _mouse; }
    Vec2 mouseDelta() const { return _mouseDelta; }
    bool mouseButton(int b) const { return Bit(_mouseHeld, b); }
    bool mouseButtonDown(int b) const { return Bit(_mouseDown, b); }
    bool mouseButtonUp(int b) const { return Bit(_mouseUp, b); }

    bool key(KeyCode k) const { return Contains(_keysHeld, k); }
    bool keyDown(KeyCode k) const { return Contains(_keysDown, k); }
    bool keyUp(KeyCode k) const { return Contains(_keysUp, k); }

    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    void SetScreenSize(int width, int height);
    ScreenOrientation orientation() const;
    // A device reports its orientation; until then it follows the screen's shape.
    void SetOrientation(ScreenOrientation o) {
        _orientation = o;
        _orientationSet = true;
    }

private:
    static bool Bit(uint32_t mask, int b) { return b >= 0 && b < 32 && (mask >> b) & 1u; }
    static bool Contains(const std::vector<KeyCode>& list, KeyCode k);
    static void Remove(std::vector<KeyCode>& list, KeyCode k);
    Touch* FindTouchMutable(int fingerId);

    std::vector<Touch> _touches;
    std::vector<PointerAction> _pointer;
    std::vector<KeyCode> _keysHeld, _keysDown, _keysUp;
    Vec2 _mouse{0}, _mouseDelta{0};
    uint32_t _mouseHeld = 0, _mouseDown = 0, _mouseUp = 0;
    int _width = 1280, _height = 720;
    ScreenOrientation _orientation = ScreenOrientation::LandscapeLeft;
    bool _orientationSet = false;
};

}  // namespace engine
