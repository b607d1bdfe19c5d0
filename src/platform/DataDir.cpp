/*
 * Picks the data folder, creates it and returns it only once it exists as a directory; a folder
 * chosen by the caller bypasses the environment.
 */
#include "platform/DataDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;
namespace {

fs::path UserDataFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "zevivor";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the result would be relative to the working
    // directory.
    if (!home || !*home)
        throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
    return fs::path(home) / ".local" / "share" / "zevivor";
}

}  // namespace

fs::path DataDir::Resolve(const fs::path& chosen) {
    fs::path dir = chosen.empty() ? UserDataFolder() : chosen;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists is not an error for create_directories.
    if (ec || !fs::is_directory(dir))
        throw std::runtime_error("cannot create data folder " + dir.string() +
                                 (ec ? ": " + ec.message() : ""));
    return dir;
}

}  // namespace platform
