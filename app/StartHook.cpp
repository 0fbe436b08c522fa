#include "app/StartHook.h"

#include "app/GameApp.h"
#include "engine/HostLog.h"
#include "engine/LoadEntry.h"

#include <memory>
#include <utility>

namespace riddle {
namespace {
// The only owner of the application object; it goes at process exit.
std::unique_ptr<GameApp> appOwner;
}  // namespace

GameApp* startedApp() { return appOwner.get(); }

}  // namespace riddle

extern "C" __attribute__((visibility("default"))) void riddle_app_init(void*) {
    engine::hostLog(engine::LogPriority::Debug, "main", "riddle_app_init");
    // Stored first, so the old object (if any) goes only once the new one is in place.
    std::unique_ptr<riddle::GameApp> old = std::exchange(riddle::appOwner, std::make_unique<riddle::GameApp>());
}
