#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <utility>

namespace engine {

// The screen-class pattern: a new layer of class L is set up and, when its set-up
// succeeds, becomes the only child of `scene`; a layer whose set-up fails is destroyed.
// The layer is made with the scene's engine and `args`.
template <class L, class... Args>
std::unique_ptr<Scene> createSceneWithLayer(std::unique_ptr<Scene> scene, Args&&... args) {
    auto layer = std::make_unique<L>(scene->engine(), std::forward<Args>(args)...);
    if (layer->init()) scene->addChild(std::move(layer), 0);
    return scene;
}

template <class L, class... Args>
std::unique_ptr<Scene> createSceneWithLayer(Engine& engine, Args&&... args) {
    return createSceneWithLayer<L>(Scene::create(engine), std::forward<Args>(args)...);
}

}  // namespace engine
