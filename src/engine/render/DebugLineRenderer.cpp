/*
 * Turns the collected debug lines and labels into something visible over a finished 3D view.
 * Render packs the lines into a vertex buffer and draws them with one call, testing against the
 * depth already in the framebuffer. AddLabels makes no GL calls of its own: it projects each label
 * to the screen and appends quads to a copy of the GUI list. Construction, Render and destruction
 * need the GL context to be current.
 */
#include "engine/render/DebugLineRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"

namespace engine {

namespace {

const char* const VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const FRAGMENT = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

uint8_t Byte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
}

constexpr int LABEL_PIXELS = 18;

}  // namespace

DebugLineRenderer::DebugLineRenderer(const char* header) {
    _program.Build("debug lines", header, VERTEX, FRAGMENT);
    _uViewProjection = _program.Uniform("uViewProjection");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    // GL_TRUE maps the bytes 0 to 255 back to 0 to 1 for the shader.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

DebugLineRenderer::~DebugLineRenderer() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
}

// Leaves the framebuffer bound, the depth test on and face culling off, so later passes must set
// the state they need.
void DebugLineRenderer::Render(const Camera& camera, unsigned framebuffer, int width, int height) {
    const std::vector<DebugDraw::Vertex>& lines = DebugDraw::lines();
    if (lines.empty() || width <= 0 || height <= 0) return;
    _vertices.clear();
    for (const DebugDraw::Vertex& v : lines)
        _vertices.push_back({v.position.x, v.position.y, v.position.z, Byte(v.color.r), Byte(v.color.g),
                             Byte(v.color.b), Byte(v.color.a)});
    const Mat4 vp =
        camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * camera.viewMatrix();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Lines are hidden by the scene's depth but don't write their own, so they can't hide each
    // other or anything drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _program.Use();
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, &vp[0][0]);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Gives the buffer new storage on each call, so the driver need not wait for a draw still
    // using the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    // Depth writes must come back on, because clearing the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
}

// Labels are placed by projection alone, with no depth test, so unlike the lines they show through
// walls.
void DebugLineRenderer::AddLabels(const Camera& camera, const GuiDrawList& base, int width, int height,
                                  GuiDrawList& out) {
    out.screenWidth = base.screenWidth;
    out.screenHeight = base.screenHeight;
    out.quads.assign(base.quads.begin(), base.quads.end());
    // Positions are worked out in the GUI list's own screen size, so labels line up with its
    // quads; the view's size stands in when the list has none.
    const float sw = base.screenWidth > 0 ? static_cast<float>(base.screenWidth) : static_cast<float>(width);
    const float sh =
        base.screenHeight > 0 ? static_cast<float>(base.screenHeight) : static_cast<float>(height);
    const Mat4 vp = camera.projectionMatrix(sw / sh) * camera.viewMatrix();
    gui::TextLayout::Settings settings;
    settings.pixelSize = LABEL_PIXELS;
    settings.wrap = false;
    for (const DebugDraw::Label& label : DebugDraw::labels()) {
        const glm::vec4 clip = vp * glm::vec4(label.position, 1.0f);
        if (clip.w <= 0.0f) continue;  // behind the camera
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * sw;
        // GUI y runs down from the top while clip y runs up: the top edge, 1, becomes 0 and the
        // bottom edge, -1, becomes sh.
        const float y = (0.5f - clip.y / clip.w * 0.5f) * sh;
        _layout.Build(label.text, settings);
        float right = 0;
        for (const gui::PlacedGlyph& g : _layout.glyphs()) right = std::max(right, g.max.x);
        // Centres the text over the point and lifts it by one label height: text 40 wide at x 100
        // starts at 80.
        const Vec2 origin(x - right * 0.5f, y - LABEL_PIXELS);
        // A dark plate behind the text, so it reads over a lit wall.
        out.quads.push_back({origin - Vec2(4, 2),
                             origin + Vec2(right + 4, LABEL_PIXELS * 1.4f),
                             {0, 0},
                             {1, 1},
                             Color{0, 0, 0, 0.6f},
                             nullptr});
        // Glyphs follow the plate so they land on top of it. Those with `color` set get a white
        // tint, which leaves their texture's colours unchanged.
        for (const gui::PlacedGlyph& g : _layout.glyphs())
            out.quads.push_back({origin + g.min, origin + g.max, g.uvMin, g.uvMax,
                                 g.color ? Color{1, 1, 1, 1} : label.color, g.texture});
    }
}

}  // namespace engine
