#pragma once
// A framebuffer object with a colour and a depth buffer: where offscreen frames are drawn and
// read back from.
#include "engine/core/Image.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Resize(int width, int height);  // (re)creates the buffers when the size changes
    unsigned framebuffer() const { return _fbo; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    void Release();
    unsigned _fbo = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

// Reads the bound read framebuffer into `out` (rows top to bottom, opaque).
void ReadPixels(unsigned framebuffer, int width, int height, Image& out);

}  // namespace engine
