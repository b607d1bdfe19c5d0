#pragma once
// Mesh files are Wavefront OBJ text, the one format every modelling tool writes: v, vt, vn and
// polygonal f lines (v, v/t, v//n, v/t/n; negative indices count back). Names of objects,
// groups, smoothing and materials are ignored; the renderer's material comes from the scene.
// OBJ is right-handed, the game is left-handed: z is mirrored on load.
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

class ObjMeshFile {
public:
    // Throws DataError with file:line:column for anything it cannot read.
    static std::shared_ptr<MeshData> Load(const std::string& path);
    static std::shared_ptr<MeshData> Parse(const std::string& text, const std::string& path);
};

}  // namespace engine
