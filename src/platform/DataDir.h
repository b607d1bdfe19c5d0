#pragma once
// Where the game keeps what it writes (preferences, the analytics outbox).
#include <filesystem>

namespace platform {

class DataDir {
public:
    // `chosen` is the --data-dir value; empty means the user's data folder:
    // $XDG_DATA_HOME/zevivor, or ~/.local/share/zevivor when that is unset or not absolute.
    // The folder is created when missing. Throws std::runtime_error when there is no home to
    // fall back on or the folder cannot be created.
    static std::filesystem::path Resolve(const std::filesystem::path& chosen = {});
};

}  // namespace platform
