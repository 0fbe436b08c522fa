#pragma once

#include "engine/core/GuardedRegistry.h"

#include <functional>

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
};

}  // namespace engine
