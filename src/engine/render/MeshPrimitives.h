#pragma once
// The built-in shapes, all centred on the origin: box 1×1×1; plane 10×10 facing +y; quad 1×1
// in the xy plane facing −z (towards a camera behind it); sphere of diameter 1; cylinder and
// capsule of radius 0.5 and height 2 along y.
#include <memory>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine::MeshPrimitives {

// Null when `name` is not a primitive.
std::shared_ptr<const MeshData> Find(std::string_view name);
bool IsPrimitive(std::string_view name);

}  // namespace engine::MeshPrimitives
