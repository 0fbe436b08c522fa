#include "game/app/GameApp.h"

#include "engine/host/Engine.h"
#include "game/screens/Routes.h"
#include "game/screens/SoundSwitch.h"

namespace game {

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs() { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool GameApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    if (!director.openGLView()) director.setOpenGLView(std::make_unique<engine::GLView>(kViewName));
    director.openGLView()->setDesignResolutionSize(engine::kDesignSize.width, engine::kDesignSize.height,
                                                   engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0f / 60);
    SoundSwitch::applyStored(engine::Engine::current());
    director.runWithScene(routes::splash());
    return true;
}

void GameApp::applicationDidEnterBackground() { engine::director().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { engine::director().startAnimation(); }

}  // namespace game
