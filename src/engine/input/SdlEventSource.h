#pragma once
// SDL2's event queue as the input system's source. Finger positions arrive as 0..1 of the
// window and become pixels; the mouse events SDL makes up from touches are dropped, so one
// finger never counts as two pointers. SDL's 64-bit finger ids become small ids (the lowest
// free one from 0), as the game's pointer ids are.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputEventSource.h"

union SDL_Event;

namespace engine {

class SdlEventSource final : public InputEventSource {
public:
    void Poll(std::vector<InputEvent>& out) override;
    // One SDL event; public so that tests can feed events without a window.
    void Convert(const SDL_Event& e, std::vector<InputEvent>& out);

    // Every polled event also goes here (the player handles quitting and its window).
    void SetEventHandler(std::function<void(const SDL_Event&)> handler) { _handler = std::move(handler); }
    bool quitRequested() const { return _quit; }
    // The pixel size used when an event names no window.
    void SetScreenSize(int width, int height) {
        _width = width;
        _height = height;
    }
    size_t trackedFingers() const { return _fingers.size(); }

private:
    struct Finger {
        int64_t touchId;
        int64_t sdlId;
        int id;
    };
    struct Scale {
        float pixelW, pixelH;  // the screen in pixels
        float sx, sy;          // window coordinates to pixels
    };
    Scale ScaleFor(uint32_t windowId) const;
    int TrackFinger(int64_t touchId, int64_t sdlId);
    int FindFinger(int64_t touchId, int64_t sdlId) const;
    void ForgetFinger(int id);
    void ReconcileFingers(int64_t touchId, std::vector<InputEvent>& out);

    std::vector<Finger> _fingers;
    std::function<void(const SDL_Event&)> _handler;
    int _width = 1280, _height = 720;
    bool _quit = false;
};

}  // namespace engine
