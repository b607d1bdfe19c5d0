#pragma once
// Meshes by name: a primitive (box, plane, quad, sphere, cylinder, capsule), NAME for
// meshes/NAME.obj under the content folder, or a content path ending in ".obj". Files are read
// once; a broken one is reported where the scene names it.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/MeshData.h"

namespace engine {

class MeshLibrary {
public:
    static MeshLibrary& Get();
    // Empty when the mesh exists and reads, else why not.
    std::string Check(const std::string& name);
    // Null (with the reason logged once) when it cannot be had.
    std::shared_ptr<const MeshData> Find(const std::string& name);

private:
    MeshLibrary() = default;
    struct Entry {
        std::shared_ptr<const MeshData> mesh;
        std::string error;
        bool logged = false;
    };
    Entry& Load(const std::string& name);
    std::unordered_map<std::string, Entry> _files;  // by resolved path or name
};

}  // namespace engine
