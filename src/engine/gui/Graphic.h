#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/ScreenRect.h"

namespace engine::gui {

// Something the GUI draws in its object's rectangle: an image or a text. Graphics are what
// pointers hit; `raycastTarget` false lets pointers through to what lies below.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& t);

    Color color;
    bool raycastTarget = true;

    // A multiplier that widgets set for feedback (a pressed or disabled button).
    void SetTint(Color tint) { _tint = tint; }
    Color drawColor() const {
        return Color{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }

    // Appends this graphic's quads for `rect` (screen pixels, y up), cut to `clip`.
    virtual void Emit(GuiDrawList& out, const ScreenRect& rect, const ScreenRect& clip, float scale) = 0;

protected:
    // One textured quad; uv (0,0) is the picture's top-left corner.
    static void AddQuad(GuiDrawList& out, const ScreenRect& rect, Vec2 uvMin, Vec2 uvMax, Color c,
                        const engine::Image* texture, const ScreenRect& clip);

private:
    Color _tint;
};

}  // namespace engine::gui
