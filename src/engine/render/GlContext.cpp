#include "engine/render/GlContext.h"

#include <cstdlib>
#include <cstring>

namespace engine {

const char* GlContext::shaderHeader() const {
    return _gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
                   "sampler2DShadow;\n"
                 : "#version 330 core\n";
}

bool PreferGles() {
    const char* api = std::getenv("ZV_GL_API");
    return api && std::strcmp(api, "gles") == 0;
}

}  // namespace engine
