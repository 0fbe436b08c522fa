/*
 * Forwards each screen request to the class that builds it, and changes screens at once or after a
 * wait. Both public replace functions only choose the condition to wait for; replaceOnce does the
 * rest.
 */
#include "game/screens/Routes.h"

#include "engine/host/Engine.h"
#include "game/levels/Levels.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/ArrivalWait.h"
#include "game/screens/MainMenuScene.h"
#include "game/screens/MarginArt.h"
#include "game/screens/SplashScene.h"
#include "game/screens/comingSoonScene.h"

namespace game::routes {

std::unique_ptr<engine::Scene> splash(engine::Engine& engine) { return SplashScene::createScene(engine); }

std::unique_ptr<engine::Scene> mainMenu(engine::Engine& engine) { return MainMenuScene::createScene(engine); }

std::vector<std::string> mainMenuPictures() {
    std::vector<std::string> pictures = MainMenuScene::pictures();
    pictures.push_back(marginArtFor(MainMenuScene::kBackground));
    return pictures;
}

std::unique_ptr<engine::Scene> levelSelect(engine::Engine& engine) { return LevelScene::createScene(engine); }

std::unique_ptr<engine::Scene> level(engine::Engine& engine, int number) {
    return createLevelScene(engine, number);
}

std::unique_ptr<engine::Scene> comingSoon(engine::Engine& engine) {
    return comingSoonScene::createScene(engine);
}

namespace {
void replaceOnce(engine::Node& from, std::function<bool()> arrived, SceneMaker next, float fadeSec) {
    engine::Engine& engine = from.engine();
    // The next scene is made inside this closure, so not before the files are here. It captures
    // the engine and not the asking node, and the engine has to outlive the wait.
    auto change = [&engine, next = std::move(next), fadeSec] {
        engine.director().replaceScene(next(engine), fadeSec);
    };
    if (arrived()) return change();
    // A wait already among the children is given the new condition and action, so repeated taps on
    // play do not queue several scene changes.
    for (const auto& child : from.children())
        if (auto* waiting = dynamic_cast<ArrivalWait*>(child.get()))
            return waiting->replace(std::move(arrived), std::move(change));
    from.addChild(std::make_unique<ArrivalWait>(engine, std::move(arrived), std::move(change)));
}
}  // namespace

void replaceOnceArrived(engine::Node& from, std::vector<std::string> pictures, SceneMaker next,
                        float fadeSec) {
    engine::ResourceCache& cache = from.engine().resources();
    // The closure owns its list of pictures, since it may be asked again long after this call has
    // returned.
    replaceOnce(
        from, [&cache, pictures = std::move(pictures)] { return cache.hasArrived(pictures); },
        std::move(next), fadeSec);
}

void replaceOnceAllArrived(engine::Node& from, SceneMaker next, float fadeSec) {
    engine::ResourceCache& cache = from.engine().resources();
    replaceOnce(
        from, [&cache] { return cache.hasEverythingArrived(); }, std::move(next), fadeSec);
}

}  // namespace game::routes
