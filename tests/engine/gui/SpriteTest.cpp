/*
 * Checks that sprites load from emoji names and from PNG files, and that failures say where they
 * came from. The first tests ask the shared SpriteLibrary directly and look at the pixels; the
 * last goes through a scene file, where a bad name must surface as an error with the file's line.
 * Pixels are four bytes each, with alpha last.
 */
#include <gtest/gtest.h>
#include "TempDir.h"

#include <stb_image_write.h>

#include "GuiWorld.h"
#include "engine/gui/Image.h"
#include "engine/gui/SpriteLibrary.h"

using namespace engine;
using engine::gui::SpriteLibrary;

namespace {

std::filesystem::path TempDir() {
    return testsupport::TempDir("sprite-tests");
}

// Any colour of an emoji picture: the emoji font's picture, not the plain one of the text font.
bool HasColour(const engine::Image& img) {
    // Looks at opaque pixels alone, and a grey one with three equal channels does not count.
    // Testing i + 3 keeps an empty buffer from being read.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        if (img.rgba[i + 3] == 255 && (img.rgba[i] != img.rgba[i + 1] || img.rgba[i + 1] != img.rgba[i + 2]))
            return true;
    return false;
}

TEST(SpriteTest, EmojiSpritesComeInColourAtTheFontsSizeAndAreLoadedOnce) {
    for (const char* name : {"🔦", "🔨", "🔑", "🪛", "✂", "✂️", "💀", "🐔", "✋"}) {
        gui::Sprite s = SpriteLibrary::Get().Load(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s.image->width, 136) << name;
        EXPECT_EQ(s.image->height, 128) << name;
        EXPECT_TRUE(HasColour(*s.image)) << name;
    }
    // Compares the image pointers, not the pixels: a second load must hand back the same picture.
    EXPECT_EQ(SpriteLibrary::Get().Load("🔑").image, SpriteLibrary::Get().Load("🔑").image);
    // Straight alpha: an edge pixel keeps its full colour instead of being darkened by its alpha.
    const engine::Image& key = *SpriteLibrary::Get().Load("🔑").image;
    int brightEdges = 0;
    for (size_t i = 0; i + 3 < key.rgba.size(); i += 4) {
        uint8_t a = key.rgba[i + 3];
        // Colour multiplied by alpha could not exceed alpha. At alpha 60 a channel must be above
        // 100 to count, which straight alpha alone allows.
        if (a > 0 && a < 100 && std::max({key.rgba[i], key.rgba[i + 1], key.rgba[i + 2]}) > a + 40)
            ++brightEdges;
    }
    EXPECT_GT(brightEdges, 0);
}

TEST(SpriteTest, PngSpritesLoadRelativeToTheirSceneAndBadNamesSayWhatWasTried) {
    auto dir = TempDir();
    // Red, green, blue and a fully transparent white; a row of two pixels is 8 bytes.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    ASSERT_TRUE(stbi_write_png((dir / "tile.png").string().c_str(), 2, 2, 4, px, 8));
    gui::Sprite s = SpriteLibrary::Get().Load("tile.png", (dir / "scene.yaml").string());
    ASSERT_TRUE(s);
    EXPECT_EQ(s.image->width, 2);
    // Byte 5 is the second pixel's green, byte 15 the last pixel's alpha, so channel order and
    // transparency both survive loading.
    EXPECT_EQ(s.image->rgba[4 * 1 + 1], 255);
    EXPECT_EQ(s.image->rgba[15], 0);
    try {
        SpriteLibrary::Get().Load("nothing/here.png");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("content/nothing/here.png"), std::string::npos) << e.what();
    }
    // A plain word and two emoji in a row are both refused as names.
    EXPECT_THROW(SpriteLibrary::Get().Load("hand"), std::runtime_error);
    EXPECT_THROW(SpriteLibrary::Get().Load("🔑🔑"), std::runtime_error);
}

TEST(SpriteTest, ASceneWithABadSpriteFailsWithItsPlace) {
    guitest::GuiWorld w;
    try {
        w.Load("objects:\n  - name: A\n    components:\n      - Image: {sprite: missing.png}\n");
        FAIL();
    } catch (const DataError& e) {
        // The Image entry stands on the fourth line of the YAML text.
        EXPECT_NE(std::string(e.what()).find(".yaml:4:"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos) << e.what();
    }
    // The failed load leaves the world usable for another scene.
    w.Load("objects:\n  - name: A\n    components:\n      - Image: {sprite: \"🔨\"}\n");
    EXPECT_EQ(w.Get<gui::Image>("A").sprite.name, "🔨");
    EXPECT_EQ(w.Get<gui::Image>("A").sprite.image->width, 136);
}

}  // namespace
