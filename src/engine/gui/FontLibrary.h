#pragma once
// The game's fonts, found through fontconfig: Noto Sans CJK for text ("sans-serif:lang=zh-cn",
// face index 2 of NotoSansCJK-Regular.ttc), AR PL UKai for handwriting (the sans face stands in,
// with a warning, where it is not installed) and Noto Color Emoji for icons and emoji in text.
// Glyphs are rasterised the first time a size needs them. A codepoint neither font has shows
// as an empty box, and is logged once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/gui/TextFont.h"

namespace engine::gui {

struct Glyph {
    float advance = 0;  // pixels to the next pen position
    Vec2 bearing{0};    // from the pen on the baseline to the picture's top-left, y up
    Vec2 size{0};       // picture size in pixels; zero for blanks
    Vec2 uvMin{0}, uvMax{0};
    const engine::Image* texture = nullptr;
    bool color = false;  // an emoji: drawn untinted
};

struct LineMetrics {
    float ascender = 0;  // baseline to the top of a line
    float height = 0;    // baseline to baseline
};

struct FontFace {
    std::string file;
    int index = 0;
};

class FontLibrary {
public:
    // The process's fonts, opened on first use. Throws std::runtime_error naming the fontconfig
    // pattern when no installed font serves it.
    static FontLibrary& Get();
    ~FontLibrary();

    // The glyph, drawn into the atlas on first use. The reference lasts until the generation
    // changes (the atlas was full and started over): keep the Glyph, or note the generation.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, TextFont font = TextFont::Sans);
    uint64_t generation() const;
    const LineMetrics& Metrics(int pixelSize, TextFont font = TextFont::Sans);

    // The emoji at the font's own size (136x128), straight RGBA; null when the font lacks it.
    ImagePtr RenderEmoji(uint32_t codepoint);
    bool HasEmoji(uint32_t codepoint) const;
    bool HasTextGlyph(uint32_t codepoint, TextFont font = TextFont::Sans) const;

    const FontFace& textFace(TextFont font = TextFont::Sans) const;
    const FontFace& emojiFace() const;
    size_t atlasPages() const;  // in use, at most 8 of 512 x 512

    // fontconfig's best match for `pattern` that has `mustHave`; throws std::runtime_error
    // saying what was looked for.
    static FontFace Find(const std::string& pattern, uint32_t mustHave);

    // Codepoints that should come from the emoji font when it has them.
    static bool PrefersEmoji(uint32_t codepoint);
    // Codepoints that draw nothing and take no room (variation selectors, joiners, controls).
    static bool IsInvisible(uint32_t codepoint);

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::gui
