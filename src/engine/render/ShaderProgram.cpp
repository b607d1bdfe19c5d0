/*
 * Compiles and links a vertex and a fragment shader into one GL program, throwing with the
 * driver's log when a step fails. Build comes before Use and Uniform, with a GL context current.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {
unsigned Compile(const char* name, GLenum stage, const char* header, const char* source) {
    GLuint s = glCreateShader(stage);
    // GL joins the two strings in this order, so a #version line and the #defines that the source
    // tests belong in the header.
    const char* parts[] = {header, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader ") + name +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

void ShaderProgram::Build(const char* name, const char* header, const char* vertex, const char* fragment) {
    Build(name, header, header, vertex, fragment);
}

void ShaderProgram::Build(const char* name, const char* vertexHeader, const char* fragmentHeader,
                          const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexHeader, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentHeader, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader ") + name + " (link): " + log);
    }
    // Replaced only after a good link, so a failed rebuild keeps the old program. Locations taken
    // from the old one must be looked up again.
    if (_program) glDeleteProgram(_program);
    _program = p;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Uniform(const char* uniformName) const {
    // Gives -1 for a name the linked program does not use, which glUniform calls ignore.
    return glGetUniformLocation(_program, uniformName);
}

}  // namespace engine
