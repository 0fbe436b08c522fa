#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The parts of the screen outside the design area, in screen pixels: none, or two bands
// (left and right, or above and below) as a uniform fit leaves.
struct MarginStrips {
    std::array<Rect, 4> rects;
    int count = 0;
};

// How the design area meets a screen of another shape.
enum class FitMode {
    Aspect,   // scaled uniformly to the largest size that fits, centred; margins around it
    Stretch,  // each axis scaled on its own over the whole screen
};

// The mode named `name` ("aspect", "stretch"); nullopt for any other word.
std::optional<FitMode> fitModeNamed(std::string_view name);

// Where the design area lands on a screen, and the mapping between the two. Screen pixels
// have their origin at the top-left, y down; design pixels at the design area's bottom-left,
// y up. The design area's edges fall on whole screen pixels, so a renderer can clip to it.
class ScreenFit {
public:
    // The design area covering a screen of its own size.
    ScreenFit() = default;
    ScreenFit(Size screen, Size design, FitMode mode);

    Size screen() const { return screen_; }
    Size design() const { return design_; }
    // The design area on the screen, in screen pixels (whole numbers).
    Rect area() const { return area_; }
    // Screen pixels per design pixel on each axis (the same, to rounding, under Aspect).
    Vec2 pixelsPerDesign() const {
        return {area_.size.width / design_.width, area_.size.height / design_.height};
    }
    // Whether the design area covers the whole screen, leaving no margins.
    bool coversScreen() const;

    Vec2 screenToDesign(Vec2 screenPoint) const;
    Vec2 designToScreen(Vec2 designPoint) const;
    MarginStrips margins() const;
    // The whole screen in design pixels: the design area is (0, 0)-(design) inside it.
    Rect screenInDesign() const;

private:
    Size screen_{800, 480};
    Size design_{800, 480};
    Rect area_{{0, 0}, {800, 480}};
};

}  // namespace engine
