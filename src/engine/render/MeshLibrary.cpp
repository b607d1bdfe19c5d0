/*
 * Finds meshes by name, trying the built-in primitives before OBJ files under the content root.
 * Check and Find share Load, which keeps one entry per resolved path, failures included, so a file
 * is read once whichever asks first.
 */
#include "engine/render/MeshLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/TextResources.h"
#include "engine/core/Value.h"
#include "engine/render/MeshName.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ObjMeshFile.h"

namespace engine {

namespace fs = std::filesystem;

std::string MeshKind::Check(const std::string& name) {
    return MeshLibrary::Get().Check(name);
}

MeshLibrary& MeshLibrary::Get() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::Entry& MeshLibrary::Load(const std::string& name) {
    const fs::path& root = TextResources::ContentRoot();
    // "crate" becomes meshes/crate.obj under the root, while "props/crate.obj" is taken from the
    // root as it stands.
    bool isPath = name.size() > 4 && name.compare(name.size() - 4, 4, ".obj") == 0;
    fs::path file = isPath ? root / name : root / "meshes" / (name + ".obj");
    std::string key = file.string();
    if (auto it = _files.find(key); it != _files.end()) return it->second;
    // Filed before loading, so a failure is remembered as an entry with an error and no mesh. The
    // reference stays valid when the map grows later.
    Entry& e = _files[key];
    if (!isPath && name.find('/') != std::string::npos) {
        e.error = "mesh \"" + name + "\": a mesh path ends in .obj";
    } else if (!fs::is_regular_file(file)) {
        e.error = "no mesh \"" + name + "\" (not a primitive, and no " + file.string() + ")";
    } else {
        try {
            e.mesh = ObjMeshFile::Load(file.string());
        } catch (const DataError& err) {
            e.error = std::string("mesh \"") + name + "\": " + err.what();
        }
    }
    return e;
}

std::string MeshLibrary::Check(const std::string& name) {
    if (name.empty() || MeshPrimitives::IsPrimitive(name)) return {};
    return Load(name).error;
}

std::shared_ptr<const MeshData> MeshLibrary::Find(const std::string& name) {
    if (auto p = MeshPrimitives::Find(name)) return p;
    // An empty name means no mesh and is not logged.
    if (name.empty()) return nullptr;
    Entry& e = Load(name);
    if (!e.mesh && !e.logged) {
        e.logged = true;
        Log::Error("{}", e.error);
    }
    return e.mesh;
}

}  // namespace engine
