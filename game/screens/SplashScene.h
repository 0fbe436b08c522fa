#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

// The first screen: seven letters fly up into a row spelling LOADING, then after 2.5 s
// the main menu fades in. It takes no input.
class SplashScene : public engine::Layer {
public:
    using Layer::Layer;
    static constexpr int kLetterCount = 7;

    ~SplashScene() override;
    bool init() override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

    void GoToMainMenuScene(float dt);

    std::string_view screenName() const override { return "SplashScene"; }

    static constexpr const char* kBackground = "Image/loadingbg.jpg";
    // The letter pictures, in the order they stand in the row.
    static const std::array<std::string, kLetterCount> loadingarray;
    // Every picture the splash shows: all that its first frame needs.
    static std::vector<std::string> pictures();

    // Where letter `i` starts and how far it moves, for a visible width `w`, from the
    // position `current` a new sprite stands at.
    static engine::Vec2 startPosition(int i, float w, engine::Vec2 current);
    static engine::Vec2 moveOffset(int i, float w, engine::Vec2 current);

private:
    // Observers of children of this layer, valid while it lives.
    std::array<engine::Sprite*, kLetterCount> letterSprites{};
};

}  // namespace game
