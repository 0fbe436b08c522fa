#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/ScreenFit.h"

#include <string>

namespace engine {

// The design resolution the game lays out in, and the size every host starts its surface at.
inline constexpr Size kDesignSize{800, 480};

enum class ResolutionPolicy : int {
    ExactFit = 0,  // each axis stretched on its own: the whole design area, no bars
};

// The drawing surface as the director sees it: its frame in screen pixels and the design
// resolution the game lays out in.
class GLView {
public:
    explicit GLView(std::string name, Size frameSize = kDesignSize)
        : name_(std::move(name)),
          frameSize_(frameSize) {}

    const std::string& name() const { return name_; }
    void setFrameSize(Size s) { frameSize_ = s; }
    Size frameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }

    // How the design area meets the frame: Aspect (the default) keeps its shape, Stretch is
    // the exact fit the policy names.
    void setFitMode(FitMode mode) { fitMode_ = mode; }
    FitMode fitMode() const { return fitMode_; }
    // Where the design area lands on the frame.
    ScreenFit fit() const { return ScreenFit(frameSize_, designSize_, fitMode_); }

    // The whole design area is visible under either fit.
    Size visibleSize() const { return designSize_; }
    Vec2 visibleOrigin() const { return {0, 0}; }

    // A point of the screen (pixels, origin top-left, y down) in design pixels; a point in a
    // margin lies outside the design area.
    Vec2 screenToDesign(Vec2 screenPoint) const;

private:
    std::string name_;
    Size frameSize_;
    Size designSize_ = kDesignSize;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    FitMode fitMode_ = FitMode::Aspect;
};

}  // namespace engine
