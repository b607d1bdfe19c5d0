#pragma once
// An offscreen context with no display server at all: Mesa's surfaceless EGL platform. There is
// no default framebuffer; the renderer draws into its own framebuffer object.
#include <memory>

#include "engine/render/GlContext.h"

namespace engine {

class EglContext final : public GlContext {
public:
    // Throws std::runtime_error naming the step that failed.
    static std::unique_ptr<EglContext> Create(bool gles, int width, int height);
    ~EglContext() override;

    void MakeCurrent() override;
    bool hasDefaultFramebuffer() const override { return false; }
    void DrawableSize(int& width, int& height) const override;
    void SetSize(int width, int height);

private:
    EglContext() = default;
    void* _display = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
