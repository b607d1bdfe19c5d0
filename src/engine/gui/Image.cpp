/*
 * Turns an image's settings into at most one quad: Emit fits the rectangle to the sprite's aspect
 * if asked, then trims it for a filled image, and AddQuad cuts the rest to the clip. Fitting comes
 * first so that the fill is a share of the visible picture. Rectangle and uv are trimmed by the
 * same share, which reveals the picture without stretching it.
 */
#include "engine/gui/Image.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine::gui {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount).Range(0, 1);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Op("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    // NaN would poison every later comparison: treat it as empty.
    _fillAmount = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

void Image::Emit(GuiDrawList& out, const ScreenRect& rectIn, const ScreenRect& clip, float) {
    ScreenRect rect = rectIn;
    const engine::Image* tex = sprite.image.get();
    if (preserveAspect && tex && tex->width > 0 && tex->height > 0) {
        Vec2 s = rect.size();
        float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
        // A square sprite in a 200 x 100 rectangle: 2 > 1, so height limits it to 100 x 100,
        // centred.
        Vec2 fit = s.x / s.y > aspect ? Vec2(s.y * aspect, s.y) : Vec2(s.x, s.x / aspect);
        Vec2 c = rect.center();
        rect = ScreenRect{c - fit * 0.5f, c + fit * 0.5f};
    }
    Vec2 uvMin(0, 0), uvMax(1, 1);
    if (type == ImageType::Filled) {
        if (_fillAmount <= 0.0f) return;
        Vec2 s = rect.size();
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                rect.max.x = rect.min.x + s.x * _fillAmount;
                uvMax.x = _fillAmount;
            } else {
                rect.min.x = rect.max.x - s.x * _fillAmount;
                uvMin.x = 1.0f - _fillAmount;
            }
        } else if (fillOrigin == 0) {
            rect.max.y = rect.min.y + s.y * _fillAmount;  // the bottom part: the picture's last rows
            // At 0.25 the lowest quarter of the rectangle shows v 0.75 to 1, since v grows
            // downwards while y grows up.
            uvMin.y = 1.0f - _fillAmount;
        } else {
            rect.min.y = rect.max.y - s.y * _fillAmount;
            uvMax.y = _fillAmount;
        }
    }
    AddQuad(out, rect, uvMin, uvMax, drawColor(), tex, clip);
}

ZV_COMPONENT(Image, Graphic)

}  // namespace engine::gui
