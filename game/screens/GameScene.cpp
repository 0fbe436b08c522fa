/*
 * Keeps the best level in a static that mirrors the store.
 */
#include "game/screens/GameScene.h"

#include "engine/scene/SceneFactory.h"
#include "engine/storage/KeyValueStore.h"

namespace game {
namespace {
constexpr const char* kBestLevelKey = "BestLevel";
}

int GameScene::bestlevel = 1;

GameScene::~GameScene() = default;

bool GameScene::init() { return Layer::init(); }

std::unique_ptr<engine::Scene> GameScene::createScene(engine::Engine& engine) {
    return engine::createSceneWithLayer<GameScene>(engine);
}

int GameScene::loadBestLevel(engine::KeyValueStore& store) {
    const int stored = store.getInteger(kBestLevelKey, 1);
    bestlevel = stored < 1 ? 1 : stored;
    return bestlevel;
}

void GameScene::recordLevelSolved(engine::KeyValueStore& store, int number) {
    // Compares with the value in memory, not the store, so loadBestLevel has to run first: with a
    // stored 20 still unread, solving level 1 would write 2.
    if (number < bestlevel) return;
    bestlevel = number + 1;
    store.setInteger(kBestLevelKey, number + 1);
    store.flush();
}

}  // namespace game
