#pragma once
// A material named in a scene: an entry of content/materials.yaml. Scene loading checks that it
// exists and that its texture file does. Changing the field is all it takes to recolour an object.
#include "engine/render/AssetName.h"

namespace engine {

struct MaterialKind {
    static constexpr const char* NAME = "material";
    static std::string Check(const std::string& name);  // MaterialLibrary's answer
};

using MaterialName = AssetName<MaterialKind>;

}  // namespace engine
