/*
 * Builds one shader pair and an empty vertex array at construction, then copies a texture's colour
 * over a framebuffer in Draw. Draw leaves depth test, blending and culling off, so a later pass
 * that needs them must enable them again.
 */
#include "engine/render/Upscaler.h"

#include <epoxy/gl.h>

#include "engine/render/GlContext.h"

namespace engine {

namespace {

// Vertex ids 0, 1, 2 give corners (0,0), (2,0), (0,2), so clip positions (-1,-1), (3,-1), (-1,3):
// the triangle covers the view, with vUv 0..1 inside it.
const char* const VERTEX = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const FRAGMENT = R"(
uniform sampler2D uView;
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uView, vUv).rgb, 1.0);
}
)";

}  // namespace

Upscaler::Upscaler(const char* shaderHeader) {
    if (SoftwareRasteriser()) _sampling = RenderTarget::Sampling::Nearest;
    _program.Build("upscale", shaderHeader, VERTEX, FRAGMENT);
    _uView = _program.Uniform("uView");
    glGenVertexArrays(1, &_vao);
}

Upscaler::~Upscaler() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void Upscaler::Draw(unsigned texture, unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    _program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(_uView, 0);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth clears obey this mask too; left off, it would silently disable them afterwards.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
