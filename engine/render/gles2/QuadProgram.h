#pragma once

#include "engine/render/gles2/GlHandle.h"

#include <string>

namespace engine::gles2 {

// The one shader program of the renderer: textured quads, each vertex with a colour that
// multiplies the texture (tint and opacity), in GLSL ES 1.00 so WebGL 1 runs it too.
class QuadProgram {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kTexCoord = 1;
    static constexpr GLuint kColor = 2;

    // Compiles and links in the current context; false with the compiler's log in `error`.
    bool build(std::string& error);
    bool isBuilt() const { return bool(program_); }
    // Makes it current, its projection mapping `designWidth` x `designHeight` (y up) onto
    // the whole viewport.
    void use(float designWidth, float designHeight) const;
    // Forgets the program of a lost context without freeing it.
    void abandon() { program_.abandon(); }

private:
    ProgramHandle program_;
    GLint sampler_ = -1;
    GLint scale_ = -1;
};

}  // namespace engine::gles2
