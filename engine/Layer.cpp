/*
 * A node anchored at (0, 0), as big as the director's visible size, whose description also carries
 * its screen name.
 */
#include "engine/Layer.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

namespace engine {

Layer::Layer() {
    setAnchorPoint({0, 0});
    setContentSize(Engine::current().director().visibleSize());
}

bool Layer::init() { return true; }

void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["screen"] = screenName();
}

}  // namespace engine
