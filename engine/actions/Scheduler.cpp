#include "engine/actions/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(Node* node) {
    if (std::none_of(ticks_.begin(), ticks_.end(), [node](const Tick& t) { return t.node == node; }))
        ticks_.add({node});
}

void Scheduler::unscheduleUpdate(const Node* node) { ticks_.removeFor(node); }

void Scheduler::scheduleOnce(Node* node, std::function<void(float)> callback, float delaySec) {
    timers_.add({node, std::move(callback), delaySec});
}

void Scheduler::unscheduleAll(const Node* node) {
    ticks_.removeFor(node);
    timers_.removeFor(node);
}

bool Scheduler::hasTimers() const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [](const Timer& t) { return t.node && t.node->isRunning(); });
}

void Scheduler::runTicks(float dt) {
    ticks_.forEach([dt](Tick& t) {
        if (t.node->isRunning()) t.node->update(dt);
    });
}

void Scheduler::runTimers(float dt) {
    timers_.forEach([this, dt](Timer& t) {
        if (!t.node->isRunning()) return;
        t.elapsedSec += dt;
        // Frame times are 32-bit floats; a timer due at a whole frame must fire on that frame.
        constexpr double kSlack = 1e-6;
        if (t.elapsedSec < t.delaySec - kSlack) return;
        // The timer is forgotten before it runs, and moved out, since its callback may add timers.
        auto callback = std::move(t.callback);
        const float elapsed = float(t.elapsedSec);
        timers_.release(t);
        callback(elapsed);
    });
}

}  // namespace engine
