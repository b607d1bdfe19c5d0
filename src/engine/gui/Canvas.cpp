/*
 * Keeps a process-wide list of enabled canvases and converts the screen's pixel size into canvas
 * units. canvasRect divides the screen size by scaleFactor, which falls back to 1 and so never
 * returns zero.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>

#include "engine/input/Screen.h"

namespace engine::gui {
namespace {
std::vector<Canvas*>& List() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution).Min(1).Unit("px");
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float sx = static_cast<float>(Screen::width()) / referenceResolution.x;
    float sy = static_cast<float>(Screen::height()) / referenceResolution.y;
    // A 1920 by 720 screen with the default reference gives 1.5 and 1; taking 1 keeps the whole
    // reference visible.
    float s = std::min(sx, sy);
    return s > 0 ? s : 1.0f;
}

ScreenRect Canvas::canvasRect() const {
    float s = scaleFactor();
    return ScreenRect{Vec2(0),
                      Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / s};
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return List();
}

void Canvas::OnEnable() {
    List().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(List(), this);
}

ZV_COMPONENT(Canvas, Component)

}  // namespace engine::gui
