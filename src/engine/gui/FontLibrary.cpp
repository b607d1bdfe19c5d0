/*
 * Finds fonts through fontconfig, draws glyphs with FreeType and keeps them in a shared atlas.
 * GetGlyph is the main path: it looks in the glyph map, otherwise chooses the emoji face, a text
 * face or an empty box, and Store copies the pixels into an atlas page. When the pages run out,
 * the atlas and map are emptied and the generation goes up, so glyph data held from before is no
 * longer valid. The calls share one scratch buffer and each face's glyph slot and current size, so
 * they have to run one at a time.
 */
#include "engine/gui/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gui/GlyphAtlas.h"

namespace engine::gui {
namespace {

constexpr const char* TEXT_PATTERN = "sans-serif:lang=zh-cn";
constexpr uint32_t TEXT_PROBE = 0x4E2D;  // 中
constexpr const char* HAND_PATTERN = "AR PL UKai CN";
constexpr const char* EMOJI_PATTERN = "emoji";
constexpr uint32_t EMOJI_PROBE = 0x1F526;  // 🔦
constexpr uint32_t TOFU = 0xFFFFFFFFu;

std::string Hex(uint32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

// Premultiplied BGRA rows to straight RGBA, averaging boxes of source pixels when shrinking.
void BgraToRgba(const uint8_t* src, int pitch, int sw, int sh, int dw, int dh, std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(dw) * dh * 4, 0);
    for (int y = 0; y < dh; ++y) {
        // Box y covers source rows y0 up to but not including y1: 5 rows into 2 gives rows 0-1 and
        // 2-4. The max keeps at least one row when the target has more rows than the source.
        int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            uint32_t b = 0, g = 0, r = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p =
                        src + static_cast<ptrdiff_t>(sy) * pitch + static_cast<ptrdiff_t>(sx) * 4;
                    b += p[0], g += p[1], r += p[2], a += p[3], ++n;
                }
            uint8_t* d = &out[(static_cast<size_t>(y) * dw + x) * 4];
            // With no alpha there is nothing to divide by, and the pixel stays zero from the fill
            // above. Otherwise the pixel count cancels out: a red sum of 64 over an alpha sum of
            // 128 gives 64 * 255 / 128 = 127.
            if (a == 0) continue;
            // Averages of premultiplied values stay premultiplied: divide by the averaged alpha.
            d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, r * 255 / a));
            d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, g * 255 / a));
            d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, b * 255 / a));
            d[3] = static_cast<uint8_t>(a / n);
        }
    }
}

}  // namespace

struct FontLibrary::Impl {
    FT_Library ft = nullptr;
    // The text faces by TextFont; the hand may be the sans face itself.
    std::array<FT_Face, 2> text{};
    FT_Face emoji = nullptr;
    std::array<FontFace, 2> textFile;
    FontFace emojiFile;
    float emojiPpem = 109;
    std::array<int, 2> textSize{-1, -1};  // pixel size currently set on each text face
    GlyphAtlas atlas;
    std::unordered_map<uint64_t, Glyph> glyphs;
    uint64_t generation = 1;
    std::unordered_map<int, LineMetrics> metrics;
    std::unordered_set<uint32_t> reported;
    std::vector<uint8_t> scratch;

    // Faces go before the library that made them, and a face shared by both text slots is freed
    // once. This also cleans up after a FontLibrary constructor that throws, as _impl is complete
    // by then.
    ~Impl() {
        if (text[1] && text[1] != text[0]) FT_Done_Face(text[1]);
        if (text[0]) FT_Done_Face(text[0]);
        if (emoji) FT_Done_Face(emoji);
        if (ft) FT_Done_FreeType(ft);
    }

    FT_Face Open(const FontFace& f) {
        FT_Face face = nullptr;
        if (FT_New_Face(ft, f.file.c_str(), f.index, &face) != 0)
            throw std::runtime_error("cannot open font " + f.file + " (face " + std::to_string(f.index) +
                                     ")");
        return face;
    }

    FT_Face SetTextSize(int px, TextFont font) {
        const size_t f = static_cast<size_t>(font);
        if (textSize[f] != px) {
            FT_Set_Pixel_Sizes(text[f], 0, static_cast<FT_UInt>(px));
            textSize[f] = px;
            // With one face in both slots, a new size for one is the size of the other; a stale
            // record would skip a needed FT_Set_Pixel_Sizes.
            if (text[1] == text[0]) textSize[1 - f] = px;
        }
        return text[f];
    }

    // Puts w by h RGBA pixels in the atlas and returns the glyph that points at them. An empty
    // bitmap, such as a space, takes no slot but keeps its advance. This may empty the glyph map,
    // so callers add their own entry only after it returns.
    Glyph Store(int w, int h, const uint8_t* rgba, float advance, Vec2 bearing, bool color) {
        Glyph g;
        g.advance = advance;
        g.bearing = bearing;
        g.color = color;
        if (w > 0 && h > 0) {
            GlyphAtlas::Slot s;
            if (!atlas.TryAllocate(w, h, s)) {
                // Every page is full: start the atlas over. Glyphs are drawn again as they are
                // asked for, and layouts made before see the generation change and lay out again.
                atlas.Clear();
                glyphs.clear();
                ++generation;
                if (!atlas.TryAllocate(w, h, s))
                    throw std::logic_error("glyph atlas: no room on an empty atlas");
            }
            atlas.Write(s, w, h, rgba);
            g.size = Vec2(w, h);
            g.uvMin = s.uvMin;
            g.uvMax = s.uvMax;
            g.texture = s.page;
        }
        return g;
    }

    // Draws one codepoint as white pixels with FreeType's coverage as alpha. Rows are read through
    // the bitmap's pitch, which can differ from its width. FreeType gives the advance in 64ths of
    // a pixel, so 640 is 10 px.
    Glyph TextGlyph(uint32_t cp, int px, TextFont font) {
        FT_Face face = SetTextSize(px, font);
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) return Tofu(px);
        FT_GlyphSlot s = face->glyph;
        const FT_Bitmap& bm = s->bitmap;
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        scratch.assign(static_cast<size_t>(w) * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                scratch[(static_cast<size_t>(y) * w + x) * 4 + 3] = bm.buffer[y * bm.pitch + x];
        return Store(w, h, scratch.data(), static_cast<float>(s->advance.x) / 64.0f,
                     Vec2(static_cast<float>(s->bitmap_left), static_cast<float>(s->bitmap_top)), false);
    }

    // Leaves the bitmap in the emoji face's glyph slot for the caller, where the next load
    // overwrites it. Index 0 means that the face lacks the codepoint, and only BGRA bitmaps pass
    // because BgraToRgba reads four bytes a pixel.
    bool LoadEmoji(uint32_t cp) {
        FT_UInt idx = FT_Get_Char_Index(emoji, cp);
        if (idx == 0) return false;
        if (FT_Load_Glyph(emoji, idx, FT_LOAD_COLOR) != 0) return false;
        return emoji->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    }

    Glyph EmojiGlyph(uint32_t cp, int px) {
        if (!LoadEmoji(cp)) return Tofu(px);
        FT_GlyphSlot s = emoji->glyph;
        const FT_Bitmap& bm = s->bitmap;
        // The font has one strike: shrink it to the text size ourselves.
        float scale = static_cast<float>(px) / emojiPpem;
        int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
        // At 32 px with 109 ppem the scale is about 0.294, so a 136 by 128 bitmap becomes 40 by
        // 38.
        int dw = std::max(1, static_cast<int>(std::lround(sw * scale)));
        int dh = std::max(1, static_cast<int>(std::lround(sh * scale)));
        BgraToRgba(bm.buffer, bm.pitch, sw, sh, dw, dh, scratch);
        return Store(dw, dh, scratch.data(), static_cast<float>(s->advance.x) / 64.0f * scale,
                     Vec2(s->bitmap_left * scale, s->bitmap_top * scale), true);
    }

    Glyph Tofu(int px) {
        // The box is kept once per size, under a low half that no codepoint uses, and shared by
        // the missing characters of that size.
        auto it = glyphs.find((static_cast<uint64_t>(px) << 32) | TOFU);
        if (it != glyphs.end()) return it->second;
        // An empty box the height of a capital: missing text shows as something.
        int w = std::max(3, px / 2), h = std::max(4, px * 7 / 10);
        // At 20 px the box is 10 by 14 with a 1 px border, advances 12 and has bearing (1, 14),
        // which stands it on the baseline.
        int t = std::max(1, px / 16);
        scratch.assign(static_cast<size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool edge = x < t || y < t || x >= w - t || y >= h - t;
                uint8_t* p = &scratch[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = edge ? 255 : 0;
            }
        Glyph g = Store(w, h, scratch.data(), static_cast<float>(w + std::max(1, px / 10)),
                        Vec2(std::max(1, px / 20), h), false);
        glyphs.emplace((static_cast<uint64_t>(px) << 32) | TOFU, g);
        return g;
    }
};

// Returns the best match for the pattern that also contains mustHave, or throws when there is
// none. The sorted list runs from best to worst, so the first font with the character wins;
// entries without a character set or a file are passed over.
FontFace FontLibrary::Find(const std::string& pattern, uint32_t mustHave) {
    if (!FcInit())
        throw std::runtime_error("fontconfig failed to start while looking for \"" + pattern + "\"");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) throw std::runtime_error("bad fontconfig pattern \"" + pattern + "\"");
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // FcFalse turns trimming off, so fonts that add no new characters stay in the list.
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    FontFace found;
    if (set) {
        for (int i = 0; i < set->nfont && found.file.empty(); ++i) {
            FcCharSet* cs = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch ||
                !FcCharSetHasChar(cs, mustHave))
                continue;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            // Copies the path, since the string belongs to the set destroyed below.
            found.file = reinterpret_cast<const char*>(file);
            found.index = index;
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    FcFini();  // nothing else uses fontconfig: give its caches back
    if (found.file.empty())
        throw std::runtime_error("no installed font matches fontconfig pattern \"" + pattern + "\" with " +
                                 Hex(mustHave));
    return found;
}

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {
    Impl& m = *_impl;
    if (FT_Init_FreeType(&m.ft) != 0) throw std::runtime_error("FreeType failed to start");
    try {
        m.textFile[0] = Find(TEXT_PATTERN, TEXT_PROBE);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) +
                                 ": the text font (Noto Sans CJK, Debian package fonts-noto-cjk) is missing");
    }
    try {
        m.emojiFile = Find(EMOJI_PATTERN, EMOJI_PROBE);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            std::string(e.what()) +
            ": the emoji font (Noto Color Emoji, Debian package fonts-noto-color-emoji) is missing");
    }
    m.text[0] = m.Open(m.textFile[0]);
    // Filled first with the sans face, so the slot is valid whether or not a handwriting font
    // turns up.
    m.text[1] = m.text[0];
    m.textFile[1] = m.textFile[0];
    // fontconfig answers with its best match, whatever the family: the hand is the hand only
    // when it is the font asked for.
    if (FontFace hand = Find(HAND_PATTERN, TEXT_PROBE); hand.file != m.textFile[0].file) {
        FT_Face face = m.Open(hand);
        if (face->family_name && std::string_view(face->family_name).find("UKai") != std::string_view::npos) {
            m.text[1] = face;
            m.textFile[1] = hand;
        } else {
            FT_Done_Face(face);
        }
    }
    if (m.text[1] == m.text[0])
        Log::Warn(
            "fonts: no handwriting font (AR PL UKai, Debian package fonts-arphic-ukai): notes are in print");
    m.emoji = m.Open(m.emojiFile);
    if (!FT_HAS_COLOR(m.emoji) || m.emoji->num_fixed_sizes < 1)
        throw std::runtime_error("emoji font " + m.emojiFile.file + " has no colour bitmaps");
    // Takes the first strike; its ppem is what EmojiGlyph divides by, and 109 stays if the font
    // reports none.
    FT_Select_Size(m.emoji, 0);
    if (m.emoji->size->metrics.y_ppem > 0) m.emojiPpem = m.emoji->size->metrics.y_ppem;
    m.glyphs.reserve(1024);
    Log::Info("fonts: text {} (face {}), hand {}, emoji {}", m.textFile[0].file, m.textFile[0].index,
              m.textFile[1].file, m.emojiFile.file);
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Get() {
    // Built at the first call; if the constructor throws, the next call tries again.
    static FontLibrary library;
    return library;
}

// Settles codepoints that both the emoji and the text face have: these are drawn in colour.
// Others, such as digits, stay text even when the emoji font contains them.
bool FontLibrary::PrefersEmoji(uint32_t cp) {
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
    if (cp >= 0x2190 && cp <= 0x2BFF) return true;  // arrows, technical, dingbats (✂), symbols
    switch (cp) {
        case 0x203C:
        case 0x2049:
        case 0x2122:
        case 0x2139:
        case 0x3030:
        case 0x303D:
        case 0x3297:
        case 0x3299:
            return true;
        default:
            return false;
    }
}

// Covers control characters (newline among them), variation selectors, zero-width spaces and
// joiners, and the byte order mark. GetGlyph leaves their glyph empty instead of looking for a
// face.
bool FontLibrary::IsInvisible(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x200B ||
           cp == 0x200C || cp == 0x200D || cp == 0x2060 || cp == 0xFEFF || (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool FontLibrary::HasEmoji(uint32_t cp) const {
    return FT_Get_Char_Index(_impl->emoji, cp) != 0;
}
bool FontLibrary::HasTextGlyph(uint32_t cp, TextFont font) const {
    return FT_Get_Char_Index(_impl->text[static_cast<size_t>(font)], cp) != 0;
}
const FontFace& FontLibrary::textFace(TextFont font) const {
    return _impl->textFile[static_cast<size_t>(font)];
}
const FontFace& FontLibrary::emojiFace() const {
    return _impl->emojiFile;
}
size_t FontLibrary::atlasPages() const {
    return _impl->atlas.pageCount();
}
uint64_t FontLibrary::generation() const {
    return _impl->generation;
}

// Returns the cached glyph or draws it. The reference lasts until a later call restarts a full
// atlas, because that clears the map.
const Glyph& FontLibrary::GetGlyph(uint32_t cp, int px, TextFont font) {
    Impl& m = *_impl;
    px = std::clamp(px, 1, 256);
    // The size is at most 256 and stays well below bit 48, so the fields can't overlap: 'A' at 20
    // px has 0x1400000041 in its lower 48 bits.
    const uint64_t key = (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(px) << 32) | cp;
    auto it = m.glyphs.find(key);
    if (it != m.glyphs.end()) return it->second;
    // A codepoint the hand lacks (Latin punctuation, an emoji) is the sans face's, kept under the
    // hand's key too so the next look-up finds it at once.
    if (font != TextFont::Sans && !HasTextGlyph(cp, font)) {
        // Goes back through this function, so the sans entry is cached as well; the recursion ends
        // there because the font is then Sans.
        const Glyph sans = GetGlyph(cp, px, TextFont::Sans);
        return m.glyphs.emplace(key, sans).first->second;
    }
    Glyph g;
    if (IsInvisible(cp)) {
        // nothing to draw, no room taken
    } else if (HasEmoji(cp) && (PrefersEmoji(cp) || !HasTextGlyph(cp))) {
        g = m.EmojiGlyph(cp, px);
    } else if (HasTextGlyph(cp, font)) {
        g = m.TextGlyph(cp, px, font);
    } else {
        // The set makes this warn once per codepoint, whatever the size or font.
        if (m.reported.insert(cp).second) Log::Warn("text: no font has {}; drawn as a box", Hex(cp));
        g = m.Tofu(px);
    }
    // Made after any clearing its own drawing caused.
    return m.glyphs.emplace(key, g).first->second;
}

// Gives line metrics in pixels, converted from FreeType's 64ths. Entries outlive an atlas restart,
// since Store clears only the glyphs, so returned references stay valid.
const LineMetrics& FontLibrary::Metrics(int px, TextFont font) {
    Impl& m = *_impl;
    px = std::clamp(px, 1, 256);
    const int key = px | (static_cast<int>(font) << 16);
    auto it = m.metrics.find(key);
    if (it != m.metrics.end()) return it->second;
    FT_Face face = m.SetTextSize(px, font);
    LineMetrics lm;
    lm.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    lm.height = static_cast<float>(face->size->metrics.height) / 64.0f;
    return m.metrics.emplace(key, lm).first->second;
}

// Returns the emoji as a separate image at the strike's own size, outside the atlas and the glyph
// map, or null when the emoji face has no colour bitmap for it. With equal source and target sizes
// each box is one pixel, so BgraToRgba only converts the format.
ImagePtr FontLibrary::RenderEmoji(uint32_t cp) {
    Impl& m = *_impl;
    if (!m.LoadEmoji(cp)) return nullptr;
    const FT_Bitmap& bm = m.emoji->glyph->bitmap;
    auto img = std::make_shared<engine::Image>();
    img->width = static_cast<int>(bm.width);
    img->height = static_cast<int>(bm.rows);
    BgraToRgba(bm.buffer, bm.pitch, img->width, img->height, img->width, img->height, img->rgba);
    return img;
}

}  // namespace engine::gui
