#pragma once

#include "engine/host/Application.h"

namespace game {

// The game's application object: sets up the display and runs the first screen.
class GameApp : public engine::Application {
public:
    GameApp();
    ~GameApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    engine::GLContextAttrs initGLContextAttrs() override;

    // The view the game names when the host has installed none.
    static constexpr const char* kViewName = "My Game";
};

}  // namespace game
