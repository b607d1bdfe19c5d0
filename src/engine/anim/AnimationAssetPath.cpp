/*
 * Turns an asset name from scene data into the path of an existing file, or throws. The name is
 * checked before it is joined to the folder, since joining an absolute path would replace the
 * root.
 */
#include "engine/anim/AnimationAssetPath.h"

#include <filesystem>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

std::string ResolveAnimationAsset(const std::string& root, const char* folder, const std::string& name,
                                  const char* what) {
    const std::string under = std::string(folder) + "/";
    fs::path rel(name);
    if (name.empty() || rel.is_absolute())
        throw std::invalid_argument("\"" + name + "\" is not a path under " + under);
    // Scene data names assets inside the content folder only.
    for (const fs::path& part : rel)
        if (part == "..") throw std::invalid_argument("\"" + name + "\" leaves " + under);
    // Any other extension is kept and added to: "door.v2" becomes "door.v2.yaml".
    if (rel.extension() != ".yaml") rel += ".yaml";
    fs::path file = fs::path(root) / folder / rel;
    // A directory of that name is refused too.
    if (!fs::is_regular_file(file))
        throw std::invalid_argument("no " + std::string(what) + " \"" + name + "\" (looked for " +
                                    file.string() + ")");
    return file.string();
}

}  // namespace engine
