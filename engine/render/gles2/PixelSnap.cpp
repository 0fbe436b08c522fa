/*
 * Rounds an upright box to whole design pixels by rebuilding its scale and offset from truncated
 * edges.
 */
#include "engine/render/gles2/PixelSnap.h"

#include <cmath>

namespace engine::gles2 {

Transform snapToDesignPixels(const Transform& world, Size box, float designHeight) {
    if (world.b != 0 || world.c != 0 || !(world.a > 0) || !(world.d > 0) || box.width <= 0 || box.height <= 0)
        return world;
    const float width = std::trunc(world.a * box.width);
    const float height = std::trunc(world.d * box.height);
    // A box under one pixel would truncate to nothing, so it stays as it was.
    if (width <= 0 || height <= 0) return world;
    const float left = std::trunc(world.tx);
    // The top is counted downwards: with height 600, ty 100.5 and a box 50 high, 449.5 becomes
    // 449, and ty comes back as 600 - 449 - 50 = 101.
    const float top = std::trunc(designHeight - (world.ty + world.d * box.height));
    return {width / box.width, 0, 0, height / box.height, left, designHeight - top - height};
}

}  // namespace engine::gles2
