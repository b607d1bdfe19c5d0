/*
 * Keeps one process-wide cache of parsed controllers, keyed by the name as the caller wrote it.
 * Load resolves and parses on a miss, and Check is Load with its exception turned into text.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include "engine/anim/AnimationAssetPath.h"
#include "engine/core/Value.h"

namespace engine {

AnimatorControllerLibrary& AnimatorControllerLibrary::Get() {
    static AnimatorControllerLibrary library;
    return library;
}

AnimatorControllerLibrary::AnimatorControllerLibrary() : _root(std::string(ZV_SOURCE_DIR) + "/content") {}

void AnimatorControllerLibrary::SetContentRoot(std::string root) {
    _root = std::move(root);
    // Cached names were resolved against the old root. Holders of a controller keep it alive
    // through their shared_ptr.
    _loaded.clear();
}

std::string AnimatorControllerLibrary::Resolve(const std::string& name) const {
    return ResolveAnimationAsset(_root, "animators", name, "animation controller");
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(const std::string& name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    std::string file = Resolve(name);
    auto controller = AnimatorController::Parse(ParseYamlFile(file), file);
    // Reached only after a successful parse, so a failed name is tried again next time.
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
