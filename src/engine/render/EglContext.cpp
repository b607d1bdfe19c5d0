#include "engine/render/EglContext.h"

#include <epoxy/egl.h>

#include <stdexcept>
#include <string>

#include "engine/render/LeakScope.h"

namespace engine {

namespace {
[[noreturn]] void Fail(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    throw std::runtime_error(std::string("offscreen GL: ") + step + " failed (EGL error " + code + ")");
}
}  // namespace

std::unique_ptr<EglContext> EglContext::Create(bool gles, int width, int height) {
    LeakScope quiet;
    std::unique_ptr<EglContext> c(new EglContext());
    c->_gles = gles;
    c->_width = width;
    c->_height = height;
    // Plain eglGetPlatformDisplay fails for this platform; the EXT entry point works.
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) Fail("eglGetPlatformDisplayEXT(surfaceless)");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) Fail("eglInitialize");
    c->_display = display;
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) Fail("eglBindAPI");

    // No surface type: surfaceless configs offer no window surfaces, which is what EGL asks for by default.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE,
                                    gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) Fail("eglChooseConfig");

    const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                3,
                                EGL_CONTEXT_MINOR_VERSION,
                                3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, gles ? esAttribs : glAttribs);
    if (context == EGL_NO_CONTEXT) Fail("eglCreateContext");
    c->_context = context;
    c->MakeCurrent();
    c->_description = std::string("EGL surfaceless ") + (gles ? "GLES 3.0" : "GL 3.3 core");
    return c;
}

EglContext::~EglContext() {
    LeakScope quiet;
    // The display is the process's one surfaceless display, shared by every context on it:
    // it stays initialised (and the driver loaded) until the process ends.
    if (_display) {
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context) eglDestroyContext(_display, _context);
    }
}

void EglContext::MakeCurrent() {
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) Fail("eglMakeCurrent");
}

void EglContext::DrawableSize(int& width, int& height) const {
    width = _width;
    height = _height;
}

void EglContext::SetSize(int width, int height) {
    _width = width;
    _height = height;
}

}  // namespace engine
