/*
 * Shows a normal or a pressed picture depending on whether the item is selected, and runs a
 * callback when activated. The normal picture alone sets the size, so the pressed one is stretched
 * to the same box.
 */
#include "engine/MenuItemImage.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"

#include <nlohmann/json.hpp>

namespace engine {

MenuItemImage::MenuItemImage(std::string_view normalImage, std::string_view pressedImage, Callback callback)
    : normalPath_(normalImage), pressedPath_(pressedImage), callback_(std::move(callback)) {
    normal_ = engine().resources().image(normalPath_);
    if (!pressedPath_.empty()) pressed_ = engine().resources().image(pressedPath_);
    setContentSize(normal_ ? Size{float(normal_->width()), float(normal_->height())} : Size{});
}

void MenuItemImage::activate() {
    if (callback_) callback_(this);
}

const std::string& MenuItemImage::shownImagePath() const {
    // This goes by path, while draw() goes by loaded picture: if the pressed file failed to load,
    // its path is still reported although the normal picture is drawn.
    return selected_ && !pressedPath_.empty() ? pressedPath_ : normalPath_;
}

void MenuItemImage::draw(Canvas& canvas, const Transform& world, float opacity) const {
    const auto& image = selected_ && pressed_ ? pressed_ : normal_;
    if (image) canvas.drawImage(image, world, contentSize(), color(), opacity);
}

void MenuItemImage::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["image"] = normalPath_;
    out["pressedImage"] = pressedPath_;
    out["shownImage"] = shownImagePath();
}

}  // namespace engine
