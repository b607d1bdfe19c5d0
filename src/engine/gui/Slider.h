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

// A value between minValue and maxValue, set by pressing or dragging along the slider (the
// handle's parent rectangle, or the slider's own). `onValueChanged` runs whenever the value
// changes through the pointer or SetValue; the scene's initial value does not run it.
class Slider : public Component, public PointerReceiver {
public:
    static void Reflect(TypeBuilder<Slider>& t);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SlideDirection direction = SlideDirection::LeftToRight;
    Ref<Rect> fillRect;
    Ref<Rect> handleRect;
    ActionList onValueChanged;
    bool interactable = true;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    uint32_t pointerEvents() const override { return DOWN | DRAG | UP; }
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnPointerDrag(const PointerEvent& e) override { FollowPointer(e.position); }

private:
    float Clamped(float v) const;
    void FollowPointer(Vec2 p);
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace engine::gui
