/*
 * Picks the shader prologue for a context's API, and answers which API to request and whether
 * rendering runs on the CPU.
 */
#include "engine/render/GlContext.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

// GLSL wants #version first, so this goes before any shader source.
const char* GlContext::shaderHeader() const {
    return _gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
                   "sampler2DShadow;\n"
                 : "#version 330 core\n";
}

bool PreferGles() {
    const char* api = std::getenv("ZV_GL_API");
    return api && std::strcmp(api, "gles") == 0;
}

// Needs a current context; without a renderer string it answers false.
bool SoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

}  // namespace engine
