#pragma once

#include "engine/host/Application.h"

#include <memory>

namespace game {

// The start hook, which a host hands to the engine's load entry: logs its own name and makes
// the game's application object, `GameApp`, for the host to give to its session. `jniEnv`
// is the host's JNI environment (or null); the game does not use it.
std::unique_ptr<engine::Application> riddle_app_init(void* jniEnv);

}  // namespace game
