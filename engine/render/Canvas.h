#pragma once

#include "engine/core/Geometry.h"

#include <memory>

namespace engine {

class Image;

// The seam the node tree draws through, in design pixels (origin bottom-left, y up) over a
// target of the design size. A renderer keeps what it uploads of a picture while the
// picture lives; it may hold drawing back until the frame ends.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Brackets one frame's drawing; a renderer that batches sends its work at the end.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    virtual void clear(Color3 color) = 0;
    // Draws `image` over the box (0, 0)-(w, h) mapped by `world`, its colours multiplied by
    // `tint` and its alpha by `opacity` (0 to 1), blended over what is there.
    virtual void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                           Color3 tint, float opacity) = 0;
    // Covers the whole target with black of opacity `alpha` (0 to 1).
    virtual void fadeToBlack(float alpha) = 0;
    virtual Size designSize() const = 0;
};

}  // namespace engine
