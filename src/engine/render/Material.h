#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

// How a surface looks: its colour (multiplied with its texture), the light it gives off itself,
// and how its texture is laid on. Materials are assets, shared by every renderer that names them.
struct Material {
    std::string name;
    Color color{1, 1, 1, 1};     // sRGB; alpha below 1 draws blended
    Color emission{0, 0, 0, 1};  // sRGB, added after lighting (lamps, LEDs)
    float smoothness = 0.0f;     // 0 matte .. 1 glossy highlight
    bool unlit = false;          // colour as is, no lighting (screens, decals)
    // Texture: a content path ending in ".png", or a recipe map {recipe: wood, ...}.
    std::string textureFile;
    Value textureRecipe;
    // World mapping lays the texture by world position (so scaled boxes keep their texel size):
    // `tiling` repeats per metre. Otherwise the mesh's own uv coordinates times `tiling`.
    bool worldUV = true;
    Vec2 tiling{1, 1};
    uint32_t index = 0;  // position in the library, for sorting batches

    bool hasTexture() const { return !textureFile.empty() || !textureRecipe.isNull(); }
};

}  // namespace engine
