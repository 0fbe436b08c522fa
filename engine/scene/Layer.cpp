/*
 * A layer covers the director's visible area, anchored at its lower-left corner; once
 * listenForKeys has run, key releases reach the virtual onKeyReleased, which does nothing unless
 * overridden.
 */
#include "engine/scene/Layer.h"

#include "engine/host/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/SceneDump.h"

namespace engine {

Layer::Layer(Engine& engine) : Node(engine) {
    setAnchorPoint({0, 0});
    setContentSize(engine.director().visibleSize());
}

bool Layer::init() { return true; }

void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::listenForKeys() {
    auto keys = std::make_unique<KeyListener>();
    keys->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
    // Registered under this node, so ~Node removes the listener along with the pointer it
    // captured.
    engine().events().addListener(std::move(keys), this);
}

void Layer::describe(DumpFields& out) const {
    Node::describe(out);
    out.text("screen", screenName());
}

}  // namespace engine
