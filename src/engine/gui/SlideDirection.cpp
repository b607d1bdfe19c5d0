/*
 * Converts between pointer positions, fractions and anchors along one axis, with reversed
 * directions mirrored here so that callers need not care.
 */
#include "engine/gui/SlideDirection.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/Rect.h"

namespace engine::gui::slide {

float Fraction(const ScreenRect& track, Vec2 p, SlideDirection d, float handleLength) {
    int a = Axis(d);
    // The handle's centre can travel only the track less one handle length: on a 200 pixel track
    // with a 40 pixel handle, a pointer at 100 gives (100 - 20) / 160 = 0.5.
    float length = track.size()[a] - handleLength;
    if (length <= 0) return 0.0f;
    float t = math::Clamp01((p[a] - track.min[a] - handleLength * 0.5f) / length);
    return Reversed(d) ? 1.0f - t : t;
}

const Rect* Track(const Rect* handle, const Component& widget) {
    if (handle)
        if (Transform* parent = handle->transform().parent())
            if (const Rect* r = parent->gameObject().GetComponent<Rect>()) return r;
    return widget.GetComponent<Rect>();
}

void SetSpan(Rect& r, SlideDirection d, float from, float to) {
    int a = Axis(d);
    // Mirrors the span and swaps its ends to keep from <= to: 0..0.3 becomes 0.7..1.
    if (Reversed(d)) {
        float f = 1.0f - to;
        to = 1.0f - from;
        from = f;
    }
    r.anchorMin[a] = from;
    r.anchorMax[a] = to;
    r.anchorMin[1 - a] = 0.0f;
    r.anchorMax[1 - a] = 1.0f;
}

}  // namespace engine::gui::slide
