/*
 * Draws one picture and turns touches into clicks: the constructor sizes the node from the
 * picture, then registers a listener whose two handlers share one rectangle test.
 */
#include "engine/scene/Button.h"

#include "engine/host/Engine.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/scene/SceneDump.h"

namespace engine {

Button::Button(Engine& engine, std::string_view normalImage)
    : Node(engine),
      picture_(engine.resources(), normalImage) {
    setContentSize(picture_.designSize());
    auto listener = std::make_unique<TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const Touch& touch, Event*) { return hitTest(touch.location()); };
    listener->onTouchEnded = [this](const Touch& touch, Event*) {
        // Tested again at the release point, so a press dragged off the button ends without a
        // click.
        if (onClick_ && hitTest(touch.location())) onClick_(this);
    };
    engine.events().addListener(std::move(listener), this);
}

bool Button::hitTest(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect{{0, 0}, contentSize()}.containsPoint(local);
}

void Button::draw(Canvas& canvas, const Transform& world, float opacity) const {
    // Without an image nothing is drawn, yet touches can still land, since the hit test reads the
    // content size and not the picture.
    if (const auto& image = picture_.image()) canvas.drawImage(image, world, contentSize(), color(), opacity);
}

void Button::describe(DumpFields& out) const {
    Node::describe(out);
    out.text("image", picture_.path());
}

}  // namespace engine
