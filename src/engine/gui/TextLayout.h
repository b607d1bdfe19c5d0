#pragma once
// Places the glyphs of a UTF-8 text in a box: lines break at '\n' and, when wrapping, where the
// next glyph would cross the box's width: after a space, or between Chinese characters (not
// before closing punctuation such as "，。" nor after opening punctuation). A single glyph
// wider than the box takes a line of its own. Buffers are kept, so laying out again allocates
// nothing once they are big enough.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/TextAnchor.h"
#include "engine/gui/TextFont.h"

namespace engine::gui {

struct PlacedGlyph {
    Vec2 min{0}, max{0};  // pixels from the box's top-left corner, y down
    Vec2 uvMin{0}, uvMax{0};
    const engine::Image* texture = nullptr;
    bool color = false;
};

class TextLayout {
public:
    struct Settings {
        int pixelSize = 14;
        float width = 0;
        float height = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
        TextFont font = TextFont::Sans;
    };

    void Build(std::string_view text, const Settings& settings);
    // The font atlas generation it was laid out in: a layout of an older one must be built again.
    uint64_t generation() const { return _generation; }

    const std::vector<PlacedGlyph>& glyphs() const { return _placed; }
    size_t lineCount() const { return _lines.size(); }
    float lineWidth(size_t line) const { return _lines[line].width; }
    // The codepoints of one line, for tests and tools.
    std::u32string_view lineText(size_t line) const {
        return std::u32string_view(_cps.data() + _lines[line].begin, _lines[line].end - _lines[line].begin);
    }

private:
    struct Line {
        size_t begin, end;
        float width;
    };
    float Width(size_t begin, size_t end) const;  // without trailing spaces
    void BuildOnce(std::string_view text, const Settings& settings);
    uint64_t _generation = 0;
    std::u32string _cps;
    std::vector<Glyph> _glyphs;
    std::vector<float> _x;  // pen position before each codepoint, from the text's start
    std::vector<Line> _lines;
    std::vector<PlacedGlyph> _placed;
};

}  // namespace engine::gui
