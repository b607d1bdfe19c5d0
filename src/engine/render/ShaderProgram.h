#pragma once
// A linked vertex + fragment program. Sources are written once for both GL 3.3 core and GLES
// 3.0; the context's header line goes in front.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Throws std::runtime_error with the compiler's log and `name`.
    void Build(const char* name, const char* header, const char* vertex, const char* fragment);
    // The same, with a header for each stage.
    void Build(const char* name, const char* vertexHeader, const char* fragmentHeader, const char* vertex,
               const char* fragment);
    void Use() const;
    unsigned id() const { return _program; }
    int Uniform(const char* uniformName) const;  // -1 when the program has none

private:
    unsigned _program = 0;
};

}  // namespace engine
