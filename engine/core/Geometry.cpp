/*
 * Inverts affine transforms and finds the bounds of transformed rectangles.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    // A zero determinant flattens the plane, so no inverse exists; the identity is returned.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset goes back through the inverted matrix: scale 2 with tx 10 gives ia 0.5 and tx -5,
    // so 16 returns to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect transformRect(const Transform& t, const Rect& r) {
    // Rotation or a negative scale can make any corner the extreme one.
    const Vec2 corners[] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                            t.apply({r.minX(), r.maxY()}), t.apply({r.maxX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace engine
