/*
 * Checks how text becomes positioned glyphs: line breaking, alignment, the choice of font and the
 * shared glyph atlas. Most tests build a TextLayout from UTF-8 text and a settings box, then read
 * back its lines or glyphs; the last one draws a Text component through a whole GUI. FontLibrary
 * is a singleton, so its atlas and its record of missing glyphs carry over from one test to the
 * next. That is why tests compare generations and clear the log instead of assuming a fresh start.
 */
#include <gtest/gtest.h>

#include "GuiWorld.h"
#include "engine/core/Log.h"
#include "engine/gui/FontLibrary.h"
#include "engine/gui/Text.h"
#include "engine/gui/TextLayout.h"

using namespace engine;
using engine::gui::FontLibrary;
using engine::gui::TextAnchor;
using engine::gui::TextLayout;

namespace {

// The height stays at 200, which the alignment test relies on for its vertical positions.
TextLayout::Settings Box(float width, int px = 20, TextAnchor a = TextAnchor::UpperLeft) {
    TextLayout::Settings s;
    s.pixelSize = px;
    s.width = width;
    s.height = 200;
    s.alignment = a;
    return s;
}

TEST(TextLayoutTest, ChineseWrapsBetweenCharactersButNeverBeforeClosingPunctuation) {
    TextLayout layout;
    // Sized so that a plain break would put the full-width exclamation mark on a line of its own.
    const std::string text = "我需要一些东西来打破这个！";
    layout.Build(text, Box(1000));
    ASSERT_EQ(layout.lineCount(), 1u);
    float full = layout.lineWidth(0);
    // The text has 13 full-width characters, the mark included, so an equal share of the line is
    // the width of one.
    const float oneChar = full / 13.0f;
    // Twelve characters fit in 12.5, which would leave the mark alone; the character before it has
    // to move down with it.
    layout.Build(text, Box(oneChar * 12.5f));
    ASSERT_EQ(layout.lineCount(), 2u);
    EXPECT_EQ(layout.lineText(1), U"个！");
    // At 3.5 three characters fit, and the twelve before the mark would fill four lines exactly,
    // so the mark is again at risk of starting a line.
    for (float width : {oneChar * 3.5f, oneChar * 5.2f}) {
        layout.Build(text, Box(width));
        for (size_t i = 0; i < layout.lineCount(); ++i) {
            // The small margin allows for rounding when glyph widths are summed.
            EXPECT_LE(layout.lineWidth(i), width + 0.01f);
            EXPECT_NE(layout.lineText(i).front(), U'！');
        }
    }
}

TEST(TextLayoutTest, WordsBreakAtSpacesLinesAtNewlinesAndLongWordsStandAlone) {
    TextLayout layout;
    layout.Build("open the door\nnow", Box(80));
    std::vector<std::u32string> lines;
    for (size_t i = 0; i < layout.lineCount(); ++i) lines.emplace_back(layout.lineText(i));
    // The space stays at the end of the line it breaks, while the newline belongs to neither line.
    EXPECT_EQ(lines, (std::vector<std::u32string>{U"open ", U"the door", U"now"}));
    layout.Build("unbreakable", Box(10));
    EXPECT_GE(layout.lineCount(), 2u);  // nothing to break at: the glyph that crosses starts a line
    // With wrapping off, a width of 10 no longer breaks the text.
    TextLayout::Settings noWrap = Box(10);
    noWrap.wrap = false;
    layout.Build("open the door", noWrap);
    EXPECT_EQ(layout.lineCount(), 1u);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    TextLayout layout;
    layout.Build("门", Box(300, 20, TextAnchor::MiddleCenter));
    ASSERT_EQ(layout.glyphs().size(), 1u);
    const auto& g = layout.glyphs()[0];
    // The middle of the 300 x 200 box is (150, 100). The tolerance is there because a glyph's
    // picture need not sit exactly in the middle of its cell.
    EXPECT_NEAR((g.min.x + g.max.x) / 2, 150, 3);
    EXPECT_NEAR((g.min.y + g.max.y) / 2, 100, 4);
    layout.Build("门", Box(300, 20, TextAnchor::LowerRight));
    EXPECT_NEAR(layout.glyphs()[0].max.x, 300, 3);
    // Glyph y runs downward from the top of the box, so the lower edge is near 200.
    EXPECT_GT(layout.glyphs()[0].max.y, 180);
}

// Notes are written by hand: their own face for Chinese, the print face for what it lacks.
TEST(TextLayoutTest, TheHandIsItsOwnFaceAndFallsBackToPrint) {
    FontLibrary& fonts = FontLibrary::Get();
    EXPECT_NE(fonts.textFace(gui::TextFont::Hand).file.find("ukai"), std::string::npos);
    const gui::Glyph& hand = fonts.GetGlyph(0x95E8, 40, gui::TextFont::Hand);  // 门
    const gui::Glyph& print = fonts.GetGlyph(0x95E8, 40);
    EXPECT_NE(hand.uvMin, print.uvMin) << "two pictures of the same character";
    EXPECT_GT(fonts.GetGlyph(0x1F526, 24, gui::TextFont::Hand).size.x, 0.0f) << "emoji in a note still show";
}

TEST(TextLayoutTest, EmojiComeFromTheEmojiFontAndMissingGlyphsShowAsABoxLoggedOnce) {
    FontLibrary& fonts = FontLibrary::Get();
    EXPECT_NE(fonts.textFace().file.find("NotoSansCJK"), std::string::npos);
    EXPECT_EQ(fonts.textFace().index, 2);
    EXPECT_TRUE(fonts.GetGlyph(0x2702, 24).color);         // ✂: the CJK font has a plain one too
    EXPECT_TRUE(fonts.GetGlyph(0x1F526, 24).color);        // 🔦
    EXPECT_FALSE(fonts.GetGlyph(0x4E2D, 24).color);        // 中
    EXPECT_LT(fonts.GetGlyph(0x1F526, 24).size.x, 40.0f);  // shrunk from the 136-pixel strike
    // Drops earlier messages so that the search below sees what these builds log.
    LogCapture::Clear();
    TextLayout layout;
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    layout.Build(
        "a\xF4\x8F\xBF\xBD"
        "b",
        Box(500));  // U+10FFFD: no font has it
    // A second build, with another width, meets the missing character again and must not log it
    // again.
    layout.Build(
        "a\xF4\x8F\xBF\xBD"
        "b",
        Box(400));
    // The a, the box that stands in for the missing character, and the b.
    EXPECT_EQ(layout.glyphs().size(), 3u);
    long first = LogCapture::Find("U+10FFFD");
    ASSERT_GE(first, 0);
    // Searching from just past the first hit finds nothing, so the message was logged once.
    EXPECT_EQ(LogCapture::Find("U+10FFFD", nullptr, static_cast<size_t>(first) + 1), -1);
    // The bytes FF and FE cannot occur in UTF-8; the letters after them must still come out.
    layout.Build("\xFF\xFE ok", Box(500));  // malformed UTF-8 still lays out
    EXPECT_GE(layout.glyphs().size(), 2u);
}

// Encodes a code point from 0x80 to 0xFFFF as two or three bytes; callers must stay in that range.
// For example, 0x4E00 gives E4 B8 80.
std::string Utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}

// Thousands of distinct large glyphs fill the atlas many times over: it stays at its page
// limit, starts over when full, and layouts made on an older atlas are made again.
TEST(TextLayoutTest, AnyAmountOfDistinctTextStaysInABoundedAtlas) {
    FontLibrary& fonts = FontLibrary::Get();
    TextLayout early;
    early.Build("门锁上了", Box(1000, 64));
    const uint64_t before = fonts.generation();
    for (uint32_t block = 0; block < 20; ++block) {
        std::string text;
        // Each block takes the next 150 characters, so the 20 blocks ask for 3000 different glyphs
        // without repeats.
        for (uint32_t cp = 0x4E00 + block * 150; cp < 0x4E00 + (block + 1) * 150; ++cp) text += Utf8(cp);
        TextLayout layout;
        // The width holds a whole block at 64 pixels on one line.
        layout.Build(text, Box(100000, 64));
        EXPECT_LE(fonts.atlasPages(), 8u);
        // Holds even if the atlas started over during the build: a finished layout refers to the
        // atlas as it is now.
        EXPECT_EQ(layout.generation(), fonts.generation());
        for (const auto& g : layout.glyphs()) ASSERT_NE(g.texture, nullptr);
    }
    EXPECT_GT(fonts.generation(), before);
    // An old layout is not updated behind its owner's back; the differing generation is how it can
    // be told to be stale.
    EXPECT_NE(early.generation(), fonts.generation());
}

TEST(TextLayoutTest, AMissingFontIsAnErrorNamingWhatWasLookedFor) {
    try {
        // The pattern itself is an ordinary one; the demand for this character is what no font can
        // meet.
        FontLibrary::Find("sans-serif:lang=zh-cn", 0x10FFFD);
        FAIL() << "no font has U+10FFFD";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("sans-serif:lang=zh-cn"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("U+10FFFD"), std::string::npos) << e.what();
    }
}

TEST(TextTest, DrawsTintedTextAndUntintedEmojiFromTheAtlas) {
    guitest::GuiWorld w;
    w.Load(R"(
objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Line
        components:
          - Rect: {size: [600, 60]}
          - Text: {text: "门锁上了🔑", fontSize: 30, color: [1, 0, 0, 0.5], alignment: MiddleCenter}
)");
    const GuiDrawList& dl = w.gui.DrawList();
    // One quad for each of the four characters and one for the emoji.
    ASSERT_EQ(dl.quads.size(), 5u);
    EXPECT_EQ(dl.quads[0].color, (Color{1, 0, 0, 0.5f}));
    // The emoji keeps its own colours, drawn with white, but still takes the text's alpha.
    EXPECT_EQ(dl.quads[4].color, (Color{1, 1, 1, 0.5f}));
    ASSERT_NE(dl.quads[0].texture, nullptr);
    EXPECT_GT(dl.quads[0].uvMax.x, dl.quads[0].uvMin.x);
    // Inside the line's rectangle, which is centred on the screen.
    for (const GuiQuad& q : dl.quads) {
        // The 600 x 60 rectangle around (640, 360) spans 340 to 940 and 330 to 390.
        EXPECT_GE(q.min.x, 340);
        EXPECT_LE(q.max.x, 940);
        EXPECT_GE(q.min.y, 330);
        EXPECT_LE(q.max.y, 390);
    }
}

}  // namespace
