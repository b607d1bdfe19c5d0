#pragma once
// An offscreen context with no display server at all: Mesa's surfaceless EGL platform. There is
// no default framebuffer unless it is made with a surface; the renderer draws into its own
// framebuffer object.
#include <memory>

#include "engine/render/GlContext.h"

namespace engine {

class EglContext final : public GlContext {
public:
    // Throws std::runtime_error naming the step that failed.
    static std::unique_ptr<EglContext> Create(bool gles, int width, int height);
    // One whose default framebuffer is an offscreen (pbuffer) surface of 8-bit colour with
    // `alphaBits` of alpha and 24-bit depth with 8-bit stencil, as a window's would be.
    static std::unique_ptr<EglContext> CreateWithSurface(bool gles, int width, int height, int alphaBits);
    ~EglContext() override;

    void MakeCurrent() override;
    bool hasDefaultFramebuffer() const override { return _surface != nullptr; }
    void DrawableSize(int& width, int& height) const override;
    void SetSize(int width, int height);

private:
    EglContext() = default;
    static std::unique_ptr<EglContext> Make(bool gles, int width, int height, int surfaceAlpha);
    void* _display = nullptr;
    void* _context = nullptr;
    void* _surface = nullptr;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
