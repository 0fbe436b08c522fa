/*
 * Polls a condition on each update and runs an action once it holds.
 */
#include "game/screens/ArrivalWait.h"

#include <utility>

namespace game {

ArrivalWait::ArrivalWait(engine::Engine& engine, std::function<bool()> arrived, std::function<void()> then)
    : Node(engine),
      arrived_(std::move(arrived)),
      then_(std::move(then)) {
    scheduleUpdate();
}

void ArrivalWait::replace(std::function<bool()> arrived, std::function<void()> then) {
    arrived_ = std::move(arrived);
    then_ = std::move(then);
}

void ArrivalWait::update(float) {
    if (!then_ || !arrived_()) return;
    unscheduleUpdate();
    // Emptied before the call, so the action cannot run twice; the temporary keeps it alive
    // meanwhile.
    std::exchange(then_, nullptr)();
}

}  // namespace game
