/*
 * Builds a fresh GameApp on each call after one debug log line, keeping no state.
 */
#include "game/app/StartHook.h"

#include "engine/host/HostLog.h"
#include "game/app/GameApp.h"

namespace game {

std::unique_ptr<engine::Application> riddle_app_init(void*) {
    engine::hostLog(engine::LogPriority::Debug, "main", "riddle_app_init");
    return std::make_unique<GameApp>();
}

}  // namespace game
