#pragma once
// A mesh on the GPU: vertex and index buffers in a vertex array, plus per-instance model
// matrices read from a slice of a shared instance buffer. Where the driver has base instances
// the draw names where its slice starts; GLES 3.0 has none, so there each draw points the
// instance attributes at its slice instead.
#include "engine/render/MeshData.h"

namespace engine {

class GpuMesh {
public:
    static constexpr unsigned INSTANCE_ATTRIBUTE = 3;  // four vec4 columns: 3..6

    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `instances` copies, their matrices from `firstInstance` on in `instanceBuffer`.
    void Draw(unsigned instanceBuffer, size_t firstInstance, int instances) const;
    int triangles() const { return _indexCount / 3; }

private:
    enum class BaseInstance { None, Core, Ext };
    static BaseInstance BaseInstanceOfThisContext();
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _indexCount = 0;
    BaseInstance _baseInstance = BaseInstance::None;
};

}  // namespace engine
