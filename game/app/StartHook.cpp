#include "game/app/StartHook.h"

#include "engine/host/HostLog.h"
#include "engine/host/LoadEntry.h"
#include "game/app/GameApp.h"

#include <memory>

namespace game {
namespace {
// The only owner of the application object; it goes at process exit.
std::unique_ptr<GameApp> appOwner;
}  // namespace

GameApp* startedApp() { return appOwner.get(); }

}  // namespace game

extern "C" __attribute__((visibility("default"))) void riddle_app_init(void*) {
    engine::hostLog(engine::LogPriority::Debug, "main", "riddle_app_init");
    // The old object (if any) goes first: ending any application ends the instance record,
    // so it must not end after the new one has been recorded.
    game::appOwner.reset();
    game::appOwner = std::make_unique<game::GameApp>();
}
