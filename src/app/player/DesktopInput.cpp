/*
 * Turns held keys and the right mouse button into touches on the on-screen controls. OnEvent
 * records what is held, and once the SDL events of a Poll are through, UpdateFingers compares that
 * with the Finger records and has Steer add the missing down, move or up events. They go into the
 * same list as the events _sdl converts, after them. Losing focus is the exception: OnEvent then
 * sends the releases itself. Feed leaves out the finger step, so its caller must call
 * UpdateFingers afterwards.
 */
#include "app/player/DesktopInput.h"

#include <SDL.h>

#include "controls/FixedButton.h"
#include "controls/FixedJoystick.h"
#include "controls/FixedTouchField.h"
#include "controls/InputControl.h"
#include "controls/TouchPanelControler.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Rect.h"

namespace app {

using engine::InputEvent;
using engine::Vec2;

namespace {

// Where a widget is on screen now (pixels, y up), or null when it cannot be touched.
bool Centre(const engine::SceneObject* o, Vec2& at) {
    // A control under an inactive parent counts as untouchable too, which makes Steer lift a
    // finger held on it.
    if (!o || !o->activeInHierarchy()) return false;
    const auto* rect = o->GetComponent<engine::gui::Rect>();
    if (!rect) return false;
    at = rect->screenRect().center();
    return true;
}

// Gives null for an empty Ref, which Centre accepts, so callers need no check between the two.
template <typename T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
    T* t = ref.Get();
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

DesktopInput::DesktopInput() {
    // _out is set only while Poll runs, which lets OnEvent add to the list being filled. The
    // lambda holds this, so the object must stay at its address.
    _sdl.SetEventHandler([this](const SDL_Event& e) {
        if (_out) OnEvent(e, *_out);
    });
}

void DesktopInput::Poll(std::vector<InputEvent>& out) {
    _out = &out;
    _sdl.Poll(out);
    _out = nullptr;
    // Comes after the events, so a key pressed in this batch puts its finger down in the same
    // Poll.
    UpdateFingers(out);
}

void DesktopInput::Feed(const SDL_Event& e, std::vector<InputEvent>& out) {
    _sdl.Convert(e, out);
    OnEvent(e, out);
}

void DesktopInput::OnEvent(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.sym) {
                case SDLK_w:
                    _w = down;
                    break;
                case SDLK_a:
                    _a = down;
                    break;
                case SDLK_s:
                    _s = down;
                    break;
                case SDLK_d:
                    _d = down;
                    break;
                case SDLK_LSHIFT:
                case SDLK_RSHIFT:
                    _shift = down;
                    break;
                case SDLK_SPACE:
                    _space = down;
                    break;
                case SDLK_f:
                    _f = down;
                    break;
                case SDLK_q:
                    _q = down;
                    break;
                case SDLK_e:
                    _e = down;
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can repeat a touch as a mouse event under this id; counting it would make a tap
            // look like a held mouse button.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL counts buttons from 1: left is bit 0, middle bit 1 and right bit 2, so right
            // gives 1 << 2 = 4.
            const unsigned bit = 1u << (e.button.button - 1);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            _mouseHeld = down ? (_mouseHeld | bit) : (_mouseHeld & ~bit);
            if (e.button.button == SDL_BUTTON_RIGHT) {
                _rightMouse = down;
                // Cleared on press and release alike, so travel from one drag doesn't leak into
                // the next.
                _lookDrag = Vec2(0);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _mouse = Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // SDL's y grows downward and the drag's upward: 5 pixels up arrive as yrel -5 and add
            // +5.
            if (_rightMouse)
                _lookDrag += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Nothing held across a focus loss stays held: the window will not hear the release.
                int h = 0;
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) SDL_GetWindowSize(w, nullptr, &h);
                // SDL has middle before right, the game's events right before middle, so bits 0, 1
                // and 2 become buttons 0, 2 and 1. The y is flipped by the window height: 100 in a
                // window 720 high becomes 620.
                for (int b = 0; b < 3; ++b)
                    if (_mouseHeld & (1u << b))
                        out.push_back(InputEvent::Mouse(InputEvent::Kind::MouseUp,
                                                        b == 0   ? 0
                                                        : b == 2 ? 1
                                                                 : 2,
                                                        Vec2(_mouse.x, float(h) - _mouse.y)));
                _mouseHeld = 0;
                // Without this, the UpdateFingers call that follows in Poll would put the fingers
                // down again straight after ReleaseAll.
                _w = _a = _s = _d = _shift = _space = _f = _q = _e = _rightMouse = false;
                ReleaseAll(out);
            }
            break;
        default:
            break;
    }
    // Also reached by the events skipped above, since their break leaves just the switch.
    if (_windowHandler) _windowHandler(e);
}

// Works from the difference between the wish and f, so it can run each frame: a finger already
// down at its target adds no event.
void DesktopInput::Steer(int id, Finger& f, bool want, Vec2 press, Vec2 target,
                         std::vector<InputEvent>& out) {
    if (!want) {
        // Lifted where it last was, because press and target may be stale once the control is
        // gone.
        if (f.down) out.push_back(InputEvent::Finger(InputEvent::Kind::FingerUp, id, f.at));
        f.down = false;
        return;
    }
    if (!f.down) {
        // Down on the widget itself, then on to where it is held: a far push of the stick
        // starts on the stick.
        f.down = true;
        f.at = press;
        out.push_back(InputEvent::Finger(InputEvent::Kind::FingerDown, id, press));
    }
    if (target != f.at) {
        f.at = target;
        out.push_back(InputEvent::Finger(InputEvent::Kind::FingerMove, id, target));
    }
}

// Breaks the touches off with FingerCancel, where Steer ends them normally with FingerUp.
void DesktopInput::ReleaseAll(std::vector<InputEvent>& out) {
    struct Slot {
        int id;
        Finger* f;
    } fingers[] = {{STICK_FINGER, &_stick}, {JUMP_FINGER, &_jump},   {INTERACT_FINGER, &_interact},
                   {LEFT_FINGER, &_left},   {RIGHT_FINGER, &_right}, {LOOK_FINGER, &_look}};
    for (Slot& s : fingers)
        if (s.f->down) {
            out.push_back(InputEvent::Finger(InputEvent::Kind::FingerCancel, s.id, s.f->at));
            s.f->down = false;
        }
}

engine::SceneObject* DesktopInput::JumpButton() {
    // The jump button hangs off the panel wiring; look for it again now and then, not every frame.
    if (!_panel && engine::Time::frameCount() - _panelSearchedFrame > 30 && engine::Engine::HasCurrent()) {
        // Noted before the result is known, so a scene without a panel is searched once in 31
        // frames at most. The starting value of -1000 lets the first search through at once.
        _panelSearchedFrame = engine::Time::frameCount();
        _panel = engine::Engine::Current().activeScene().FindComponent<TouchPanelControler>();
    }
    TouchPanelControler* panel = _panel.Get();
    return panel ? ObjectOf(panel->jumpButton) : nullptr;
}

// A shortcut's finger is wanted while its key is held and its control can be touched. The shared
// `at` may hold an older control's centre after a failed test, which does no harm as Steer then
// ignores it.
void DesktopInput::UpdateFingers(std::vector<InputEvent>& out) {
    InputControl* hub = InputControl::instance.Get();
    Vec2 at(0);

    // The stick: held off centre while a direction key is down.
    Vec2 dir(float(_d) - float(_a), float(_w) - float(_s));
    // Opposite keys cancel out, so A with D alone releases the stick. The zero test also keeps
    // normalize from dividing by zero.
    bool stick = hub && dir != Vec2(0) && Centre(ObjectOf(hub->moveJoystick), at);
    // Normalized so that a diagonal pushes as far as a straight line: W and D without Shift move
    // about 42 pixels on each axis, 60 in all.
    Steer(STICK_FINGER, _stick, stick, at,
          stick ? at + glm::normalize(dir) * (_shift ? RUN_PIXELS : WALK_PIXELS) : at, out);

    // Found through the panel and not the hub, so jumping doesn't depend on the hub being there.
    bool jump = _space && Centre(JumpButton(), at);
    Steer(JUMP_FINGER, _jump, jump, at, at, out);
    bool interact = _f && hub && Centre(ObjectOf(hub->interactionButton), at);
    Steer(INTERACT_FINGER, _interact, interact, at, at, out);
    bool left = _q && hub && Centre(ObjectOf(hub->leftHandButton), at);
    Steer(LEFT_FINGER, _left, left, at, at, out);
    bool right = _e && hub && Centre(ObjectOf(hub->rightHandButton), at);
    Steer(RIGHT_FINGER, _right, right, at, at, out);

    // The look area: a finger put down at its centre when the right button goes down, moved by
    // the mouse's travel since.
    bool look = _rightMouse && hub && Centre(ObjectOf(hub->touchField), at);
    // Fixed while the finger is down, so a control that moves during the drag doesn't add to the
    // travel.
    if (look && !_look.down) _lookStart = at;
    Steer(LOOK_FINGER, _look, look, _lookStart, _lookStart + _lookDrag, out);
}

}  // namespace app
