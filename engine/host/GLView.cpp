/*
 * Keeps the design size and policy, and maps points through a fit computed anew on each call, so
 * changed sizes take effect at once.
 */
#include "engine/host/GLView.h"

namespace engine {

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
}

Vec2 GLView::screenToDesign(Vec2 screenPoint) const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return {};
    return fit().screenToDesign(screenPoint);
}

}  // namespace engine
