#pragma once
// Routes pointers to GUI objects. At a press the topmost hit-testable graphic under the pointer
// is found; from it upwards, the nearest object with a receiver for presses becomes the
// pointer's target for down, up and click, and the nearest with a receiver for drags its drag
// target. The pointer keeps both until it is released, wherever it moves. A click is a release
// over the pressed target. A press of a pointer that is still down (its release was lost)
// first releases it; a pointer the platform lost is released at the next press of any
// pointer, so nothing stays held by a finger that is gone. A press no GUI object takes, or one on
// a receiver that passes presses to the world, also goes to the thing under it in the 3D view
// (WorldPointer), which gets its down and up.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/input/PointerAction.h"

namespace engine::gui {

class GuiSystem;

class EventSystem {
public:
    EventSystem() { _pointers.reserve(16); }

    void Process(const std::vector<PointerAction>& actions, GuiSystem& gui);
    void Clear() { _pointers.clear(); }

    bool IsPressed(int pointerId) const { return Find(pointerId) != nullptr; }
    SceneObject* PressTarget(int pointerId) const;
    SceneObject* WorldTarget(int pointerId) const;
    size_t pressedCount() const { return _pointers.size(); }

    // The nearest object from `hit` upwards with an enabled receiver wanting any of `mask`.
    static SceneObject* FindReceiver(SceneObject* hit, uint32_t mask);

private:
    struct Pointer {
        int id = 0;
        Ref<SceneObject> press, drag, world;
        Vec2 pressPosition{0}, last{0};
        bool lost = false;
    };
    const Pointer* Find(int id) const;
    Pointer* Find(int id);
    void Press(const PointerAction& a, GuiSystem& gui);
    void Release(size_t index, Vec2 position, bool mayClick, GuiSystem& gui);
    void ReleaseLost(GuiSystem& gui);
    static bool PassesToWorld(SceneObject* press);

    std::vector<Pointer> _pointers;
};

}  // namespace engine::gui
