/*
 * Places the design area on the screen once, in the constructor, and derives the rest from that
 * rectangle. Both point mappings scale by the ratio of area to design size and flip y, since the
 * two spaces count it in opposite directions. The margins are what the area leaves of the screen.
 */
#include "engine/core/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<FitMode> fitModeNamed(std::string_view name) {
    if (name == "aspect") return FitMode::Aspect;
    if (name == "stretch") return FitMode::Stretch;
    return std::nullopt;
}

ScreenFit::ScreenFit(Size screen, Size design, FitMode mode) : screen_(screen), design_(design) {
    // A size of zero or less gives no usable scale, so the area is simply the screen.
    if (screen.width <= 0 || screen.height <= 0 || design.width <= 0 || design.height <= 0) {
        area_ = {{0, 0}, screen};
        return;
    }
    if (mode == FitMode::Stretch) {
        area_ = {{0, 0}, screen};
        return;
    }
    // The smaller ratio wins so that both axes fit: 800x480 on 1000x480 gives min(1.25, 1) = 1, an
    // 800x480 area.
    const float scale = std::min(screen.width / design.width, screen.height / design.height);
    // Rounded, so that the area's edges are whole pixels; the axis that fills the screen fills it exactly.
    const float width = std::clamp(std::round(design.width * scale), 1.0f, screen.width);
    const float height = std::clamp(std::round(design.height * scale), 1.0f, screen.height);
    // Floor keeps the origin whole when the spare pixels are odd: 201 left over puts 100 before
    // the area and 101 after.
    area_ = {{std::floor((screen.width - width) / 2), std::floor((screen.height - height) / 2)},
             {width, height}};
}

bool ScreenFit::coversScreen() const { return area_.origin == Vec2{0, 0} && area_.size == screen_; }

Vec2 ScreenFit::screenToDesign(Vec2 screenPoint) const {
    if (area_.size.width <= 0 || area_.size.height <= 0) return {};
    // Multiplied by design over screen size, as the seed's exact fit did, so a stretched
    // screen maps every point to the very same design point.
    const float sx = design_.width / area_.size.width;
    const float sy = design_.height / area_.size.height;
    // The area's maxY() is its lower edge on screen, which is design y 0. Points in a margin come
    // out negative or beyond the design size.
    return {(screenPoint.x - area_.origin.x) * sx, (area_.maxY() - screenPoint.y) * sy};
}

Vec2 ScreenFit::designToScreen(Vec2 designPoint) const {
    const Vec2 k = pixelsPerDesign();
    return {area_.origin.x + designPoint.x * k.x, area_.maxY() - designPoint.y * k.y};
}

Rect ScreenFit::screenInDesign() const {
    // Screen y runs down, so the bottom-left corner is at y = height.
    const Vec2 bottomLeft = screenToDesign({0, screen_.height});
    const Vec2 topRight = screenToDesign({screen_.width, 0});
    return {bottomLeft, {topRight.x - bottomLeft.x, topRight.y - bottomLeft.y}};
}

MarginStrips ScreenFit::margins() const {
    MarginStrips out;
    const auto add = [&out](float x, float y, float w, float h) {
        if (w > 0 && h > 0) out.rects[std::size_t(out.count++)] = {{x, y}, {w, h}};
    };
    const Rect& a = area_;
    // The side bands take the full height and the other two only the area's width, so no corner is
    // covered twice.
    add(0, 0, a.minX(), screen_.height);
    add(a.maxX(), 0, screen_.width - a.maxX(), screen_.height);
    add(a.minX(), 0, a.size.width, a.minY());
    add(a.minX(), a.maxY(), a.size.width, screen_.height - a.maxY());
    return out;
}

}  // namespace engine
