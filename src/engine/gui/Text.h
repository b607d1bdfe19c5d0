#pragma once
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/TextFont.h"
#include "engine/gui/TextLayout.h"

namespace engine::gui {

// UTF-8 text in its rectangle, in the game's font. `fontSize` is in canvas units, so text
// scales with its canvas. Laid out again only when the text or its box changes.
class Text final : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& t);

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    TextFont font = TextFont::Sans;

    void SetText(const std::string& value) { text = value; }

    // The layout for a box of `rect`'s size at `scale` pixels per unit.
    const TextLayout& Layout(Vec2 boxPixels, float scale);

    void Emit(GuiDrawList& out, const ScreenRect& rect, const ScreenRect& clip, float scale) override;

private:
    TextLayout _layout;
    std::string _laidText;
    TextLayout::Settings _laidSettings;
    bool _laid = false;
};

}  // namespace engine::gui
