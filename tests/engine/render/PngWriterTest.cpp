/*
 * Writes PNG files a row at a time and checks both outcomes: pixels that read back unchanged, and
 * failures that give a reason and leave no file behind. A writer is opened with a path and size,
 * given exactly as many rows as its height, then finished; the tests break each of these steps in
 * turn.
 */
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"

using engine::PngWriter;

namespace {

// Each test a folder of its own: they run side by side.
std::string Folder(const char* test) {
    return testing::TempDir() + "zv_png_" + test + "/";
}

TEST(PngWriterTest, RowsWrittenOneByOneReadBackAsTheyWere) {
    const std::string DIR = Folder("rows");
    const std::string file = DIR + "deeper/folder/rows.png";
    std::filesystem::remove_all(DIR);
    // Two rows of three RGBA pixels. The third pixel is blue with alpha 0, so the comparison also
    // shows that colour survives under full transparency.
    const std::vector<uint8_t> rows = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                                       10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    PngWriter png;
    ASSERT_TRUE(png.Open(file, 3, 2)) << png.error();
    EXPECT_TRUE(png.WriteRow(rows.data()));
    // A row is 3 pixels of 4 bytes, so the second one starts at byte 12.
    EXPECT_TRUE(png.WriteRow(rows.data() + 12));
    ASSERT_TRUE(png.Finish()) << png.error();
    engine::ImagePtr image = engine::ImageFile::LoadPng(file);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, rows);
    std::filesystem::remove_all(DIR);
}

TEST(PngWriterTest, WhatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    const std::string DIR = Folder("failures");
    const std::vector<uint8_t> row(4 * 4, 200);
    struct Case {
        const char* what;
        std::string path;
        int width, height, rows;  // rows offered
        const char* error;        // part of what it says
    };
    std::filesystem::create_directories(DIR + "a_folder");
    const Case cases[] = {
        {"a folder in the way", DIR + "a_folder", 4, 4, 4, "directory"},
        {"no pixels", DIR + "empty.png", 0, 4, 0, "0x4"},
        {"too wide to be ours", DIR + "wide.png", 100000, 1, 0, "100000x1"},
        {"rows missing", DIR + "short.png", 4, 4, 3, "3 of 4 rows"},
        {"a row too many", DIR + "long.png", 4, 4, 5, "more rows"},
    };
    for (const Case& c : cases) {
        PngWriter png;
        bool ok = png.Open(c.path, c.width, c.height);
        // The first refusal ends the sequence, so error() is read right after the step that
        // failed.
        for (int i = 0; ok && i < c.rows; ++i) ok = png.WriteRow(row.data());
        if (ok) ok = png.Finish();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(png.error().find(c.error), std::string::npos) << c.what << ": " << png.error();
        // The folder was there before the writer and has to stay, so only the other paths must be
        // absent.
        if (c.path != DIR + "a_folder") {
            EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
        }
    }
    {
        // The inner scope destroys the writer without Finish, before the check below looks for the
        // file.
        PngWriter unfinished;
        ASSERT_TRUE(unfinished.Open(DIR + "dropped.png", 4, 4));
        EXPECT_TRUE(unfinished.WriteRow(row.data()));
    }
    EXPECT_FALSE(std::filesystem::exists(DIR + "dropped.png"))
        << "a writer dropped half way removes its file";
    std::filesystem::remove_all(DIR);
}

}  // namespace
