#pragma once
// Draws the debug view's lines over a rendered 3D view (depth-tested against it, so walls hide
// what is behind them) and lays its labels out as GUI quads at their points on the screen.
#include <vector>

#include "engine/gui/GuiDrawList.h"
#include "engine/gui/TextLayout.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;

class DebugLineRenderer {
public:
    explicit DebugLineRenderer(const char* header);
    ~DebugLineRenderer();
    DebugLineRenderer(const DebugLineRenderer&) = delete;
    DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;

    void Render(const Camera& camera, unsigned framebuffer, int width, int height);
    // `base` with the labels on top, in `out`.
    void AddLabels(const Camera& camera, const GuiDrawList& base, int width, int height, GuiDrawList& out);

private:
    struct Vertex {
        float x, y, z;
        uint8_t r, g, b, a;
    };
    ShaderProgram _program;
    int _uViewProjection = -1;
    unsigned _vao = 0, _vbo = 0;
    std::vector<Vertex> _vertices;
    gui::TextLayout _layout;
};

}  // namespace engine
