#include "game/screens/GameScene.h"

#include "engine/host/Engine.h"
#include "engine/scene/SceneFactory.h"

namespace game {
namespace {
constexpr const char* kBestLevelKey = "BestLevel";
}

int GameScene::bestlevel = 1;

GameScene::~GameScene() = default;

bool GameScene::init() { return Layer::init(); }

std::unique_ptr<engine::Scene> GameScene::createScene() { return engine::createSceneWithLayer<GameScene>(); }

int GameScene::loadBestLevel() {
    const int stored = engine::Engine::current().store().getInteger(kBestLevelKey, 1);
    bestlevel = stored < 1 ? 1 : stored;
    return bestlevel;
}

void GameScene::recordLevelSolved(int number) {
    if (number < bestlevel) return;
    bestlevel = number + 1;
    auto& store = engine::Engine::current().store();
    store.setInteger(kBestLevelKey, number + 1);
    store.flush();
}

}  // namespace game
