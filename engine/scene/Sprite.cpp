/*
 * Draws one picture in the node's colour at its content size, which the constructor and setImage
 * both take from the picture's design size.
 */
#include "engine/scene/Sprite.h"

#include "engine/host/Engine.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/scene/SceneDump.h"

namespace engine {

Sprite::Sprite(Engine& engine, std::string_view imagePath)
    : Node(engine),
      picture_(engine.resources(), imagePath) {
    setContentSize(picture_.designSize());
}

void Sprite::setImage(std::string_view imagePath) {
    picture_ = PictureRef(engine().resources(), imagePath);
    setContentSize(picture_.designSize());
}

void Sprite::draw(Canvas& canvas, const Transform& world, float opacity) const {
    // A picture without an image draws nothing, while the node keeps its place in the tree.
    if (const auto& image = picture_.image()) canvas.drawImage(image, world, contentSize(), color(), opacity);
}

void Sprite::describe(DumpFields& out) const {
    Node::describe(out);
    out.text("image", picture_.path());
}

}  // namespace engine
