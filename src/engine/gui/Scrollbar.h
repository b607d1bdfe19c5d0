#pragma once
#include "engine/core/ActionList.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerEvent.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/gui/Rect.h"
#include "engine/gui/SlideDirection.h"

namespace engine::gui {

// A handle of `size` (a fraction of the track) at `value` (0..1) along its track; pressing or
// dragging moves the handle's centre to the pointer.
class Scrollbar : public Component, public PointerReceiver {
public:
    static void Reflect(TypeBuilder<Scrollbar>& t);

    Ref<Rect> handleRect;
    SlideDirection direction = SlideDirection::BottomToTop;
    ActionList onValueChanged;
    bool interactable = true;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return _size; }
    void SetSize(float s);

    uint32_t pointerEvents() const override { return DOWN | DRAG | UP; }
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnPointerDrag(const PointerEvent& e) override { FollowPointer(e.position); }

private:
    void FollowPointer(Vec2 p);
    void UpdateVisuals();
    float _value = 0;
    float _size = 0.2f;
};

}  // namespace engine::gui
