#pragma once
// A mesh named in a scene (see MeshLibrary for the forms). Scene loading checks it exists.
#include "engine/render/AssetName.h"

namespace engine {

struct MeshKind {
    static constexpr const char* NAME = "mesh";
    static std::string Check(const std::string& name);  // MeshLibrary's answer
};

using MeshName = AssetName<MeshKind>;

}  // namespace engine
