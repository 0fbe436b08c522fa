#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/ScreenFit.h"

#include <memory>

namespace engine {

class Image;

// The seam the node tree draws through, in design pixels (origin bottom-left, y up). The
// design area lands on the target where the canvas's fit puts it; pictures are clipped to
// it, so nothing of the node tree reaches the margins a fit keeping the design's shape
// leaves. A renderer keeps what it uploads of a picture while the picture lives; it may hold
// drawing back until the frame ends.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Brackets one frame's drawing; a renderer that batches sends its work at the end.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Where the design area sits on the target; the host sets it at start and on every resize.
    virtual void setFit(const ScreenFit&) {}
    // Whether the fit leaves margins around the design area.
    virtual bool leavesMargins() const { return false; }
    // Fills the whole target, margins included.
    virtual void clear(Color3 color) = 0;
    // Draws `surround`, a picture centred on the design area at its scale, over the margins
    // only (never under the design area), and `beyond` where the margins reach past it.
    // Nothing when the design area covers the target.
    virtual void drawMargins(const std::shared_ptr<const Image>& /*surround*/, Color3 /*beyond*/) {}
    // Draws `image` over the box (0, 0)-(w, h) mapped by `world`, its colours multiplied by
    // `tint` and its alpha by `opacity` (0 to 1), blended over what is there.
    virtual void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                           Color3 tint, float opacity) = 0;
    // Covers the whole target, margins included, with black of opacity `alpha` (0 to 1).
    virtual void fadeToBlack(float alpha) = 0;
    virtual Size designSize() const = 0;
};

}  // namespace engine
