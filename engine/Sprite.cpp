/*
 * Shows one picture as a node: setting a path looks it up in the engine's resources, and drawing
 * passes it to the canvas.
 */
#include "engine/Sprite.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"

#include <nlohmann/json.hpp>

namespace engine {

Sprite::Sprite(std::string_view imagePath) { setImage(imagePath); }

void Sprite::setImage(std::string_view imagePath) {
    imagePath_ = imagePath;
    image_ = engine().resources().image(imagePath);
    // Without a picture the size falls back to the default, dropping the old one's.
    setContentSize(image_ ? Size{float(image_->width()), float(image_->height())} : Size{});
}

void Sprite::draw(Canvas& canvas, const Transform& world, float opacity) const {
    if (image_) canvas.drawImage(image_, world, contentSize(), color(), opacity);
}

void Sprite::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["image"] = imagePath_;
}

}  // namespace engine
