#pragma once

#include "engine/core/GuardedRegistry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A one-by-one touch listener: asked about each touch on its own, front to back.
class TouchListener {
public:
    // Returns whether the listener claims the touch; only claimed touches are moved and ended.
    std::function<bool(const Touch&, Event*)> onTouchBegan;
    std::function<void(const Touch&, Event*)> onTouchMoved;
    std::function<void(const Touch&, Event*)> onTouchEnded;
    std::function<void(const Touch&, Event*)> onTouchCancelled;
    // A claimed touch goes to no listener behind this one.
    bool swallowTouches = false;
};

class KeyListener {
public:
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Hears steps at a point of the screen (design pixels): +1 forward, -1 back. Like keys, a
// step goes to every step listener of the running scene; each judges what lies under it.
class StepListener {
public:
    std::function<void(Vec2, int, Event*)> onStep;
};

// Routes input to listeners bound to nodes; a listener hears events only while its node is
// running and goes away with it.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Binds `listener` to `node` at the node's place in the draw order.
    TouchListener* addListener(std::unique_ptr<TouchListener> listener, Node* node);
    KeyListener* addListener(std::unique_ptr<KeyListener> listener, Node* node);
    StepListener* addListener(std::unique_ptr<StepListener> listener, Node* node);
    void removeListenersFor(const Node* node);

    // Touches are asked in front-to-back draw order of the tree under `root`.
    void dispatchTouch(TouchPhase phase, const Touch& touch, Node& root);
    void dispatchKeyReleased(KeyCode code);
    void dispatchStep(Vec2 point, int steps);

    std::size_t listenerCount() const;

private:
    struct TouchEntry {
        std::unique_ptr<TouchListener> listener;
        Node* node;
    };
    template <class Listener>
    struct Entry {
        std::unique_ptr<Listener> listener;
        Node* node;
    };
    using KeyEntry = Entry<KeyListener>;
    using StepEntry = Entry<StepListener>;
    struct Claim {
        int touchId;
        TouchListener* listener;
    };

    void touchBegan(const Touch& touch, Node& root);
    void touchFollowUp(TouchPhase phase, const Touch& touch);
    // Calls `call` on each listener of `entries` whose node runs.
    template <class Entries, class Call>
    void tellEach(Entries& entries, Event::Kind kind, const Call& call);

    // A listener being called is not freed under it: removals wait for the walk to end.
    GuardedRegistry<TouchEntry> touchListeners_;
    GuardedRegistry<KeyEntry> keyListeners_;
    GuardedRegistry<StepEntry> stepListeners_;
    std::vector<Claim> claims_;
    std::vector<const Node*> drawOrder_;  // scratch, reused between touches
};

}  // namespace engine
