#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace game {

// The closing picture after the last level; the back key returns to the main menu.
class comingSoonScene : public engine::Layer {
public:
    using Layer::Layer;
    ~comingSoonScene() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    std::string_view screenName() const override { return "comingSoonScene"; }
};

}  // namespace game
