#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// The art set a drawable of `drawablePixels` draws from, in pixels per design pixel: the
// twice-resolution set once the drawable is more than 1.25 times the design size on either
// axis (it would magnify the design set too far), the design set otherwise.
constexpr int contentScaleFor(Size drawablePixels, Size designSize) {
    constexpr float kDoubleAbove = 1.25f;
    return drawablePixels.width > kDoubleAbove * designSize.width ||
                   drawablePixels.height > kDoubleAbove * designSize.height
               ? 2
               : 1;
}

}  // namespace engine
