#pragma once
// The direction in which a slider or scroll bar grows, and the track maths both use.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ScreenRect.h"

namespace engine::gui {

class Rect;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

namespace slide {
inline int Axis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
inline bool Reversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}
// Where `p` lies along `track` as 0..1, for a handle `handleLength` pixels long centred on it.
float Fraction(const ScreenRect& track, Vec2 p, SlideDirection d, float handleLength = 0);
// The rectangle a handle slides in: the handle's parent's, or the widget's own.
const Rect* Track(const Rect* handle, const Component& widget);
// Stretches `r` across its parent from `from` to `to` (fractions along the direction).
void SetSpan(Rect& r, SlideDirection d, float from, float to);
}  // namespace slide

}  // namespace engine::gui

template <>
struct engine::EnumNames<engine::gui::SlideDirection> {
    using D = gui::SlideDirection;
    static constexpr std::pair<const char*, D> values[] = {{"LeftToRight", D::LeftToRight},
                                                           {"RightToLeft", D::RightToLeft},
                                                           {"BottomToTop", D::BottomToTop},
                                                           {"TopToBottom", D::TopToBottom}};
};
