/*
 * Keeps a content rectangle placed inside a viewport and in step with up to two scroll bars.
 * Dragging shifts the content, clamps it and then calls Sync, which also runs on enable and on
 * every update. Sync compares each bar with the value it last gave it to tell whether the bar or
 * the content moved, so the bars need no callback.
 */
#include "engine/gui/ScrollView.h"

#include "engine/core/SceneObject.h"
#include "engine/gui/PointerEvent.h"

namespace engine::gui {

void ScrollView::Reflect(TypeBuilder<ScrollView>& t) {
    t.Field("content", &ScrollView::content);
    t.Field("viewport", &ScrollView::viewport);
    t.Field("horizontal", &ScrollView::horizontal);
    t.Field("vertical", &ScrollView::vertical);
    t.Field("horizontalScrollbar", &ScrollView::horizontalScrollbar);
    t.Field("verticalScrollbar", &ScrollView::verticalScrollbar);
    t.Property("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
               &ScrollView::SetVerticalNormalizedPosition);
}

const Rect* ScrollView::View() const {
    if (const Rect* v = viewport.Get()) return v;
    return GetComponent<Rect>();
}

void ScrollView::OnCreate() {
    // What scrolls out of the viewport must not show nor take pointers.
    if (Rect* v = viewport.Get())
        v->clip = true;
    else if (Rect* own = GetComponent<Rect>())
        own->clip = true;
}

// Measures how far the viewport's lower left corner lies into the content's spare room. With a
// viewport 100 wide and content 300 wide that starts 50 to its left, x is 50 / 200 = 0.25. The
// result is not clamped, and an axis without room reports left or top.
Vec2 ScrollView::normalizedPosition() const {
    const Rect* view = View();
    const Rect* c = content.Get();
    if (!view || !c) return Vec2(0, 1);
    ScreenRect v = view->canvasRect(), r = c->canvasRect();
    Vec2 room = r.size() - v.size();
    Vec2 n(0, 1);
    if (room.x > 0) n.x = (v.min.x - r.min.x) / room.x;
    if (room.y > 0) n.y = (v.min.y - r.min.y) / room.y;
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    const Rect* view = View();
    Rect* c = content.Get();
    if (!view || !c) return;
    ScreenRect v = view->canvasRect(), r = c->canvasRect();
    Vec2 room = glm::max(r.size() - v.size(), Vec2(0));
    n = glm::clamp(n, Vec2(0), Vec2(1));
    // With nothing to scroll the content sits at the top left.
    if (room.x <= 0) n.x = 0;
    if (room.y <= 0) n.y = 1;
    Vec2 targetMin(v.min.x - n.x * room.x, v.min.y - n.y * room.y);
    // With no room the line above would rest the content on the viewport's bottom edge; this hangs
    // it from the top.
    if (room.y <= 0) targetMin.y = v.max.y - r.size().y;
    c->position += targetMin - r.min;
}

// The getter can return values outside 0..1 and the setter clamps them, so the round trip pulls
// overshot content back to its edge.
void ScrollView::Clamp() {
    SetNormalizedPosition(normalizedPosition());
}

void ScrollView::OnPointerDrag(const PointerEvent& e) {
    Rect* c = content.Get();
    if (!c) return;
    // The delta is in pixels while `position` is in canvas units.
    Vec2 d = e.delta / c->scaleFactor();
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->position += d;
    Clamp();
    Sync();
}

void ScrollView::Sync() {
    const Rect* view = View();
    const Rect* c = content.Get();
    if (!view || !c) return;
    // A bar moved since we last set it leads; otherwise the bars follow the content.
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    Vec2 n = normalizedPosition();
    bool moved = false;
    for (int a = 0; a < 2; ++a)
        if (_synced && bars[a] && bars[a]->value() != _barValues[a]) {
            n[a] = bars[a]->value();
            moved = true;
        }
    if (moved) SetNormalizedPosition(n);
    // The lower bound keeps empty content from dividing by zero. Content smaller than the viewport
    // gives a ratio above 1, clamped below to a full-length handle.
    Vec2 ratio = view->canvasRect().size() / glm::max(c->canvasRect().size(), Vec2(1e-3f));
    // Read again, since a bar may just have moved the content.
    n = normalizedPosition();
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        bars[a]->SetSize(math::Clamp01(ratio[a]));
        bars[a]->SetValueWithoutNotify(n[a]);
        // Read back rather than copied from n: the bar clamps what it is given, and a difference
        // here would look like a user's move at the next sync.
        _barValues[a] = bars[a]->value();
    }
    _synced = true;
}

ZV_COMPONENT(ScrollView, Component)

}  // namespace engine::gui
