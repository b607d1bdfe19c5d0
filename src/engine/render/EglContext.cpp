/*
 * Both factories go through Make, which takes the EGL steps in the order they depend on each
 * other: display, initialisation, API, config, optional pbuffer, context, and last making it
 * current. A step that fails throws through Fail, and the half-built object is then released by
 * its destructor, which skips handles that are still null. The context handed back is already
 * current on the calling thread. Width and height are remembered for DrawableSize, and a pbuffer
 * is also created at that size.
 */
#include "engine/render/EglContext.h"

#include <epoxy/egl.h>

#include <stdexcept>
#include <string>

#include "engine/render/LeakScope.h"

namespace engine {

namespace {
// eglGetError answers for the latest EGL call on this thread and resets the error, so no other EGL
// call may come between the failing step and this one. When a call succeeded but gave no usable
// config, the code shown is 0x3000, EGL_SUCCESS.
[[noreturn]] void Fail(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    throw std::runtime_error(std::string("offscreen GL: ") + step + " failed (EGL error " + code + ")");
}
}  // namespace

std::unique_ptr<EglContext> EglContext::Create(bool gles, int width, int height) {
    return Make(gles, width, height, -1);
}

std::unique_ptr<EglContext> EglContext::CreateWithSurface(bool gles, int width, int height, int alphaBits) {
    // Make takes a negative value to mean no surface, so without this test the caller would get a
    // context lacking the surface it asked for.
    if (alphaBits < 0) throw std::invalid_argument("alpha bits must not be negative");
    return Make(gles, width, height, alphaBits);
}

// A negative surfaceAlpha means no surface at all; zero or more is the exact number of alpha bits,
// so 0 still makes a surface, one without alpha.
std::unique_ptr<EglContext> EglContext::Make(bool gles, int width, int height, int surfaceAlpha) {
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
    // Stored only once initialisation has worked, because the destructor makes its EGL calls
    // whenever this is set.
    c->_display = display;
    // The bound API is per-thread state that eglCreateContext reads, so it has to be chosen before
    // the context is made.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) Fail("eglBindAPI");

    // No surface type: surfaceless configs offer no window surfaces, which is what EGL asks for by default.
    const EGLint renderable = gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, renderable, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (surfaceAlpha < 0) {
        // eglChooseConfig also returns success when nothing matches, hence the separate test of
        // the count.
        if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0)
            Fail("eglChooseConfig");
    } else {
        // Sizes asked of eglChooseConfig are least sizes: the exact one is picked from its list.
        const EGLint pbufferAttribs[] = {EGL_SURFACE_TYPE,
                                         EGL_PBUFFER_BIT,
                                         EGL_RENDERABLE_TYPE,
                                         renderable,
                                         EGL_RED_SIZE,
                                         8,
                                         EGL_GREEN_SIZE,
                                         8,
                                         EGL_BLUE_SIZE,
                                         8,
                                         EGL_DEPTH_SIZE,
                                         24,
                                         EGL_STENCIL_SIZE,
                                         8,
                                         EGL_NONE};
        EGLConfig configs[64];
        if (!eglChooseConfig(display, pbufferAttribs, configs, 64, &count)) Fail("eglChooseConfig(pbuffer)");
        for (EGLint i = 0; i < count && !config; ++i) {
            EGLint r = 0, g = 0, b = 0, a = 0, d = 0, st = 0;
            eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
            eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
            eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
            eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
            eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &d);
            eglGetConfigAttrib(display, configs[i], EGL_STENCIL_SIZE, &st);
            // Alpha is not part of the request and is matched only here: with surfaceAlpha 0, a
            // config with 8 alpha bits is passed over. The first exact match ends the loop, and at
            // most 64 configs are looked at.
            if (r == 8 && g == 8 && b == 8 && a == surfaceAlpha && d == 24 && st == 8) config = configs[i];
        }
        if (!config) Fail("eglChooseConfig(pbuffer of that format)");
        const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        c->_surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
        if (c->_surface == EGL_NO_SURFACE) Fail("eglCreatePbufferSurface");
    }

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
        // Unbinding comes first because EGL puts off destroying a context or surface for as long
        // as it is current.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context) eglDestroyContext(_display, _context);
        if (_surface) eglDestroySurface(_display, _surface);
    }
}

void EglContext::MakeCurrent() {
    EGLSurface surface = _surface ? _surface : EGL_NO_SURFACE;
    if (!eglMakeCurrent(_display, surface, surface, _context)) Fail("eglMakeCurrent");
}

void EglContext::DrawableSize(int& width, int& height) const {
    width = _width;
    height = _height;
}

// Changes only what DrawableSize answers; an existing pbuffer keeps the size it was created with.
void EglContext::SetSize(int width, int height) {
    _width = width;
    _height = height;
}

}  // namespace engine
