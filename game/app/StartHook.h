#pragma once

namespace game {

class GameApp;

// The application object the start hook made, or null before it ran.
GameApp* startedApp();

}  // namespace game
