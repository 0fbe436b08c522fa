#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MenuItemImage;
}

namespace game {

// The hub: play leads to the level select; more games and privacy ask the host to open its
// pages; the back key asks the host to close the app; the speaker in the corner (and the M
// key) turns sound and music off and on.
class MainMenuScene : public engine::Layer {
public:
    using Layer::Layer;
    ~MainMenuScene() override;
    bool init() override;
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    void GoToLevelScene(engine::Node* sender);
    void GoToMorePage(engine::Node* sender);
    void GoToPrivacy(engine::Node* sender);
    void ToggleSound(engine::Node* sender);

    std::string_view screenName() const override { return "MainMenuScene"; }

    static constexpr const char* kBackground = "Image/mainpage.png";
    // Every picture the menu shows, the speaker's both ways.
    static std::vector<std::string> pictures();

private:
    const char* speakerImage();
    engine::MenuItemImage* speaker = nullptr;  // in this layer's menu, living as long as it does
};

}  // namespace game
