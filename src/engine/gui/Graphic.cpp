#include "engine/gui/Graphic.h"

namespace engine::gui {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    // Scenes start some pictures hidden (an empty hand's button).
    t.Property("enabled", &Component::enabled, &Component::SetEnabled);
}

void Graphic::AddQuad(GuiDrawList& out, const ScreenRect& rect, Vec2 uvMin, Vec2 uvMax, Color c,
                      const engine::Image* texture, const ScreenRect& clip) {
    ScreenRect r = rect.Intersect(clip);
    if (r.empty() || c.a <= 0.0f) return;
    Vec2 size = rect.size();
    Vec2 duv = uvMax - uvMin;
    // Cut the picture as much as the rectangle was cut. Screen y is up; picture rows go down.
    Vec2 uv0(uvMin.x + (r.min.x - rect.min.x) / size.x * duv.x,
             uvMin.y + (rect.max.y - r.max.y) / size.y * duv.y);
    Vec2 uv1(uvMax.x - (rect.max.x - r.max.x) / size.x * duv.x,
             uvMax.y - (r.min.y - rect.min.y) / size.y * duv.y);
    const float h = static_cast<float>(out.screenHeight);
    GuiQuad q;
    q.min = Vec2(r.min.x, h - r.max.y);
    q.max = Vec2(r.max.x, h - r.min.y);
    q.uvMin = uv0;
    q.uvMax = uv1;
    q.color = c;
    q.texture = texture;
    out.quads.push_back(q);
}

ZV_COMPONENT(Graphic, Component)

}  // namespace engine::gui
