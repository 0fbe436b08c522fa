#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(Node* node) {
    if (std::find(ticks_.begin(), ticks_.end(), node) == ticks_.end()) ticks_.push_back(node);
}

void Scheduler::unscheduleUpdate(const Node* node) {
    // Slots are cleared, not erased, so that a walk over the list stays valid.
    for (Node*& n : ticks_)
        if (n == node) {
            n = nullptr;
            ticksDirty_ = true;
        }
}

void Scheduler::scheduleOnce(Node* node, std::function<void(float)> callback, float delaySec) {
    timers_.push_back({node, std::move(callback), delaySec});
}

void Scheduler::unscheduleAll(const Node* node) {
    unscheduleUpdate(node);
    for (Timer& t : timers_)
        if (t.node == node) {
            t.node = nullptr;
            timersDirty_ = true;
        }
}

void Scheduler::runTicks(float dt) {
    const std::size_t count = ticks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = ticks_[i];
        if (node && node->isRunning()) node->update(dt);
    }
    if (ticksDirty_) {
        std::erase(ticks_, nullptr);
        ticksDirty_ = false;
    }
}

void Scheduler::runTimers(float dt) {
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!timers_[i].node || !timers_[i].node->isRunning()) continue;
        timers_[i].elapsedSec += dt;
        // Frame times are 32-bit floats; a timer due at a whole frame must fire on that frame.
        constexpr double kSlack = 1e-6;
        if (timers_[i].elapsedSec < timers_[i].delaySec - kSlack) continue;
        // The timer is forgotten before it runs, and moved out, since its callback may add timers.
        auto callback = std::move(timers_[i].callback);
        const float elapsed = float(timers_[i].elapsedSec);
        timers_[i].node = nullptr;
        timersDirty_ = true;
        callback(elapsed);
    }
    if (timersDirty_) {
        std::erase_if(timers_, [](const Timer& t) { return t.node == nullptr; });
        timersDirty_ = false;
    }
}

}  // namespace engine
