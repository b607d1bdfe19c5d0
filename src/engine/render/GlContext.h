#pragma once
// A current OpenGL context, from a window or from nothing at all (offscreen). Drawing code
// keeps to what both GL 3.3 core and GLES 3.0 offer, so `gles` only changes shader headers.
#include <string>

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual void MakeCurrent() = 0;
    virtual void SwapBuffers() {}
    // Where frames go when nothing else is bound: 0 for a window; offscreen contexts have no
    // default framebuffer, so their owner draws into a framebuffer object.
    virtual bool hasDefaultFramebuffer() const = 0;
    // The drawable size in pixels (for a window; offscreen contexts answer their render size).
    virtual void DrawableSize(int& width, int& height) const = 0;

    bool gles() const { return _gles; }
    const std::string& description() const { return _description; }
    // "#version ..." and precision lines for shaders of this context.
    const char* shaderHeader() const;

protected:
    bool _gles = false;
    std::string _description;
};

// The API to ask for: GL 3.3 core unless ZV_GL_API=gles asks for GLES 3.0.
bool PreferGles();

// Whether the current context draws on the CPU (llvmpipe, softpipe).
bool SoftwareRasteriser();

}  // namespace engine
