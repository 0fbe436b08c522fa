#pragma once

#include "engine/core/ScreenFit.h"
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
    // Design pixels (y up) to clip space.
    struct Projection {
        Vec2 scale;
        Vec2 offset;
    };
    // The projection that puts the design area where `fit` puts it on a viewport of the
    // whole screen.
    static Projection projectionFor(const ScreenFit& fit);
    // Makes it current with `projection`.
    void use(const Projection& projection) const;
    // Forgets the program of a lost context without freeing it.
    void abandon() { program_.abandon(); }

private:
    ProgramHandle program_;
    GLint sampler_ = -1;
    GLint scale_ = -1;
    GLint offset_ = -1;
};

}  // namespace engine::gles2
