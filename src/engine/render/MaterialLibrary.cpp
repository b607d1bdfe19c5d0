/*
 * Turns materials.yaml into named materials and makes their textures on demand. Check, Find and
 * generation() go through EnsureLoaded, which reads the file again when the content root is not
 * the remembered one. Texture and Prepare skip that step and work on materials the caller already
 * holds. Textures are cached by material address, so both maps have to be cleared together.
 * Nothing here locks: worker threads run Make, and the maps stay with the calling thread.
 */
#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextResources.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MaterialName.h"
#include "engine/render/TextureRecipes.h"

namespace engine {

namespace fs = std::filesystem;

std::string MaterialKind::Check(const std::string& name) {
    return MaterialLibrary::Get().Check(name);
}

MaterialLibrary& MaterialLibrary::Get() {
    static MaterialLibrary library;
    return library;
}

// The fallback lives outside _materials, so its address survives every reload.
MaterialLibrary::MaterialLibrary() {
    _fallback.name = "<missing>";
    _fallback.color = Color{1, 0, 1, 1};
    _fallback.unlit = true;
}

namespace {

Color ReadColor(const Value& v, const std::string& what) {
    // A list of four is checked as RGBA and anything else as RGB, before any element is read. [1,
    // 0.5, 0] gets alpha 1.
    std::string err = v.isList() && v.size() == 4 ? detail::CheckNumbers<4>(v) : detail::CheckNumbers<3>(v);
    if (!err.empty()) throw DataError(v, what + ": " + err);
    return Color{float(v[0].asNumber()), float(v[1].asNumber()), float(v[2].asNumber()),
                 v.size() == 4 ? float(v[3].asNumber()) : 1.0f};
}

float ReadNumber(const Value& v, const std::string& what) {
    if (!v.isNumber()) throw DataError(v, what + ": expected a number, found " + v.kindName());
    return static_cast<float>(v.asNumber());
}

bool ReadBool(const Value& v, const std::string& what) {
    if (!v.isBool()) throw DataError(v, what + ": expected true or false, found " + v.kindName());
    return v.asBool();
}

}  // namespace

// Throws DataError at the first bad entry, leaving the materials filed before it in place.
// EnsureLoaded catches that and clears them; LoadText lets it through to its caller.
void MaterialLibrary::Parse(const Value& root) {
    if (!root.isMap())
        throw DataError(root, "materials: expected a map of name: {color, emission, texture, ...}");
    uint32_t index = 0;
    for (const auto& [name, def] : root.entries()) {
        auto m = std::make_unique<Material>();
        m->name = name;
        m->index = index++;
        if (!def.isMap()) throw DataError(def, "material " + name + ": expected a map");
        for (const auto& [key, v] : def.entries()) {
            std::string what = "material " + name + "." + key;
            if (key == "color") {
                m->color = ReadColor(v, what);
            } else if (key == "emission") {
                m->emission = ReadColor(v, what);
            } else if (key == "smoothness") {
                m->smoothness = ReadNumber(v, what);
            } else if (key == "unlit") {
                m->unlit = ReadBool(v, what);
            } else if (key == "worldUV") {
                m->worldUV = ReadBool(v, what);
            } else if (key == "tiling") {
                std::string err = detail::CheckNumbers<2>(v);
                if (!err.empty()) throw DataError(v, what + ": " + err);
                m->tiling = Vec2(v[0].asNumber(), v[1].asNumber());
            } else if (key == "texture") {
                if (v.isString()) {
                    fs::path file = TextResources::ContentRoot() / v.asString();
                    // Only the file's presence is checked here. One that does not decode shows up
                    // later, when Texture or Prepare makes the image.
                    if (!fs::is_regular_file(file))
                        throw DataError(v, what + ": no texture file " + file.string());
                    m->textureFile = file.string();
                } else {
                    std::string err = TextureRecipes::Check(v);
                    if (!err.empty()) throw DataError(v, what + ": " + err);
                    m->textureRecipe = v;
                }
            } else {
                throw DataError(
                    v, what + ": unknown key (color, emission, smoothness, unlit, texture, worldUV, tiling)");
            }
        }
        _materials[name] = std::move(m);
    }
}

void MaterialLibrary::EnsureLoaded() {
    // The root is the only thing compared, so an edited file is not noticed by itself. Reload
    // empties _root to force the next read.
    if (_root == TextResources::ContentRoot()) return;
    // Set before parsing, so a broken file is not parsed again on every call.
    _root = TextResources::ContentRoot();
    // Clearing _materials ends the life of every pointer Find gave out. Holders compare this
    // number to know they must look up again, so it also rises when parsing fails.
    ++_generation;
    fs::path file = _root / "materials.yaml";
    _loadedFrom = file.string();
    _materials.clear();
    _textures.clear();
    _logged.clear();
    _error.clear();
    try {
        // A missing file is no error: the library is just empty, and each name is then reported as
        // not found.
        if (fs::is_regular_file(file)) Parse(ParseYamlFile(file.string()));
    } catch (const DataError& e) {
        _materials.clear();
        _error = e.what();
    }
}

void MaterialLibrary::LoadText(const std::string& text, const std::string& name) {
    // Claiming the current root makes the next EnsureLoaded return early; otherwise it would
    // replace this text with the file.
    _root = TextResources::ContentRoot();
    ++_generation;
    _loadedFrom = name;
    _materials.clear();
    _textures.clear();
    _logged.clear();
    _error.clear();
    Parse(ParseYamlText(text, name));
}

std::string MaterialLibrary::Check(const std::string& name) {
    EnsureLoaded();
    if (!_error.empty()) return _error;
    // An empty name passes, as a field that names no material.
    if (name.empty() || _materials.count(name)) return {};
    return "no material \"" + name + "\" in " + _loadedFrom;
}

const Material* MaterialLibrary::Find(const std::string& name) {
    EnsureLoaded();
    if (auto it = _materials.find(name); it != _materials.end()) return it->second.get();
    // Indexing adds the name as false, so each name is logged once until a reload clears the map.
    // When the file itself is broken, its error is logged in place of the name.
    if (!_logged[name]) {
        _logged[name] = true;
        Log::Error("{}", _error.empty() ? "no material \"" + name + "\" in " + _loadedFrom : _error);
    }
    return nullptr;
}

uint64_t MaterialLibrary::generation() {
    EnsureLoaded();
    return _generation;
}

// Exceptions become text here because one escaping a worker thread in Prepare would end the
// process.
ImagePtr MaterialLibrary::Make(const Material& m, std::string& error) {
    try {
        return m.textureFile.empty() ? TextureRecipes::Generate(m.textureRecipe)
                                     : ImageFile::LoadPng(m.textureFile);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

ImagePtr MaterialLibrary::Texture(const Material& m) {
    if (!m.hasTexture()) return nullptr;
    if (auto it = _textures.find(&m); it != _textures.end()) return it->second;
    std::string error;
    ImagePtr image = Make(m, error);
    if (!image) Log::Error("material {}: {}", m.name, error);
    // A null image is stored too, so a failed texture is neither tried nor logged again before the
    // next reload.
    _textures[&m] = image;
    return image;
}

void MaterialLibrary::Prepare(const std::vector<const Material*>& materials) {
    struct Job {
        const Material* material;
        ImagePtr image;
        std::string error;
    };
    std::vector<Job> jobs;
    // Skips materials without a texture, those already made and repeats in the list, so no image
    // is made twice.
    for (const Material* m : materials)
        if (m->hasTexture() && !_textures.count(m) &&
            std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.material == m; }))
            jobs.push_back(Job{m, nullptr, {}});
    if (jobs.size() < 2) return;  // one is made where it is needed, on this thread
    // Recipes and PNG decoding touch nothing shared; the results are filed here afterwards.
    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0, hence the floor of one. Five jobs on four cores get four
    // workers.
    const size_t workers = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < workers; ++i)
        threads.emplace_back([&] {
            // fetch_add hands each index to one worker, so no two write the same job. The jobs
            // vector must not grow while they run.
            for (size_t j; (j = next.fetch_add(1)) < jobs.size();)
                jobs[j].image = Make(*jobs[j].material, jobs[j].error);
        });
    // The joins must come before the results are read and filed below.
    for (std::thread& t : threads) t.join();
    for (Job& j : jobs) {
        if (!j.image) Log::Error("material {}: {}", j.material->name, j.error);
        _textures[j.material] = j.image;
    }
}

}  // namespace engine
