#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneFactory.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/LevelLayer.h"

#include <memory>
#include <string_view>

namespace game {

// The screen of level K (named "LevelK" in events and dumps): the one level layer, built
// from record K.
template <int K>
class Level : public LevelLayer {
    static_assert(K >= 1 && K <= kLevelCount, "levels are numbered 1..64");

public:
    explicit Level(engine::Engine& engine) : LevelLayer(engine, kLevels[K - 1]) {}
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine) {
        return engine::createSceneWithLayer<Level<K>>(engine);
    }
};

// Builds the screen of level `number`, or returns null for a number outside 1..64.
std::unique_ptr<engine::Scene> createLevelScene(engine::Engine& engine, int number);

// "Level1" to "Level64"; empty outside 1..64.
std::string_view levelScreenName(int number);

}  // namespace game
