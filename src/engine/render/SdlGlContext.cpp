/*
 * Puts an OpenGL 3.3 core or GLES 3.0 context on a window that the caller made and keeps. The
 * attributes go to SDL first, then the window is made, then Create builds the context and makes it
 * current, so GL calls can follow at once. Failures in Create and MakeCurrent become exceptions
 * carrying SDL's own text.
 */
#include "engine/render/SdlGlContext.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/render/LeakScope.h"

namespace engine {

void SdlGlContext::RequestAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::unique_ptr<SdlGlContext> SdlGlContext::Create(SDL_Window* window, bool gles) {
    LeakScope quiet;
    // Owned from here on, so a throw below still runs the destructor, which deletes the context if
    // there is one.
    std::unique_ptr<SdlGlContext> c(new SdlGlContext());
    c->_window = window;
    c->_gles = gles;
    c->_context = SDL_GL_CreateContext(window);
    if (!c->_context) throw std::runtime_error(std::string("GL context: ") + SDL_GetError());
    c->MakeCurrent();
    c->_description =
        std::string("SDL window ") + SDL_GetCurrentVideoDriver() + (gles ? " GLES 3.0" : " GL 3.3 core");
    return c;
}

SdlGlContext::~SdlGlContext() {
    LeakScope quiet;
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
}

void SdlGlContext::MakeCurrent() {
    if (SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) != 0)
        throw std::runtime_error(std::string("SDL_GL_MakeCurrent: ") + SDL_GetError());
}

void SdlGlContext::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void SdlGlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void SdlGlContext::SetVsync(bool on) {
    // Adaptive first (late frames tear rather than wait a whole refresh), then plain vsync.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Also reached with `on` true when adaptive sync is refused; a refusal of plain vsync is not
    // reported.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace engine
