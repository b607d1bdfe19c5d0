/*
 * Turns a list of GUI quads into one vertex buffer and draws it with as few calls as the list's
 * order allows. Render drops invisible quads, fills the vertex and texture lists in step, grows
 * the GPU buffers when needed, uploads, and then issues one draw per run of equal textures. The
 * buffers and lists are kept between frames, so a steady GUI allocates little. The GL context must
 * be current throughout.
 */
#include "engine/render/GuiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Maps pixels with the origin at the top left and y downwards to clip space. On an 800 by 600
// screen, (400, 150) becomes (0, 0.5).
const char* const VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const FRAGMENT = R"(
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

// Clamping first keeps out-of-range colours from wrapping round in the byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t Byte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GuiRenderer::GuiRenderer(const char* header) {
    _program.Build("gui", header, VERTEX, FRAGMENT);
    _uScreen = _program.Uniform("uScreen");
    _uTexture = _program.Uniform("uTexture");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes back to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

GuiRenderer::~GuiRenderer() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
}

void GuiRenderer::Render(const GuiDrawList& list, unsigned framebuffer, int width, int height, long frame) {
    _drawCalls = 0;
    // Runs even when the list is empty, so the cache still hears of frames without a GUI.
    _textures.Collect(frame);
    if (list.quads.empty()) return;
    _vertices.clear();
    _quadTextures.clear();
    for (const GuiQuad& q : list.quads) {
        // Invisible quads (a look area is one over half the screen) cost a software
        // rasteriser as much as visible ones.
        if (q.color.a <= 0.0f) continue;
        // Pushed together with exactly four vertices, so quad i of this list owns vertices 4i to
        // 4i + 3; the draw loop counts on that.
        _quadTextures.push_back(q.texture);
        uint8_t r = Byte(q.color.r), g = Byte(q.color.g), b = Byte(q.color.b), a = Byte(q.color.a);
        _vertices.push_back({q.min.x, q.min.y, q.uvMin.x, q.uvMin.y, r, g, b, a});
        _vertices.push_back({q.max.x, q.min.y, q.uvMax.x, q.uvMin.y, r, g, b, a});
        _vertices.push_back({q.max.x, q.max.y, q.uvMax.x, q.uvMax.y, r, g, b, a});
        _vertices.push_back({q.min.x, q.max.y, q.uvMin.x, q.uvMax.y, r, g, b, a});
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t n = _quadTextures.size();
    if (n == 0) return;
    if (n > _quadCapacity) {
        // Half as much again is reserved, and never less than 256 quads, so a slowly growing GUI
        // does not reallocate each frame: 300 quads reserve 450, 10 reserve 256.
        _quadCapacity = std::max<size_t>(n * 3 / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadCapacity * 4 * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        std::vector<uint32_t> indices(_quadCapacity * 6);
        // The index pattern depends only on a quad's position, so it is rebuilt only on growth.
        // Quad 1 gets 4, 5, 6 and 4, 6, 7, two triangles sharing a diagonal.
        for (uint32_t i = 0; i < _quadCapacity; ++i) {
            uint32_t* q = &indices[static_cast<size_t>(i) * 6];
            q[0] = i * 4, q[1] = i * 4 + 1, q[2] = i * 4 + 2, q[3] = i * 4, q[4] = i * 4 + 2,
            q[5] = i * 4 + 3;
        }
        // The vertex array is already bound, so it records this index buffer for later frames too.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                    _vertices.data());

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    float sw = list.screenWidth > 0 ? float(list.screenWidth) : float(width);
    float sh = list.screenHeight > 0 ? float(list.screenHeight) : float(height);
    glUniform2f(_uScreen, sw, sh);
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);

    size_t start = 0;
    // Only neighbours are merged, because blending depends on the order. Textures A, A, B make two
    // draws, the second starting 2 * 6 * 4 = 48 bytes into the indices.
    while (start < n) {
        const Image* texture = _quadTextures[start];
        size_t end = start + 1;
        while (end < n && _quadTextures[end] == texture) ++end;
        // A quad without a texture samples white, which leaves its vertex colour unchanged.
        glBindTexture(GL_TEXTURE_2D, _textures.Get(texture ? *texture : _white));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(start * 6 * sizeof(uint32_t)));
        ++_drawCalls;
        start = end;
    }
    // Blending is switched off again, while the depth test and face culling stay disabled on
    // return.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
