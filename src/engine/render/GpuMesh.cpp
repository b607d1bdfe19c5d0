/*
 * Uploads a mesh once into static buffers and draws it many times with per-instance matrices. The
 * constructor records the vertex layout and index buffer in the vertex array; the matrix
 * attributes are only enabled there, since their buffer is known first in Draw. Draw points them
 * at the caller's buffer and issues the one call that fits the base-instance support found at
 * construction. Construction, drawing and destruction all need the GL context to be current.
 */
#include "engine/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

// epoxy gives the version as ten times the major plus the minor, so 42 is GL 4.2, where base
// instances became core.
GpuMesh::BaseInstance GpuMesh::BaseInstanceOfThisContext() {
    if (epoxy_is_desktop_gl())
        return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance")
                   ? BaseInstance::Core
                   : BaseInstance::None;
    return epoxy_has_gl_extension("GL_EXT_base_instance") ? BaseInstance::Ext : BaseInstance::None;
}

GpuMesh::GpuMesh(const MeshData& mesh)
    : _indexCount(static_cast<int>(mesh.indices.size())), _baseInstance(BaseInstanceOfThisContext()) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The vertex array remembers this binding, so it must be bound here and Draw need not name the
    // index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (unsigned i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(INSTANCE_ATTRIBUTE + i);
        // A divisor of 1 moves on once per instance instead of once per vertex, so all vertices of
        // a copy share one matrix.
        glVertexAttribDivisor(INSTANCE_ATTRIBUTE + i, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
}

void GpuMesh::Draw(unsigned instanceBuffer, size_t firstInstance, int instances) const {
    glBindVertexArray(_vao);
    // glVertexAttribPointer captures the buffer bound at that moment, so this bind has to precede
    // the loop below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // With base instances the attributes always point at the buffer's start, as the shader
    // warmer's do: a software rasteriser keys the vertex stage it builds on where they point. A
    // first launch on 2 cores takes 0.05-0.1 s less so.
    const size_t base = _baseInstance == BaseInstance::None ? firstInstance * sizeof(Mat4) : 0;
    // One attribute per matrix column, 16 bytes apart. Without base instances, firstInstance 10
    // gives a base of 640, and the columns start at 640, 656, 672 and 688.
    for (unsigned i = 0; i < 4; ++i)
        glVertexAttribPointer(INSTANCE_ATTRIBUTE + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(base + i * sizeof(Vec4)));
    const auto first = static_cast<GLuint>(firstInstance);
    switch (_baseInstance) {
        case BaseInstance::Core:
            glDrawElementsInstancedBaseInstance(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                                                instances, first);
            break;
        case BaseInstance::Ext:
            glDrawElementsInstancedBaseInstanceEXT(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                                                   instances, first);
            break;
        case BaseInstance::None:
            glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, instances);
            break;
    }
}

}  // namespace engine
