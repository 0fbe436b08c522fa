#include "game/screens/Routes.h"

#include "game/levels/Levels.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/MainMenuScene.h"
#include "game/screens/SplashScene.h"
#include "game/screens/comingSoonScene.h"

namespace game::routes {

std::unique_ptr<engine::Scene> splash() { return SplashScene::createScene(); }

std::unique_ptr<engine::Scene> mainMenu() { return MainMenuScene::createScene(); }

std::unique_ptr<engine::Scene> levelSelect() { return LevelScene::createScene(); }

std::unique_ptr<engine::Scene> level(int number) { return createLevelScene(number); }

std::unique_ptr<engine::Scene> comingSoon() { return comingSoonScene::createScene(); }

}  // namespace game::routes
