/*
 * A scene is a node covering the visible area that takes its screen name and margin picture from
 * its first Layer child; only createWithPhysics gives it a physics world.
 */
#include "engine/scene/Scene.h"

#include "engine/host/Engine.h"
#include "engine/scene/Layer.h"

namespace engine {

Scene::Scene(Engine& engine) : Node(engine) {
    setAnchorPoint({0, 0});
    setContentSize(engine.director().visibleSize());
}

std::unique_ptr<Scene> Scene::create(Engine& engine) { return std::make_unique<Scene>(engine); }

std::unique_ptr<Scene> Scene::createWithPhysics(Engine& engine) {
    auto scene = std::make_unique<Scene>(engine);
    scene->physics_.emplace();
    return scene;
}

std::string_view Scene::screenName() const {
    for (const auto& child : children())
        if (const auto* layer = dynamic_cast<const Layer*>(child.get())) return layer->screenName();
    return "Scene";
}

// The view points into the layer's own string, so use it before that layer is freed or given other
// margin art.
std::string_view Scene::marginArt() const {
    for (const auto& child : children())
        if (const auto* layer = dynamic_cast<const Layer*>(child.get())) return layer->marginArt();
    return {};
}

}  // namespace engine
