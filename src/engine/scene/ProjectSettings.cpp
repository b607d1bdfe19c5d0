/*
 * Reads the project file into ProjectSettings and answers lookups of layers and scenes in the
 * result. Load throws a DataError at the first bad key or entry, so a caller gets complete
 * settings or none. LayerFromValue reads a layer from a setting, by number or through a lookup
 * such as Layers() gives.
 */
#include "engine/scene/ProjectSettings.h"

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

int LayerFromValue(const Value& v, const LayerLookup& layers, const std::string& what) {
    // Stays -1 for a number out of range, an unknown name, a name without a lookup and a value of
    // another kind, so these end in the same error.
    int index = -1;
    if (v.isInt()) {
        index = v.asInt() >= 0 && v.asInt() <= 31 ? static_cast<int>(v.asInt()) : -1;
    } else if (v.isString() && layers) {
        index = layers(v.asString());
    }
    if (index < 0)
        throw DataError(v,
                        what + ": " + v.ToString() + " is no layer (a number 0..31 or a name from layers)");
    return index;
}

std::string ProjectSettings::DefaultFile() {
    // This path is relative to the working directory, which is tried before the source folder
    // given by ZV_SOURCE_DIR.
    if (fs::exists("content/project.yaml")) return "content/project.yaml";
    return std::string(ZV_SOURCE_DIR) + "/content/project.yaml";
}

ProjectSettings ProjectSettings::Load(const std::string& file) {
    ProjectSettings p;
    p.contentRoot = fs::path(file).parent_path().string();
    // Set before the file is read, so a project that names layer 0 itself replaces it.
    p.layers[0] = "Default";
    Value root = ParseYamlFile(file);
    if (!root.isMap()) throw DataError(root, "project settings must be a map");
    for (const auto& [key, v] : root.entries()) {
        if (key == "scenes") {
            if (!v.isList()) throw DataError(v, "scenes must be a list of {name, file}");
            for (const Value& e : v.list()) {
                const Value* name = e.Get("name");
                const Value* f = e.Get("file");
                if (!name || !name->isString() || !f || !f->isString())
                    throw DataError(e, "a scene needs name and file");
                for (const BuildEntry& b : p.buildList)
                    if (b.name == name->asString())
                        throw DataError(*name, "scene \"" + b.name + "\" listed twice");
                p.buildList.push_back(BuildEntry{
                    name->asString(), (fs::path(p.contentRoot) / "scenes" / f->asString()).string()});
            }
        } else if (key == "layers") {
            if (!v.isMap()) throw DataError(v, "layers must map names to numbers 0..31");
            for (const auto& [name, index] : v.entries()) {
                if (!index.isInt() || index.asInt() < 0 || index.asInt() > 31)
                    throw DataError(index, "a layer number must be 0..31");
                // The range check above keeps the index inside the array. When two names share a
                // number, the one read later stays.
                p.layers[static_cast<size_t>(index.asInt())] = name;
            }
        } else if (key == "settings") {
            p.settings = v;
        } else {
            throw DataError(v, "unknown key \"" + key + "\" in project settings");
        }
    }
    return p;
}

int ProjectSettings::LayerIndex(const std::string& name) const {
    // Layers without a name are held as empty texts and skipped, so an empty name does not match
    // one of them.
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

LayerLookup ProjectSettings::Layers() const {
    return [this](const std::string& name) { return LayerIndex(name); };
}

const BuildEntry* ProjectSettings::FindScene(const std::string& name) const {
    for (const BuildEntry& b : buildList)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace engine
