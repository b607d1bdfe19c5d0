#pragma once
// Text files built into the game, addressed by a UTF-8 path relative to the content folder, e.g.
// "text/隐私政策清单文本/权限清单". Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    // The folder paths are resolved against. Until set: ./content when it exists (an installed
    // game runs next to its content), else the content folder of the source tree it was built from.
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    // The whole file as UTF-8 bytes, without a leading byte-order mark. A path without an
    // extension that names no file also finds the same path with ".txt" added.
    // Throws std::invalid_argument for a path that is empty, absolute or climbs out with "..",
    // or that leads outside the content folder through a link; std::out_of_range naming the path
    // when there is no such resource; std::runtime_error when the file cannot be read.
    static std::string Load(std::string_view path);
};

}  // namespace engine
