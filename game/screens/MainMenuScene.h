#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace game {

// The hub: play leads to the level select; more games and privacy ask the host to open its
// pages; the back key asks the host to close the app.
class MainMenuScene : public engine::Layer {
public:
    ~MainMenuScene() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    static std::unique_ptr<engine::Scene> createScene();

    void GoToLevelScene(engine::Node* sender);
    void GoToMorePage(engine::Node* sender);
    void GoToPrivacy(engine::Node* sender);

    std::string_view screenName() const override { return "MainMenuScene"; }
};

}  // namespace game
