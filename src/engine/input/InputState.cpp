/*
 * Folds a frame's events into the touches, mouse, keys and screen size that the game polls, and
 * into an ordered list of pointer actions. BeginFrame has to run before the frame's Apply calls:
 * it drops what lasts a single frame and keeps what is held. Buttons and keys have a held record
 * plus one-frame records of going down and up, which Apply updates together.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

InputState::InputState() {
    _touches.reserve(16);
    _pointer.reserve(64);
    _keysHeld.reserve(16);
    _keysDown.reserve(16);
    _keysUp.reserve(16);
}

bool InputState::Contains(const std::vector<KeyCode>& list, KeyCode k) {
    return std::find(list.begin(), list.end(), k) != list.end();
}

void InputState::Remove(std::vector<KeyCode>& list, KeyCode k) {
    list.erase(std::remove(list.begin(), list.end(), k), list.end());
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* InputState::FindTouchMutable(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputState::BeginFrame() {
    // A touch that ended stays in the list for the rest of that frame, so the game can see its
    // last phase, and is dropped only here.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    _pointer.clear();
    _keysDown.clear();
    _keysUp.clear();
    _mouseDown = _mouseUp = 0;
    _mouseDelta = Vec2(0);
}

void InputState::SetScreenSize(int width, int height) {
    // A refused size leaves the previous one in place, so width and height stay positive from
    // their defaults on.
    if (width <= 0 || height <= 0) {
        Log::Warn("input: ignored a screen size of {}x{}", width, height);
        return;
    }
    _width = width;
    _height = height;
}

ScreenOrientation InputState::orientation() const {
    if (_orientationSet) return _orientation;
    // A square screen counts as landscape.
    return _height > _width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void InputState::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FingerDown: {
            Touch* t = FindTouchMutable(e.id);
            if (!t) {
                _touches.push_back(Touch{e.id, e.position, Vec2(0), TouchPhase::Began});
            } else {
                // The platform reused an id whose release we never saw: it is a new touch.
                t->position = e.position;
                t->deltaPosition = Vec2(0);
                t->phase = TouchPhase::Began;
            }
            _pointer.push_back({PointerAction::Kind::Press, e.id, e.position});
            break;
        }
        case K::FingerMove: {
            Touch* t = FindTouchMutable(e.id);
            // A finger that ended earlier in this frame is still listed, and a late move must not
            // bring it back to life.
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
            // Summed, because several moves can arrive in one frame: from x 10 to 14 and then to
            // 19 gives 4 + 5 = 9.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A finger that lands and moves within one frame stays Began; otherwise the game would
            // miss its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            _pointer.push_back({PointerAction::Kind::Move, e.id, e.position});
            break;
        }
        case K::FingerUp:
        // Both reach the pointer stream as a Release; only the touch's phase tells them apart.
        case K::FingerCancel: {
            Touch* t = FindTouchMutable(e.id);
            if (!t) {
                Log::Debug("input: release of unknown finger {} ignored", e.id);
                return;
            }
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            _pointer.push_back({PointerAction::Kind::Release, e.id, e.position});
            break;
        }
        case K::FingerLost: {
            // Removed at once, with no Ended or Canceled phase for the game to see. The action
            // below is sent even if no touch had this id.
            std::erase_if(_touches, [&](const Touch& t) { return t.fingerId == e.id; });
            _pointer.push_back({PointerAction::Kind::Lost, e.id, e.position});
            break;
        }
        case K::MouseMove:
            _mouseDelta += e.position - _mouse;
            _mouse = e.position;
            // The mouse acts as a pointer only while the left button is held, so hovering adds
            // nothing to the stream.
            if (mouseButton(0)) _pointer.push_back({PointerAction::Kind::Move, MOUSE_POINTER_ID, e.position});
            break;
        case K::MouseDown:
            // The masks have 32 bits, and a shift outside 0..31 would be undefined.
            if (e.id < 0 || e.id >= 32) return;
            _mouseDelta += e.position - _mouse;
            _mouse = e.position;
            _mouseHeld |= 1u << e.id;
            _mouseDown |= 1u << e.id;
            if (e.id == 0) _pointer.push_back({PointerAction::Kind::Press, MOUSE_POINTER_ID, e.position});
            break;
        case K::MouseUp:
            // A release whose press was never seen is dropped, so a button reported up was held
            // before.
            if (e.id < 0 || e.id >= 32 || !mouseButton(e.id)) return;
            _mouseDelta += e.position - _mouse;
            _mouse = e.position;
            _mouseHeld &= ~(1u << e.id);
            // _mouseDown is left alone, so a click within one frame reports both down and up
            // although the button is no longer held.
            _mouseUp |= 1u << e.id;
            if (e.id == 0) _pointer.push_back({PointerAction::Kind::Release, MOUSE_POINTER_ID, e.position});
            break;
        case K::KeyDown:
            if (key(e.key)) return;  // auto-repeat
            _keysHeld.push_back(e.key);
            _keysDown.push_back(e.key);
            break;
        case K::KeyUp:
            if (!key(e.key)) return;
            // Leaves _keysDown as it is: a key tapped within one frame is found by both keyDown
            // and keyUp.
            Remove(_keysHeld, e.key);
            _keysUp.push_back(e.key);
            break;
        case K::Resize:
            SetScreenSize(static_cast<int>(e.size.x), static_cast<int>(e.size.y));
            break;
    }
}

}  // namespace engine
