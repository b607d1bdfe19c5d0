/*
 * Finds where an object lies by climbing to the nearest canvas, then placing each Rect inside its
 * parent's rectangle on the way back. Nothing is cached, so each query walks the chain again and
 * sees the current fields. Results are in canvas units until screenRect multiplies them by the
 * scale found at the top.
 */
#include "engine/gui/Rect.h"

#include "engine/core/SceneObject.h"
#include "engine/gui/Canvas.h"
#include "engine/input/Screen.h"

namespace engine::gui {

void Rect::Reflect(TypeBuilder<Rect>& t) {
    t.Field("anchorMin", &Rect::anchorMin);
    t.Field("anchorMax", &Rect::anchorMax);
    t.Field("pivot", &Rect::pivot);
    t.Field("position", &Rect::position);
    t.Field("size", &Rect::size);
    t.Field("clip", &Rect::clip);
}

// `size` is added to the span between the anchors. In a parent 0 to 100 wide with pivot 0.5 and
// position 0, anchors 0 and 1 with size -20 give 10 to 90; both anchors at 0.5 with size 20 give
// 40 to 60.
ScreenRect Rect::Place(const ScreenRect& parent) const {
    Vec2 psize = parent.size();
    Vec2 aMin = parent.min + anchorMin * psize;
    Vec2 aMax = parent.min + anchorMax * psize;
    Vec2 s = (aMax - aMin) + size;
    Vec2 pivotPoint = aMin + (aMax - aMin) * pivot + position;
    Vec2 min = pivotPoint - pivot * s;
    return ScreenRect{min, min + s};
}

ScreenRect Rect::CanvasRectOf(const SceneObject& object, float& scale) {
    // Tested before the object's own Rect, which is therefore ignored on a canvas, as in
    // GuiSystem::Visit.
    if (const Canvas* c = object.GetComponent<Canvas>()) {
        scale = c->scaleFactor();
        return c->canvasRect();
    }
    ScreenRect parent;
    if (Transform* p = object.transform().parent()) {
        parent = CanvasRectOf(p->gameObject(), scale);
    } else {
        // Not under a canvas: the screen, one unit a pixel.
        scale = 1.0f;
        parent = ScreenRect{Vec2(0),
                            Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    }
    const Rect* r = object.GetComponent<Rect>();
    return r ? r->Place(parent) : parent;
}

ScreenRect Rect::canvasRect() const {
    float scale = 1.0f;
    return CanvasRectOf(gameObject(), scale);
}

float Rect::scaleFactor() const {
    float scale = 1.0f;
    CanvasRectOf(gameObject(), scale);
    return scale;
}

ScreenRect Rect::screenRect() const {
    float scale = 1.0f;
    ScreenRect r = CanvasRectOf(gameObject(), scale);
    return ScreenRect{r.min * scale, r.max * scale};
}

Vec2 Rect::screenPosition() const {
    ScreenRect r = screenRect();
    return r.min + pivot * r.size();
}

ZV_COMPONENT(Rect, Component)

}  // namespace engine::gui
