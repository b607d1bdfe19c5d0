#pragma once
#include <string>
#include <unordered_map>

#include "engine/gui/Sprite.h"

namespace engine::gui {

// Loads each sprite once and keeps it for the process: images are small and few, and the
// renderer may hold their pixels by pointer.
class SpriteLibrary {
public:
    static SpriteLibrary& Get();

    // Throws std::runtime_error saying what was looked for. `relativeTo` is the file the name
    // was written in (a scene), for relative paths; may be empty.
    Sprite Load(const std::string& name, const std::string& relativeTo = "");

    // Where content/ is; the checkout's by default.
    void SetContentRoot(std::string root) { _contentRoot = std::move(root); }

private:
    SpriteLibrary();
    ImagePtr LoadPng(const std::string& name, const std::string& relativeTo);
    ImagePtr LoadEmoji(const std::string& name);
    std::string _contentRoot;
    std::unordered_map<std::string, ImagePtr> _cache;
};

}  // namespace engine::gui
