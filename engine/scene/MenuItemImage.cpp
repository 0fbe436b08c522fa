/*
 * A button holds a normal picture and an optional pressed one, and selected_ decides which of them
 * is drawn. Its menu switches that flag as a touch moves and calls activate() when the touch ends
 * on the button.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/host/Engine.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/scene/SceneDump.h"

namespace engine {

MenuItemImage::MenuItemImage(Engine& engine, std::string_view normalImage, std::string_view pressedImage,
                             Callback callback)
    : Node(engine),
      normal_(engine.resources(), normalImage),
      callback_(std::move(callback)) {
    if (!pressedImage.empty()) pressed_.emplace(engine.resources(), pressedImage);
    // The normal picture alone sets the size, which is also the area that Menu tests for touches.
    setContentSize(normal_.designSize());
}

void MenuItemImage::activate() {
    if (callback_) callback_(this);
}

void MenuItemImage::setNormalImage(std::string_view normalImage) {
    normal_ = PictureRef(engine().resources(), normalImage);
    setContentSize(normal_.designSize());
}

const std::string& MenuItemImage::shownImagePath() const {
    return selected_ && pressed_ ? pressed_->path() : normal_.path();
}

void MenuItemImage::draw(Canvas& canvas, const Transform& world, float opacity) const {
    const std::shared_ptr<const Image>* image = &normal_.image();
    // Without an image for the pressed picture the normal one stays; either is drawn at
    // contentSize(), so pressing does not alter the button's size.
    if (selected_ && pressed_ && pressed_->image()) image = &pressed_->image();
    if (*image) canvas.drawImage(*image, world, contentSize(), color(), opacity);
}

void MenuItemImage::releaseOwnPictures() {
    normal_.release();
    if (pressed_) pressed_->release();
}

void MenuItemImage::describe(DumpFields& out) const {
    Node::describe(out);
    out.text("image", normal_.path());
    out.text("pressedImage", pressed_ ? pressed_->path() : std::string());
    out.text("shownImage", shownImagePath());
}

}  // namespace engine
