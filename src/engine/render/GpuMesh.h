#pragma once
// A mesh on the GPU: vertex and index buffers in a vertex array, plus per-instance model
// matrices read from a shared instance buffer at a given offset (GLES 3.0 has no base instance,
// so each batch points the instance attributes at its own slice).
#include "engine/render/MeshData.h"

namespace engine {

class GpuMesh {
public:
    static constexpr unsigned INSTANCE_ATTRIBUTE = 3;  // four vec4 columns: 3..6

    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Bind(unsigned instanceBuffer, size_t firstInstance) const;
    void DrawInstanced(int instances) const;
    int triangles() const { return _indexCount / 3; }

private:
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    int _indexCount = 0;
};

}  // namespace engine
