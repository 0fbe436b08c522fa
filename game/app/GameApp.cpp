/*
 * Connects the host's life-cycle calls to the director: launch readies the view, frame interval
 * and sound before running the splash scene, and going to the background or coming back stops or
 * starts the animation.
 */
#include "game/app/GameApp.h"

#include "engine/host/Engine.h"
#include "game/screens/Routes.h"
#include "game/screens/SoundSwitch.h"

namespace game {

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

engine::GLContextAttrs GameApp::initGLContextAttrs() { return {8, 8, 8, 8, 24, 8}; }

bool GameApp::applicationDidFinishLaunching() {
    engine::Director& director = engine().director();
    // A view the host installed is kept; either way one exists before its design resolution is
    // set.
    if (!director.openGLView()) director.setOpenGLView(std::make_unique<engine::GLView>(kViewName));
    director.openGLView()->setDesignResolutionSize(engine::kDesignSize.width, engine::kDesignSize.height,
                                                   engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0f / 60);
    SoundSwitch::applyStored(engine());
    director.runWithScene(routes::splash(engine()));
    return true;
}

void GameApp::applicationDidEnterBackground() { engine().director().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { engine().director().startAnimation(); }

}  // namespace game
