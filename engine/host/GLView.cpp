#include "engine/host/GLView.h"

namespace engine {

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
}

Vec2 GLView::screenToDesign(Vec2 screenPoint) const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return {};
    const float sx = designSize_.width / frameSize_.width;
    const float sy = designSize_.height / frameSize_.height;
    return {screenPoint.x * sx, (frameSize_.height - screenPoint.y) * sy};
}

}  // namespace engine
