/*
 * Reads which pointer a step means and where, turns that place into screen pixels, and injects
 * matching events into the current input service. The pointer id picks the device: the mouse id
 * gives mouse events on button 0, other ids give finger events. Nothing is remembered here between
 * calls, so whether a pointer is down is read back from the input state. Injecting runs no frame;
 * the calling step does that afterwards.
 */
#include "app/playtest/steps/PointerInjection.h"

#include "engine/gui/Rect.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace playtest {
namespace {

engine::InputSystem& Input(StepContext& ctx) {
    engine::InputSystem* in = engine::InputSystem::Current();
    if (!in) throw engine::DataError(ctx.arg, "no input service is running");
    return *in;
}

}  // namespace

// A step without `pointer` means finger 0. The argument must be a map even so.
int PointerIdOf(StepContext& ctx) {
    if (!ctx.arg.isMap())
        throw engine::DataError(ctx.arg, "expected {pointer: ID, object: PATH} or {pointer: ID, at: [x, y]}");
    const engine::Value* p = ctx.arg.Get("pointer");
    if (!p) return 0;
    if (!p->isInt() || p->asInt() < engine::MOUSE_POINTER_ID)
        throw engine::DataError(*p, "pointer is a finger id (0 and up) or -1 for the mouse");
    return static_cast<int>(p->asInt());
}

engine::Vec2 VectorOf(const engine::Value& v, const char* key) {
    std::string err = engine::detail::CheckNumbers<2>(v);
    if (!err.empty()) throw engine::DataError(v, std::string(key) + ": " + err);
    return engine::Vec2(v[0].asNumber(), v[1].asNumber());
}

engine::Vec2 PlaceOfObject(StepContext& ctx, const engine::Value& path) {
    engine::SceneObject& o = ctx.ObjectAt(path);
    // Having a Rect is what marks an object as GUI; without one it is placed through the camera.
    if (!o.GetComponent<engine::gui::Rect>()) {
        // A thing in the 3D view: where the drawing camera shows its centre.
        engine::Camera* camera = engine::Camera::current();
        if (!camera) throw engine::DataError(path, o.path() + " is not on a canvas and no camera draws");
        const engine::Vec2 size(static_cast<float>(engine::Screen::width()),
                                static_cast<float>(engine::Screen::height()));
        const engine::Vec3 s = camera->WorldToScreenPoint(o.transform().position(), size);
        // Depth is tested as well as x and y, since a point behind the camera can still project
        // inside the screen. The edges count as in view: on a 1280 wide screen x = 1280 passes and
        // 1280.5 throws.
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y)
            throw engine::DataError(path, o.path() + " is not in view");
        return engine::Vec2(s.x, s.y);
    }
    // CanvasRectOf fills in the scale that takes its rectangle to pixels. A rectangle from (100,
    // 50) to (300, 150) at scale 2 has its centre at (200, 100), which becomes (400, 200).
    float scale = 1.0f;
    const engine::gui::ScreenRect r = engine::gui::Rect::CanvasRectOf(o, scale);
    return r.center() * scale;
}

// `object` wins when both keys are given. On false `out` is left as it was, so a caller's own
// default survives.
bool PlaceOf(StepContext& ctx, const engine::Value& map, engine::Vec2& out) {
    if (const engine::Value* path = map.Get("object")) {
        out = PlaceOfObject(ctx, *path);
        return true;
    }
    if (const engine::Value* at = map.Get("at")) {
        out = VectorOf(*at, "at");
        return true;
    }
    return false;
}

// For the mouse `out` is filled even when the button is up, while for a finger that isn't down it
// stays untouched. The release step ignores the result and relies on this.
bool CurrentPlace(int pointer, engine::Vec2& out) {
    engine::InputSystem* in = engine::InputSystem::Current();
    if (!in) return false;
    if (pointer == engine::MOUSE_POINTER_ID) {
        out = in->state().mousePosition();
        return in->state().mouseButton(0);
    }
    const engine::Touch* t = in->state().FindTouch(pointer);
    if (!t) return false;
    out = t->position;
    return true;
}

bool IsDown(int pointer) {
    engine::Vec2 ignored;
    return CurrentPlace(pointer, ignored);
}

// The mouse is moved to the place first, so it is already there when the button goes down. A
// finger needs one event, as it has no position before it touches.
void InjectPress(StepContext& ctx, int pointer, engine::Vec2 p) {
    using K = engine::InputEvent::Kind;
    if (pointer == engine::MOUSE_POINTER_ID) {
        Input(ctx).Inject(engine::InputEvent::Mouse(K::MouseMove, 0, p));
        Input(ctx).Inject(engine::InputEvent::Mouse(K::MouseDown, 0, p));
    } else {
        Input(ctx).Inject(engine::InputEvent::Finger(K::FingerDown, pointer, p));
    }
}

void InjectMove(StepContext& ctx, int pointer, engine::Vec2 p) {
    using K = engine::InputEvent::Kind;
    if (pointer == engine::MOUSE_POINTER_ID)
        Input(ctx).Inject(engine::InputEvent::Mouse(K::MouseMove, 0, p));
    else
        Input(ctx).Inject(engine::InputEvent::Finger(K::FingerMove, pointer, p));
}

void InjectRelease(StepContext& ctx, int pointer, engine::Vec2 p) {
    using K = engine::InputEvent::Kind;
    if (pointer == engine::MOUSE_POINTER_ID) {
        Input(ctx).Inject(engine::InputEvent::Mouse(K::MouseMove, 0, p));
        Input(ctx).Inject(engine::InputEvent::Mouse(K::MouseUp, 0, p));
    } else {
        Input(ctx).Inject(engine::InputEvent::Finger(K::FingerUp, pointer, p));
    }
}

// Sends one edge only, so the caller must send the matching key up, with a frame run in between
// for the press to be seen.
void InjectKey(StepContext& ctx, engine::KeyCode key, bool down) {
    using K = engine::InputEvent::Kind;
    Input(ctx).Inject(engine::InputEvent::Key(down ? K::KeyDown : K::KeyUp, key));
}

std::string Describe(int pointer, engine::Vec2 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "pointer %d at (%.1f, %.1f)", pointer, p.x, p.y);
    return buf;
}

}  // namespace playtest
