#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ScreenRect.h"

namespace engine::gui {

class Canvas;

// A GUI object's rectangle inside its parent's. The anchors are fractions of the parent's
// rectangle; when both are equal `size` is the rectangle's size, otherwise it is added to the
// span between them. `position` moves the pivot away from the anchors' reference point.
// Values are canvas units, y up. An object without a Rect fills its parent.
class Rect final : public Component {
public:
    static void Reflect(TypeBuilder<Rect>& t);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    bool clip = false;  // children are drawn and hit only inside this rectangle

    // This rectangle laid out inside a parent rectangle (both in canvas units).
    ScreenRect Place(const ScreenRect& parent) const;

    // Computed from the current values up to the canvas.
    ScreenRect canvasRect() const;
    ScreenRect screenRect() const;  // pixels
    Vec2 screenPosition() const;    // the pivot, in pixels
    float scaleFactor() const;      // pixels per canvas unit
    float width() const { return canvasRect().size().x; }
    float height() const { return canvasRect().size().y; }

    // The canvas-space rectangle of any GUI object (the canvas object: the whole screen).
    static ScreenRect CanvasRectOf(const SceneObject& object, float& scale);
};

}  // namespace engine::gui
