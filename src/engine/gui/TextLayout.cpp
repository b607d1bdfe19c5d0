/*
 * Breaks text into lines and places its glyphs in a box, in pixels with y running down from the
 * top. BuildOnce decodes the code points, records the pen position before each one, cuts lines
 * from those positions and then aligns them. Build wraps it to cope with the glyph atlas being
 * reset on the way.
 */
#include "engine/gui/TextLayout.h"

#include <cmath>

#include "engine/gui/FontLibrary.h"
#include "engine/gui/Utf8.h"

namespace engine::gui {
namespace {

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters next to which a line may break without a space, emoji included.
bool IsIdeographic(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

// Punctuation that must not begin a line; BuildOnce allows no break before it between ideographs.
bool IsClosing(uint32_t c) {
    switch (c) {
        case 0xFF0C:
        case 0x3002:
        case 0x3001:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x300B:
        case 0x3009:
        case 0x3011:
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
            return true;
        default:
            return false;
    }
}

// The counterpart of IsClosing: no break directly after these, so an opening bracket is not left
// at a line's end.
bool IsOpening(uint32_t c) {
    switch (c) {
        case 0x300C:
        case 0x300E:
        case 0xFF08:
        case 0x300A:
        case 0x3008:
        case 0x3010:
        case 0x2018:
        case 0x201C:
        case '(':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Trailing spaces are left out so that they do not shift centred or right-aligned lines. `end` may
// equal the number of code points, as _x holds one entry more.
float TextLayout::Width(size_t begin, size_t end) const {
    while (end > begin && IsSpace(_cps[end - 1])) --end;
    return _x[end] - _x[begin];
}

void TextLayout::Build(std::string_view text, const Settings& s) {
    FontLibrary& fonts = FontLibrary::Get();
    // The atlas may fill and start over half way through: then once more, on the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t before = fonts.generation();
        BuildOnce(text, s);
        if (fonts.generation() == before) break;
    }
    // Text::Layout compares this with the library's current number to decide whether to rebuild.
    _generation = fonts.generation();
}

void TextLayout::BuildOnce(std::string_view text, const Settings& s) {
    FontLibrary& fonts = FontLibrary::Get();
    _cps.clear();
    _glyphs.clear();
    _x.clear();
    _lines.clear();
    _placed.clear();
    for (size_t i = 0; i < text.size();) _cps.push_back(NextCodepoint(text, i));
    const size_t n = _cps.size();
    float pen = 0;
    for (size_t i = 0; i < n; ++i) {
        const Glyph& g = fonts.GetGlyph(_cps[i], s.pixelSize, s.font);
        _glyphs.push_back(g);
        _x.push_back(pen);
        pen += g.advance;
    }
    _x.push_back(pen);

    // Lines.
    size_t lineStart = 0;
    size_t lastBreak = 0;  // where the next line may start; 0: no chance yet on this line
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = _cps[i];
        if (c == '\n') {
            _lines.push_back(Line{lineStart, i, Width(lineStart, i)});
            lineStart = i + 1;
            lastBreak = 0;
            continue;
        }
        // A space never forces a wrap, and i > lineStart gives each wrapped line at least one
        // character, however narrow the box.
        if (s.wrap && !IsSpace(c) && i > lineStart && _x[i + 1] - _x[lineStart] > s.width) {
            // Without a break opportunity the word is split here. With advances of 10 and width
            // 40, "ab cd" overflows at 'd' and is cut after the space, so "cd" moves down.
            size_t at = lastBreak > lineStart ? lastBreak : i;
            _lines.push_back(Line{lineStart, at, Width(lineStart, at)});
            lineStart = at;
            lastBreak = 0;
        }
        uint32_t next = i + 1 < n ? _cps[i + 1] : 0;
        bool betweenIdeographs =
            (IsIdeographic(c) || IsIdeographic(next)) && !IsClosing(next) && !IsOpening(c);
        // No break is recorded before a space; the space records one after itself and so stays on
        // the upper line.
        if (IsSpace(c) || (betweenIdeographs && !IsSpace(next))) lastBreak = i + 1;
    }
    // Added even for empty text, so _lines.size() - 1 below cannot wrap around.
    _lines.push_back(Line{lineStart, n, Width(lineStart, n)});

    // Place them.
    const LineMetrics& m = fonts.Metrics(s.pixelSize, s.font);
    const float lineHeight = m.height * s.lineSpacing;
    // Spacing applies between lines, not after the last: three lines of height 20 at spacing 1.5
    // take 2 * 30 + 20 = 80.
    const float blockHeight = static_cast<float>(_lines.size() - 1) * lineHeight + m.height;
    const int a = static_cast<int>(s.alignment);
    const int column = a % 3, row = a / 3;
    float top = row == 0 ? 0.0f : row == 1 ? (s.height - blockHeight) * 0.5f : s.height - blockHeight;
    float baseline = std::round(top + m.ascender);
    for (const Line& line : _lines) {
        float left = column == 0 ? 0.0f : column == 1 ? (s.width - line.width) * 0.5f : s.width - line.width;
        left = std::round(left);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = _glyphs[i];
            // Glyphs without a texture draw nothing, but their advance is already counted in _x.
            if (!g.texture) continue;
            PlacedGlyph p;
            p.min = Vec2(left + (_x[i] - _x[line.begin]) + g.bearing.x, baseline - g.bearing.y);
            // Whole pixel positions keep the glyph's pixels aligned with the screen's.
            p.min = glm::round(p.min);
            p.max = p.min + g.size;
            p.uvMin = g.uvMin;
            p.uvMax = g.uvMax;
            p.texture = g.texture;
            p.color = g.color;
            _placed.push_back(p);
        }
        // The step is rounded too, which keeps baselines on whole pixels and equally spaced.
        baseline += std::round(lineHeight);
    }
}

}  // namespace engine::gui
