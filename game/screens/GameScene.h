#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class KeyValueStore;
}

namespace game {

// A screen with no content that nothing opens; it holds the progress record.
class GameScene : public engine::Layer {
public:
    using Layer::Layer;
    ~GameScene() override;
    bool init() override;
    static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);
    std::string_view screenName() const override { return "GameScene"; }

    // The best level reached: levels 1 to bestlevel are unlocked. 1 when the game loads.
    static int bestlevel;

    // Reads "BestLevel" (1 when missing) into bestlevel and returns it. A stored value
    // below 1 would lock every level for good, so it reads as 1; the store is not changed.
    static int loadBestLevel(engine::KeyValueStore& store);
    // Raises the record to `number` + 1, stored and flushed at once, when `number` is at
    // least the best level; otherwise changes and writes nothing.
    static void recordLevelSolved(engine::KeyValueStore& store, int number);
};

}  // namespace game
