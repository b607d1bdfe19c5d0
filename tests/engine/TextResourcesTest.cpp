/*
 * Checks how resource paths turn into text: which spellings find a file, and which of two errors a
 * bad path gives. A missing resource is out_of_range, a path that leads out of the content folder
 * invalid_argument. The content root is static, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/TextResources.h"

namespace fs = std::filesystem;
using engine::TextResources;

namespace {
class TextResourcesTest : public testing::Test {
protected:
    void SetUp() override { _saved = TextResources::ContentRoot(); }
    void TearDown() override {
        TextResources::SetContentRoot(_saved);
        if (!_temp.empty()) fs::remove_all(_temp);
    }
    fs::path Temp() {
        // The process id keeps test runs at the same time out of each other's folder. Storing the
        // path is what makes TearDown delete it.
        _temp = fs::temp_directory_path() / ("zv-text-" + std::to_string(getpid()));
        fs::create_directories(_temp / "content");
        return _temp;
    }
    fs::path _saved;
    fs::path _temp;
};

// Gives the error text for a path, or a text that no path check matches if nothing was thrown.
std::string MessageOf(std::string_view path) {
    try {
        TextResources::Load(path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}
}  // namespace

TEST_F(TextResourcesTest, LoadsUnderAChineseFolderWithOrWithoutItsExtension) {
    const std::string expected = "第一行：测试文本\nsecond line\n";
    EXPECT_EQ(TextResources::Load("text/测试/sample.txt"), expected);
    EXPECT_EQ(TextResources::Load("text/测试/sample"), expected);
    // A leading ./ and a doubled slash must not matter.
    EXPECT_EQ(TextResources::Load("./text//测试/sample.txt"), expected);
}

TEST_F(TextResourcesTest, MissingResourceThrowsOutOfRangeNamingThePath) {
    EXPECT_THROW(TextResources::Load("text/测试/没有"), std::out_of_range);
    EXPECT_NE(MessageOf("text/测试/没有").find("text/测试/没有"), std::string::npos);
    EXPECT_THROW(TextResources::Load("text/测试"), std::out_of_range);  // a folder is no resource
}

TEST_F(TextResourcesTest, PathsThatLeaveTheContentFolderAreRejected) {
    // The last path would end inside the content folder, at text, and is still refused.
    for (const char* path :
         {"", "/etc/passwd", "../CMakeLists.txt", "text/../../CMakeLists.txt", "text/测试/.."}) {
        EXPECT_THROW(TextResources::Load(path), std::invalid_argument) << path;
    }
    EXPECT_NE(MessageOf("../CMakeLists.txt").find("../CMakeLists.txt"), std::string::npos);
}

TEST_F(TextResourcesTest, ALinkOutOfTheContentFolderIsRejected) {
    const fs::path temp = Temp();
    std::ofstream(temp / "secret.txt") << "outside";
    std::ofstream(temp / "content" / "inside.txt", std::ios::binary) << "\xEF\xBB\xBFinside";
    // The link's own path is inside the folder, so only following it to its target shows that it
    // leads out.
    fs::create_symlink(temp / "secret.txt", temp / "content" / "link.txt");
    TextResources::SetContentRoot(temp / "content");
    EXPECT_EQ(TextResources::Load("inside.txt"), "inside");  // the byte-order mark is dropped
    EXPECT_THROW(TextResources::Load("link.txt"), std::invalid_argument);
}
