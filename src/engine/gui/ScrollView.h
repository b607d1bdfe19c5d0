#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/PointerReceiver.h"
#include "engine/gui/Rect.h"
#include "engine/gui/Scrollbar.h"

namespace engine::gui {

// Moves `content` inside `viewport` (its own rectangle when unset) by dragging, never past
// the content's edges; the viewport clips what it shows. Linked scroll bars follow the
// content, and moving a bar moves the content. Normalized positions: x 0 left, y 1 top.
class ScrollView : public Component, public PointerReceiver {
public:
    static void Reflect(TypeBuilder<ScrollView>& t);

    Ref<Rect> content;
    Ref<Rect> viewport;
    bool horizontal = false;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition(Vec2(normalizedPosition().x, y)); }

    uint32_t pointerEvents() const override { return DRAG; }
    void OnCreate() override;
    void OnEnable() override { Sync(); }
    void Update() override { Sync(); }
    void OnPointerDrag(const PointerEvent& e) override;

private:
    const Rect* View() const;
    void Clamp();
    void Sync();
    Vec2 _barValues{0, 0};  // what the bars were last set to
    bool _synced = false;   // until the first sync the content leads
};

}  // namespace engine::gui
