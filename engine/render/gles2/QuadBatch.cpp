#include "engine/render/gles2/QuadBatch.h"

namespace engine::gles2 {
namespace {

// The box's corners, each with the spot of the picture it shows: the picture's row 0 is its
// top, so the box's top edge (y = 1 up) takes texture row 0, as on the SDL renderer.
struct Corner {
    float x, y;  // fractions of the box, y up
    float u, v;
};
constexpr Corner kCorners[4] = {{0, 1, 0, 0}, {1, 1, 1, 0}, {1, 0, 1, 1}, {0, 0, 0, 1}};

}  // namespace

void QuadBatch::reset() {
    vertices_.clear();
    commands_.clear();
    lastTexture_ = 0;
    textureChanges_ = 0;
}

void QuadBatch::addClear(Color3 color, bool clipped) {
    Command command{Command::Kind::Clear, color};
    command.clipped = clipped;
    commands_.push_back(command);
}

void QuadBatch::addQuad(GLuint texture, bool blend, const Transform& world, Size box, Color3 tint,
                        std::uint8_t alpha, bool clipped) {
    if (texture != lastTexture_) ++textureChanges_;
    lastTexture_ = texture;
    const auto firstQuad = std::uint32_t(vertices_.size() / 4);
    for (const Corner& c : kCorners) {
        const Vec2 p = world.apply({c.x * box.width, c.y * box.height});
        vertices_.push_back({p.x, p.y, c.u, c.v, tint.r, tint.g, tint.b, alpha});
    }
    Command* last = commands_.empty() ? nullptr : &commands_.back();
    if (last && last->kind == Command::Kind::Draw && last->texture == texture && last->blend == blend &&
        last->clipped == clipped) {
        ++last->quadCount;
        return;
    }
    commands_.push_back({Command::Kind::Draw, {}, texture, blend, firstQuad, 1, clipped});
}

}  // namespace engine::gles2
