/*
 * Draws a string as one textured quad per visible glyph. Emit asks Layout for the placed glyphs,
 * and Layout rebuilds them only if the text, a setting, the box or the font atlas has changed
 * since the last build.
 */
#include "engine/gui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/FontLibrary.h"

namespace engine::gui {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize).Min(1).Unit("px");
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing).Min(0);
    t.Field("font", &Text::font);
    t.Op("SetText", &Text::SetText);
}

const TextLayout& Text::Layout(Vec2 box, float scale) {
    TextLayout::Settings s;
    // Font size 14 at scale 1.5 is laid out at 21 pixels; the limits bound the glyph size
    // requested from the atlas.
    s.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 256);
    s.width = box.x;
    s.height = box.y;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.font = font;
    const TextLayout::Settings& o = _laidSettings;
    // The generation belongs to the test because glyph texture coordinates go stale when the atlas
    // starts over, even if the text is unchanged.
    bool same = _laid && o.pixelSize == s.pixelSize && o.width == s.width && o.height == s.height &&
                o.alignment == s.alignment && o.wrap == s.wrap && o.lineSpacing == s.lineSpacing &&
                o.font == s.font && _laidText == text &&
                _layout.generation() == FontLibrary::Get().generation();
    if (!same) {
        _layout.Build(text, s);
        _laidText = text;
        _laidSettings = s;
        _laid = true;
    }
    return _layout;
}

void Text::Emit(GuiDrawList& out, const ScreenRect& rect, const ScreenRect& clip, float scale) {
    if (text.empty()) return;
    const TextLayout& layout = Layout(rect.size(), scale);
    Color tinted = drawColor();
    // Colour glyphs keep their own colours but still fade with the text's alpha.
    Color untinted{1, 1, 1, tinted.a};
    for (const PlacedGlyph& g : layout.glyphs()) {
        // The layout measures y downwards from the box's top, the screen upwards: with rect.max.y
        // = 300, a glyph from 10 to 30 lands at 270 to 290.
        ScreenRect r{Vec2(rect.min.x + g.min.x, rect.max.y - g.max.y),
                     Vec2(rect.min.x + g.max.x, rect.max.y - g.min.y)};
        AddQuad(out, r, g.uvMin, g.uvMax, g.color ? untinted : tinted, g.texture, clip);
    }
}

ZV_COMPONENT(Text, Graphic)

}  // namespace engine::gui
