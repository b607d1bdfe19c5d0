/*
 * Drains SDL's event queue and turns the window, touch, mouse and key events it handles into
 * InputEvents, with positions in pixels and y up. Fingers get small ids from a list that lives on
 * between polls: a press enters them, and a release, a loss or the window losing focus takes them
 * out. Each raw event also goes to the handler, if one is set, after its conversion.
 */
#include "engine/input/SdlEventSource.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

// Gives the window's drawable size and the pixels per window coordinate. With no such window it
// falls back to the last size noted, at a scale of 1. A window 800 wide with 1600 drawable pixels
// has sx = 2, so a mouse x of 100 becomes 200.
SdlEventSource::Scale SdlEventSource::ScaleFor(uint32_t windowId) const {
    Scale s{static_cast<float>(_width), static_cast<float>(_height), 1.0f, 1.0f};
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) return s;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    if (ww <= 0 || wh <= 0) return s;
    // High-DPI windows have more pixels than window coordinates.
    return Scale{static_cast<float>(pw), static_cast<float>(ph), float(pw) / float(ww),
                 float(ph) / float(wh)};
}

int SdlEventSource::FindFinger(int64_t touchId, int64_t sdlId) const {
    for (const Finger& f : _fingers)
        if (f.touchId == touchId && f.sdlId == sdlId) return f.id;
    return -1;
}

int SdlEventSource::TrackFinger(int64_t touchId, int64_t sdlId) {
    // Takes the lowest id not in use: with 0 and 2 tracked, the next finger gets 1.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    _fingers.push_back(Finger{touchId, sdlId, id});
    return id;
}

void SdlEventSource::ForgetFinger(int id) {
    std::erase_if(_fingers, [&](const Finger& f) { return f.id == id; });
}

void SdlEventSource::ReconcileFingers(int64_t touchId, std::vector<InputEvent>& out) {
    // A finger SDL no longer knows went away without a release; say so, so its id is free again.
    // Only devices SDL itself tracks can be asked (events pushed by tests come from none).
    bool tracked = false;
    for (int d = 0; d < SDL_GetNumTouchDevices() && !tracked; ++d) tracked = SDL_GetTouchDevice(d) == touchId;
    if (!tracked) return;
    int n = SDL_GetNumTouchFingers(static_cast<SDL_TouchID>(touchId));
    // SDL also returns 0 on an error, so an empty answer drops nobody.
    if (n <= 0) return;
    for (size_t i = 0; i < _fingers.size();) {
        const Finger f = _fingers[i];
        // Fingers of other devices count as known from the start, so only this device's can be
        // dropped.
        bool known = f.touchId != touchId;
        for (int k = 0; k < n && !known; ++k) {
            SDL_Finger* sf = SDL_GetTouchFinger(static_cast<SDL_TouchID>(touchId), k);
            known = sf && sf->id == f.sdlId;
        }
        if (!known) {
            out.push_back(InputEvent::Finger(InputEvent::Kind::FingerLost, f.id, Vec2(0)));
            // Erasing moves the next finger into slot i, so i advances only past those that are
            // kept.
            _fingers.erase(_fingers.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

void SdlEventSource::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Convert(e, out);
        if (_handler) _handler(e);
    }
}

void SdlEventSource::Convert(const SDL_Event& e, std::vector<InputEvent>& out) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Scale s = ScaleFor(e.window.windowID);
                // Kept as the fallback ScaleFor uses for events that name no window.
                _width = static_cast<int>(s.pixelW);
                _height = static_cast<int>(s.pixelH);
                out.push_back(InputEvent::Resize(_width, _height));
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Fingers on a window that lost focus will not report their release.
                for (const Finger& f : _fingers)
                    out.push_back(InputEvent::Finger(K::FingerCancel, f.id, Vec2(0)));
                // A later motion or release of these fingers finds no id and is ignored.
                _fingers.clear();
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            Scale s = ScaleFor(f.windowID);
            // SDL gives finger positions as fractions of the window, from the top: y 0.25 on 720
            // pixels becomes (1 - 0.25) * 720 = 540.
            Vec2 p(f.x * s.pixelW, (1.0f - f.y) * s.pixelH);
            int id = FindFinger(f.touchId, f.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A finger still tracked keeps its id and simply presses again. For a new one,
                // reconciling comes first: it frees stale ids for reuse, and their FingerLost goes
                // out before the FingerDown that may carry the same id. The other way round, the
                // loss would remove the new touch.
                if (id < 0) {
                    ReconcileFingers(f.touchId, out);
                    id = TrackFinger(f.touchId, f.fingerId);
                }
                out.push_back(InputEvent::Finger(K::FingerDown, id, p));
            } else if (id >= 0) {
                out.push_back(
                    InputEvent::Finger(e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove, id, p));
                if (e.type == SDL_FINGERUP) ForgetFinger(id);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL can make mouse events out of touches and marks them with this id. The finger
            // events already cover them, so taking both would count a touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Scale s = ScaleFor(e.motion.windowID);
            // SDL's mouse y runs down from the top in window coordinates: at a scale of 2 and 1200
            // pixels high, y 100 becomes 1200 - 200 = 1000.
            out.push_back(
                InputEvent::Mouse(K::MouseMove, 0, Vec2(e.motion.x * s.sx, s.pixelH - e.motion.y * s.sy)));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers left, middle and right 1, 2 and 3, so the last two change places here.
            // Further buttons move down by one: 4 becomes 3.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : e.button.button - 1;
            Scale s = ScaleFor(e.button.windowID);
            Vec2 p(e.button.x * s.sx, s.pixelH - e.button.y * s.sy);
            out.push_back(
                InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, button, p));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            // The key symbol is cast with no table between, so a KeyCode matches a key only if its
            // value equals SDL's keycode.
            out.push_back(InputEvent::Key(e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp,
                                          static_cast<KeyCode>(e.key.keysym.sym)));
            break;
        default:
            break;
    }
}

}  // namespace engine
