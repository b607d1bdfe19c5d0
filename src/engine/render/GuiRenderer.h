#pragma once
// Draws the GUI's quads over the frame, back to front as listed, in runs that share a texture.
#include <vector>

#include "engine/gui/GuiDrawList.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {

class GuiRenderer {
public:
    explicit GuiRenderer(const char* shaderHeader);
    ~GuiRenderer();
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;

    // Screen pixels of the list map onto the whole target, whatever its size.
    void Render(const GuiDrawList& list, unsigned framebuffer, int width, int height, long frame);
    int drawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    ShaderProgram _program;
    int _uScreen = -1, _uTexture = -1;
    unsigned _vao = 0, _vbo = 0, _ibo = 0;
    size_t _quadCapacity = 0;
    std::vector<Vertex> _vertices;
    std::vector<const Image*> _quadTextures;  // of the quads drawn, in order
    TextureCache _textures{false};
    // Through the cache as every other texture of the GUI: sampled in the same state, so the
    // driver compiles the GUI's shader once for both.
    Image _white = WhiteImage(1);
    int _drawCalls = 0;
};

}  // namespace engine
