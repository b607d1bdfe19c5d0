#pragma once
// A scratch folder for one test process: ctest runs test binaries side by side, so folders
// shared between processes make tests trample each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path TempDir(const std::string& purpose) {
    auto dir =
        std::filesystem::temp_directory_path() / ("zevivor-" + purpose + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
