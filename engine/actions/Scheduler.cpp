#include "engine/actions/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Frame times are 32-bit floats; a timer due at a whole frame must fire on that frame.
constexpr double kDueSlackSec = 1e-6;
}  // namespace

void Scheduler::scheduleUpdate(Node* node) {
    if (std::none_of(ticks_.begin(), ticks_.end(), [node](const Tick& t) { return t.node == node; }))
        ticks_.add({node});
}

void Scheduler::unscheduleUpdate(const Node* node) { ticks_.removeFor(node); }

void Scheduler::scheduleOnce(Node* node, std::function<void(float)> callback, float delaySec) {
    timers_.add({node, std::move(callback), delaySec});
    ++timerChanges_;
}

void Scheduler::unscheduleAll(const Node* node) {
    ticks_.removeFor(node);
    const std::size_t before = timers_.liveCount();
    timers_.removeFor(node);
    if (timers_.liveCount() != before) ++timerChanges_;
}

bool Scheduler::hasTimers() const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [](const Timer& t) { return t.node && t.node->isRunning(); });
}

std::optional<int> Scheduler::stepsUntilDue(float dt) const {
    std::optional<int> first;
    for (const Timer& t : timers_) {
        if (!t.node || !t.node->isRunning()) continue;
        // runTimers adds the steps one by one; the quotient may land a hair above a whole
        // number that the sum reaches, hence the margin.
        const double left = t.delaySec - kDueSlackSec - t.elapsedSec;
        const double quotient = std::ceil(left / double(dt) - 1e-7);
        // A delay that is not a number fires on the next step, as runTimers sees it.
        const int steps =
            quotient >= 1 ? int(std::min(quotient, double(std::numeric_limits<int>::max()))) : 1;
        if (!first || steps < *first) first = steps;
    }
    return first;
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
        if (t.elapsedSec < t.delaySec - kDueSlackSec) return;
        // The timer is forgotten before it runs, and moved out, since its callback may add timers.
        auto callback = std::move(t.callback);
        const float elapsed = float(t.elapsedSec);
        timers_.release(t);
        ++timerChanges_;
        callback(elapsed);
    });
}

}  // namespace engine
