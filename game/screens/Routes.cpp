#include "game/screens/Routes.h"

#include "game/levels/Levels.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/MainMenuScene.h"
#include "game/screens/SplashScene.h"
#include "game/screens/comingSoonScene.h"

namespace game::routes {

std::unique_ptr<engine::Scene> splash(engine::Engine& engine) { return SplashScene::createScene(engine); }

std::unique_ptr<engine::Scene> mainMenu(engine::Engine& engine) { return MainMenuScene::createScene(engine); }

std::unique_ptr<engine::Scene> levelSelect(engine::Engine& engine) { return LevelScene::createScene(engine); }

std::unique_ptr<engine::Scene> level(engine::Engine& engine, int number) {
    return createLevelScene(engine, number);
}

std::unique_ptr<engine::Scene> comingSoon(engine::Engine& engine) {
    return comingSoonScene::createScene(engine);
}

}  // namespace game::routes
