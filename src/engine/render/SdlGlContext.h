#pragma once
// The context of a desktop window. Call RequestAttributes before the window is created: the
// window's pixel format follows them.
#include <memory>

#include "engine/render/GlContext.h"

struct SDL_Window;

namespace engine {

class SdlGlContext final : public GlContext {
public:
    static void RequestAttributes(bool gles);
    // Throws std::runtime_error with SDL's reason.
    static std::unique_ptr<SdlGlContext> Create(SDL_Window* window, bool gles);
    ~SdlGlContext() override;

    void MakeCurrent() override;
    void SwapBuffers() override;
    bool hasDefaultFramebuffer() const override { return true; }
    void DrawableSize(int& width, int& height) const override;
    // Waits for the display's refresh (vsync) when it can.
    void SetVsync(bool on);

private:
    SdlGlContext() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace engine
