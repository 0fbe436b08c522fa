/*
 * Shows one picture with a theme sound and waits for a key. init centres the picture in the
 * visible area, asks for key events and queues the sound; from then on onKeyReleased drives the
 * screen, and the back key is the one way it offers to the main menu.
 */
#include "game/screens/comingSoonScene.h"

#include "engine/host/Engine.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "game/screens/MarginArt.h"
#include "game/screens/Routes.h"
#include "game/screens/SoundSwitch.h"
#include "game/screens/Sounds.h"

namespace game {

comingSoonScene::~comingSoonScene() = default;

std::unique_ptr<engine::Scene> comingSoonScene::createScene(engine::Engine& engine) {
    return engine::createSceneWithLayer<comingSoonScene>(engine);
}

bool comingSoonScene::init() {
    if (!Layer::init()) return false;
    const engine::Size size = engine().director().visibleSize();
    const engine::Vec2 o = engine().director().visibleOrigin();

    listenForKeys();

    setMarginArt(marginArtFor("Image/commingbg.jpg"));
    addChild(engine::Sprite::create(engine(), "Image/commingbg.jpg"), 0)
        ->setPosition(o.x + 0.5f * size.width, o.y + 0.5f * size.height);
    // A timer starts with the screen's first frame, so the theme begins as the fade does.
    scheduleOnce([this](float) { engine().audio().play(sounds::kClosing); }, 0);
    return true;
}

// The toggle test does not return, so a toggle key still reaches the Back test; a key that is
// neither changes nothing.
void comingSoonScene::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (SoundSwitch::isToggleKey(code)) SoundSwitch::toggle(engine());
    if (code != engine::KeyCode::Back) return;
    engine().director().replaceScene(routes::mainMenu(engine()), routes::kMenuFadeSec);
}

}  // namespace game
