/*
 * Keeps parsed clip files in a cache keyed by the name as written, so "door" and "door.yaml" are
 * held as separate entries. Clips are shared: those already handed out stay alive after the cache
 * is emptied.
 */
#include "engine/anim/AnimationClipLibrary.h"

#include <filesystem>

#include "engine/anim/AnimationAssetPath.h"
#include "engine/core/Value.h"

namespace engine {

AnimationClipLibrary& AnimationClipLibrary::Get() {
    static AnimationClipLibrary library;
    return library;
}

AnimationClipLibrary::AnimationClipLibrary() : _root(std::string(ZV_SOURCE_DIR) + "/content") {}

void AnimationClipLibrary::SetContentRoot(std::string root) {
    // The same names may mean other files under the new root, so the cache is dropped with it.
    _root = std::move(root);
    _loaded.clear();
}

std::shared_ptr<const AnimationClipFile> AnimationClipLibrary::Load(const std::string& name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    auto loaded = std::make_shared<AnimationClipFile>();
    loaded->file = ResolveAnimationAsset(_root, "clips", name, "animation clip");
    const std::string stem = std::filesystem::path(loaded->file).stem().string();
    loaded->clip = AnimationClip::Parse(stem, ParseYamlFile(loaded->file), loaded->targetPaths);
    // Reached only after a successful parse, so a clip that failed is read again on the next
    // request.
    _loaded.emplace(name, loaded);
    return loaded;
}

std::string AnimationClipLibrary::Check(const std::string& name) {
    try {
        // A clip that passes stays cached, so loading it by the same name afterwards costs no
        // second read.
        Load(name);
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace engine
