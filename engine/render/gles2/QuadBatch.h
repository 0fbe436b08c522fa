#pragma once

#include "engine/core/Geometry.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace engine::gles2 {

// One corner of a quad as the shader reads it: design pixels, texture spot, colour.
struct QuadVertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

// A frame's drawing as GL will run it: every quad in one vertex array, and the commands
// that draw runs of them. Consecutive quads of one texture and one blend state share a
// draw call, so a frame costs no more draw calls than it has texture changes.
class QuadBatch {
public:
    struct Command {
        enum class Kind { Clear, Draw } kind;
        Color3 clearColor;
        GLuint texture = 0;
        bool blend = false;
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        // Cut to the design area (drawing of the node tree); off for the margins and the fade.
        bool clipped = false;
    };

    void reset();
    // A clear of the whole target, or of the design area alone when `clipped`.
    void addClear(Color3 color, bool clipped = false);
    // Adds the box (0, 0)-(w, h) mapped by `world` showing the whole of `texture`.
    void addQuad(GLuint texture, bool blend, const Transform& world, Size box, Color3 tint,
                 std::uint8_t alpha, bool clipped = false);

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<Command>& commands() const { return commands_; }
    // How often a drawn quad's texture differed from the one drawn before it.
    int textureChanges() const { return textureChanges_; }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<Command> commands_;
    GLuint lastTexture_ = 0;
    int textureChanges_ = 0;
};

}  // namespace engine::gles2
