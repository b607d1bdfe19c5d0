#pragma once
// A framebuffer object with a colour and a depth buffer: where offscreen frames are drawn and
// read back from, or a smaller 3D view is drawn before it is stretched over the frame.
#include "engine/core/Image.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // How later draws may read the colour: not at all (a renderbuffer), or as a texture clamped
    // at its edges, sampled with or without linear filtering.
    enum class Sampling { None, Nearest, Linear };
    // (Re)creates the buffers when the size or the sampling changes.
    void Resize(int width, int height, Sampling sampling = Sampling::None);
    unsigned framebuffer() const { return _fbo; }
    unsigned colorTexture() const { return _sampling != Sampling::None ? _color : 0; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    void Release();
    unsigned _fbo = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    Sampling _sampling = Sampling::None;
    int _width = 0;
    int _height = 0;
};

// Reads a width×height framebuffer into `out` (rows top to bottom, opaque).
void ReadPixels(unsigned framebuffer, int width, int height, Image& out);
// Reads its rows [top, top + count), counted from the top, into `out` (width×count×4 bytes), in
// the same order and opaque.
void ReadRows(unsigned framebuffer, int width, int height, int top, int count, uint8_t* out);

}  // namespace engine
