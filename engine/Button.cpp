/*
 * Shows a picture that can be clicked. The constructor registers a touch listener whose callbacks
 * capture this, and a click needs the touch to both begin and end inside the box.
 */
#include "engine/Button.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"

#include <nlohmann/json.hpp>

namespace engine {

Button::Button(std::string_view normalImage) : imagePath_(normalImage) {
    image_ = engine().resources().image(imagePath_);
    // A picture that did not load leaves a zero size, and draw() skips it.
    setContentSize(image_ ? Size{float(image_->width()), float(image_->height())} : Size{});
    auto listener = std::make_unique<TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const Touch& touch, Event*) { return hitTest(touch.location()); };
    listener->onTouchEnded = [this](const Touch& touch, Event*) {
        if (onClick_ && hitTest(touch.location())) onClick_(this);
    };
    engine().events().addListener(std::move(listener), this);
}

bool Button::hitTest(Vec2 worldPoint) const {
    // In node space the box starts at (0, 0), wherever the node has been placed.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect{{0, 0}, contentSize()}.containsPoint(local);
}

void Button::draw(Canvas& canvas, const Transform& world, float opacity) const {
    if (image_) canvas.drawImage(image_, world, contentSize(), color(), opacity);
}

void Button::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["image"] = imagePath_;
}

}  // namespace engine
