/*
 * Owns an offscreen framebuffer and copies framebuffers back into memory. Resize makes the colour
 * attachment a texture when it will be sampled and a renderbuffer otherwise, with depth and
 * stencil together in a second renderbuffer. The read functions take any framebuffer's id and give
 * opaque pixels, top row first. All of it needs the GL context to be current.
 */
#include "engine/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    // Textures and renderbuffers are numbered separately, so the colour must be deleted as the
    // kind it was made as. _sampling still tells which, and so may change only after this.
    if (_color && _sampling != Sampling::None) glDeleteTextures(1, &_color);
    if (_color && _sampling == Sampling::None) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed so that a second release does nothing.
    _fbo = _color = _depth = 0;
    _width = _height = 0;
}

void RenderTarget::Resize(int width, int height, Sampling sampling) {
    // An unchanged target returns at once and leaves the bindings alone, while a rebuild ends with
    // the new framebuffer bound.
    if (width == _width && height == _height && sampling == _sampling && _fbo) return;
    Release();
    // The old buffers are already gone here, so a refused size leaves the target empty.
    if (width <= 0 || height <= 0) throw std::invalid_argument("render target size must be positive");
    _width = width;
    _height = height;
    _sampling = sampling;
    const bool sampled = sampling != Sampling::None;
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_depth);
    if (sampled) {
        glGenTextures(1, &_color);
        glBindTexture(GL_TEXTURE_2D, _color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const GLint filter = sampling == Sampling::Linear ? GL_LINEAR : GL_NEAREST;
        // The texture has a single level, and GL's default minifying filter expects mipmaps;
        // without this it could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Keeps filtering at an edge from mixing in pixels of the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (sampled)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("render target incomplete: status " + std::to_string(status));
}

// Reads `count` rows starting `top` rows below the upper edge. For height 100, top 10 and count
// 20, GL starts at its row 70 and delivers image rows 29 up to 10; the swap then puts row 10
// first. The buffer must hold width×count×4 bytes.
void ReadRows(unsigned framebuffer, int width, int height, int top, int count, uint8_t* out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, and delivers them bottom first.
    glReadPixels(0, height - top - count, width, count, GL_RGBA, GL_UNSIGNED_BYTE, out);
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps in place from both ends; with an odd count the middle row stays where it is.
    for (int y = 0; y < count / 2; ++y) {
        uint8_t* a = out + y * row;
        uint8_t* b = out + (count - 1 - y) * row;
        for (size_t i = 0; i < row; ++i) std::swap(a[i], b[i]);
    }
    const size_t bytes = row * count;
    // Every fourth byte is alpha. Drawing may leave any value there, which would make the saved
    // image see-through.
    for (size_t i = 3; i < bytes; i += 4) out[i] = 255;
}

void ReadPixels(unsigned framebuffer, int width, int height, Image& out) {
    out.width = width;
    out.height = height;
    // Widened before multiplying, so the product is not computed as an int.
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    ReadRows(framebuffer, width, height, 0, height, out.rgba.data());
    ++out.version;
}

}  // namespace engine
