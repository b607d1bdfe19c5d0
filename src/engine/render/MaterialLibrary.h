#pragma once
// The named materials of content/materials.yaml, read once (and again when the content folder
// changes). Texture images are made on first use: decoding PNGs and running recipes is work
// that `zevivor check` does not need.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    static MaterialLibrary& Get();

    // Empty when the material exists (and materials.yaml reads), else why not.
    std::string Check(const std::string& name);
    // Null (logged once) when there is no such material.
    const Material* Find(const std::string& name);
    // The material drawn for a missing one: loud magenta, so nobody mistakes it for content.
    const Material& Fallback() const { return _fallback; }
    // The texture image, made on first call; null when the material has none or it failed
    // (logged once).
    ImagePtr Texture(const Material& material);
    // Makes the textures of these materials that are not made yet, side by side on worker
    // threads: a scene's first frame would otherwise wait for each recipe in turn.
    void Prepare(const std::vector<const Material*>& materials);

    // Changes whenever the library is read again: pointers from Find stay valid until then.
    uint64_t generation();

    // Replaces the library with materials from YAML text (tests); Reload goes back to the file.
    void LoadText(const std::string& text, const std::string& name);
    void Reload() { _root.clear(); }

private:
    MaterialLibrary();
    void EnsureLoaded();
    void Parse(const Value& root);
    static ImagePtr Make(const Material& material, std::string& error);

    std::filesystem::path _root;
    uint64_t _generation = 0;
    std::string _loadedFrom;
    std::string _error;  // when materials.yaml itself is broken
    std::unordered_map<std::string, std::unique_ptr<Material>> _materials;
    std::unordered_map<const Material*, ImagePtr> _textures;
    std::unordered_map<std::string, bool> _logged;
    Material _fallback;
};

}  // namespace engine
