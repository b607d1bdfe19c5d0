#pragma once
// Stretches a smaller 3D view over the frame: one full-screen triangle sampling the view's colour
// texture, filtered linearly on a GPU. A software rasteriser (Mesa's llvmpipe) samples without
// filtering: a filtered full-screen pass costs it about as much as a quarter of the view saves
// (7 ms at 1280x720 on two threads), so the scaled path would cost more than full scale.
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Upscaler {
public:
    explicit Upscaler(const char* shaderHeader);
    ~Upscaler();
    Upscaler(const Upscaler&) = delete;
    Upscaler& operator=(const Upscaler&) = delete;

    // How the view's texture is to be sampled: made so by its render target, once.
    RenderTarget::Sampling sampling() const { return _sampling; }
    // Draws `texture` over the whole `width` x `height` of `framebuffer`, replacing what was there.
    void Draw(unsigned texture, unsigned framebuffer, int width, int height);

private:
    ShaderProgram _program;
    unsigned _vao = 0;
    int _uView = -1;
    RenderTarget::Sampling _sampling = RenderTarget::Sampling::Linear;  // Nearest on a software rasteriser
};

}  // namespace engine
