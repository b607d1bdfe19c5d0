#pragma once
// The desktop's input: SDL's events as they are (the mouse is pointer −1, a touch screen gives
// real fingers), plus keyboard shortcuts that work the same on-screen controls a phone player
// touches — WASD (Shift to run) drags the stick, Space presses the jump button, F the
// interaction button (tap or hold), Q and E the left and right hand buttons, and a right-mouse
// drag anywhere drags the look area. The shortcuts are fingers of their own on those widgets,
// so the game sees nothing a phone could not send.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/SdlEventSource.h"

class TouchPanelControler;

namespace engine {
class SceneObject;
}

namespace app {

class DesktopInput final : public engine::InputEventSource {
public:
    // Finger ids of the shortcuts: far above what a real screen hands out.
    static constexpr int STICK_FINGER = 90, JUMP_FINGER = 91, INTERACT_FINGER = 92, LEFT_FINGER = 93,
                         RIGHT_FINGER = 94, LOOK_FINGER = 95;
    static constexpr float WALK_PIXELS = 60.0f, RUN_PIXELS = 140.0f;  // stick deflection

    DesktopInput();
    void Poll(std::vector<engine::InputEvent>& out) override;
    // Every SDL event after the input has seen it (the player handles its window).
    void SetWindowHandler(std::function<void(const SDL_Event&)> handler) {
        _windowHandler = std::move(handler);
    }
    bool quitRequested() const { return _sdl.quitRequested(); }

    // For tests: one event as if it came from SDL, then the shortcuts' fingers.
    void Feed(const SDL_Event& e, std::vector<engine::InputEvent>& out);
    void UpdateFingers(std::vector<engine::InputEvent>& out);

private:
    struct Finger {
        bool down = false;
        engine::Vec2 at{0};
    };
    void OnEvent(const SDL_Event& e, std::vector<engine::InputEvent>& out);
    // Presses (at `press`), moves or releases finger `id` so that it is down at `target` while
    // `want` holds.
    void Steer(int id, Finger& f, bool want, engine::Vec2 press, engine::Vec2 target,
               std::vector<engine::InputEvent>& out);
    void ReleaseAll(std::vector<engine::InputEvent>& out);
    engine::SceneObject* JumpButton();

    engine::SdlEventSource _sdl;
    std::function<void(const SDL_Event&)> _windowHandler;
    std::vector<engine::InputEvent>* _out = nullptr;
    bool _w = false, _a = false, _s = false, _d = false, _shift = false, _space = false, _f = false,
         _q = false, _e = false;
    bool _rightMouse = false;
    engine::Vec2 _lookDrag{0};  // mouse travel since the right button went down, pixels y up
    engine::Vec2 _lookStart{0};
    unsigned _mouseHeld = 0;  // buttons held, to release them when the window loses focus
    engine::Vec2 _mouse{0};
    Finger _stick, _jump, _interact, _left, _right, _look;
    engine::Ref<TouchPanelControler> _panel;
    long _panelSearchedFrame = -1000;
};

}  // namespace app
