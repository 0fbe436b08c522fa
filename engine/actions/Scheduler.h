#pragma once

#include "engine/core/GuardedRegistry.h"

#include <functional>
#include <optional>

namespace engine {

class Node;

// Per-frame ticks and one-shot timers of nodes. Both run only while their node is running,
// so time spent before a scene starts, or in the background, is not counted.
class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(const Node* node);
    void scheduleOnce(Node* node, std::function<void(float)> callback, float delaySec);
    void unscheduleAll(const Node* node);

    // Whether a timer of a running node is waiting to fire. Ticks do not count: a tick reacts
    // to what input or actions changed, and shows nothing new on its own.
    bool hasTimers() const;
    // The steps of `dt` seconds until the first timer of a running node falls due (1: on the
    // next), or none without one: how long a host may let the game wait.
    std::optional<int> stepsUntilDue(float dt) const;
    // Goes up each time a timer is added, fires or is removed, so that a host can tell a step in
    // which the timers only counted down from one that changed them.
    unsigned long timerChanges() const { return timerChanges_; }

    // Calls every tick with `dt`, in the order they were scheduled.
    void runTicks(float dt);
    // Advances the timers by `dt` and calls those that are due, then forgets them.
    void runTimers(float dt);

private:
    struct Tick {
        Node* node;
    };
    struct Timer {
        Node* node;
        std::function<void(float)> callback;
        double delaySec;
        double elapsedSec = 0;
    };

    GuardedRegistry<Tick> ticks_;
    GuardedRegistry<Timer> timers_;
    unsigned long timerChanges_ = 0;
};

}  // namespace engine
