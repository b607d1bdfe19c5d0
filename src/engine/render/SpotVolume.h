#pragma once
// A closed cone that holds everything a spot light can reach: its apex at the light, its cap at
// the light's range, its sides just outside the outer angle. The renderer rasterises it into
// the stencil buffer so that only the pixels it covers pay for that light's shading.
#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace engine {

class Light;

class SpotVolume {
public:
    static constexpr int SEGMENTS = 16;
    // Wider cones cover nearly the whole view and save nothing.
    static constexpr float MAX_ANGLE = 150.0f;

    SpotVolume();
    const MeshData& mesh() const { return _mesh; }
    // The cone's placement for `light`; false when the light is not a spot or too wide a one.
    static bool ModelFor(const Light& light, Mat4& model);
    // The part of the screen (normalised device x0, y0, x1, y1) that the cone placed by `model`
    // can cover, seen through `viewProj`; the part behind the near plane is cut off. Empty
    // (x0 >= x1) when the whole cone is behind the camera.
    Vec4 ScreenRect(const Mat4& viewProj, const Mat4& model) const;

private:
    MeshData _mesh;  // unit cone: apex at the origin, cap of radius 1 at z = 1
};

}  // namespace engine
