#include "engine/anim/AnimatorControllerLibrary.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Value.h"

namespace engine {

namespace fs = std::filesystem;

AnimatorControllerLibrary& AnimatorControllerLibrary::Get() {
    static AnimatorControllerLibrary library;
    return library;
}

AnimatorControllerLibrary::AnimatorControllerLibrary() : _root(std::string(ZV_SOURCE_DIR) + "/content") {}

void AnimatorControllerLibrary::SetContentRoot(std::string root) {
    _root = std::move(root);
    _loaded.clear();
}

std::string AnimatorControllerLibrary::Resolve(const std::string& name) const {
    fs::path rel(name);
    if (name.empty() || rel.is_absolute())
        throw std::invalid_argument("\"" + name + "\" is not a path under animators/");
    // Scene data names assets inside the content folder only.
    for (const fs::path& part : rel)
        if (part == "..") throw std::invalid_argument("\"" + name + "\" leaves animators/");
    if (rel.extension() != ".yaml") rel += ".yaml";
    fs::path file = fs::path(_root) / "animators" / rel;
    if (!fs::is_regular_file(file))
        throw std::invalid_argument("no animation controller \"" + name + "\" (looked for " + file.string() +
                                    ")");
    return file.string();
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(const std::string& name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    std::string file = Resolve(name);
    auto controller = AnimatorController::Parse(ParseYamlFile(file), file);
    _loaded.emplace(name, controller);
    return controller;
}

std::string AnimatorControllerLibrary::Check(const std::string& name) {
    try {
        Load(name);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace engine
