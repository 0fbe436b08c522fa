#include "engine/scene/Scene.h"

#include "engine/host/Engine.h"
#include "engine/scene/Layer.h"

namespace engine {

Scene::Scene() {
    setAnchorPoint({0, 0});
    setContentSize(Engine::current().director().visibleSize());
}

std::unique_ptr<Scene> Scene::create() { return std::make_unique<Scene>(); }

std::unique_ptr<Scene> Scene::createWithPhysics() {
    auto scene = std::make_unique<Scene>();
    scene->physics_.emplace();
    return scene;
}

std::string_view Scene::screenName() const {
    for (const auto& child : children())
        if (const auto* layer = dynamic_cast<const Layer*>(child.get())) return layer->screenName();
    return "Scene";
}

}  // namespace engine
