#pragma once
// A scratch folder for one test process: ctest runs test binaries side by side, so folders
// shared between processes make tests trample each other's files.
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace testsupport {

inline std::filesystem::path TempDir(const std::string& purpose) {
    auto dir =
        std::filesystem::temp_directory_path() / ("zevivor-" + purpose + "-" + std::to_string(::getpid()));
    // Process ids come round again: what an earlier process of the same id left there (saved
    // preferences, a shown-once flag) is cleared the first time this process asks for it.
    static std::set<std::string> cleared;
    if (cleared.insert(dir.string()).second) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
