/*
 * Delivers touches, key releases and steps to listeners that are each bound to a node. A touch
 * that begins is offered to the listeners of visible, running nodes from front to back, and
 * whoever accepts it is recorded as a claim under the touch's id. Later phases of that touch go by
 * the claims alone, until its end or cancellation drops them. Keys and steps use neither draw
 * order nor claims.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() {
    drawOrder_.reserve(256);
    claims_.reserve(8);
}
EventDispatcher::~EventDispatcher() = default;

TouchListener* EventDispatcher::addListener(std::unique_ptr<TouchListener> listener, Node* node) {
    // Read before the move, which leaves `listener` null. The registry owns the listener from here
    // on, so the caller must not delete it.
    TouchListener* raw = listener.get();
    touchListeners_.add({std::move(listener), node});
    return raw;
}

KeyListener* EventDispatcher::addListener(std::unique_ptr<KeyListener> listener, Node* node) {
    KeyListener* raw = listener.get();
    keyListeners_.add({std::move(listener), node});
    return raw;
}

StepListener* EventDispatcher::addListener(std::unique_ptr<StepListener> listener, Node* node) {
    StepListener* raw = listener.get();
    stepListeners_.add({std::move(listener), node});
    return raw;
}

void EventDispatcher::removeListenersFor(const Node* node) {
    // Claims hold bare listener pointers, so they go first, while the entries that tell which
    // listeners belong to `node` are still there to compare with.
    for (const TouchEntry& e : touchListeners_)
        if (e.node == node)
            std::erase_if(claims_, [&](const Claim& c) { return c.listener == e.listener.get(); });
    touchListeners_.removeFor(node);
    keyListeners_.removeFor(node);
    stepListeners_.removeFor(node);
}

std::size_t EventDispatcher::listenerCount() const {
    return touchListeners_.liveCount() + keyListeners_.liveCount() + stepListeners_.liveCount();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch, Node& root) {
    // Held across the whole dispatch, so a handler that removes its own listener does not destroy
    // the function it is running in.
    const GuardedRegistry<TouchEntry>::Walk walk(touchListeners_);
    if (phase == TouchPhase::Began) touchBegan(touch, root);
    else touchFollowUp(phase, touch);
}

namespace {
// Leaves out a hidden node with its whole subtree, and relies on children being sorted by z. With
// children at -1, 0 and 2 the order is -1, the node itself, 0, 2, so a touch asks 2 first and -1
// last.
void collectDrawOrder(const Node& node, std::vector<const Node*>& out) {
    if (!node.isVisible()) return;
    auto child = node.children().begin();
    for (; child != node.children().end() && (*child)->localZOrder() < 0; ++child)
        collectDrawOrder(**child, out);
    out.push_back(&node);
    for (; child != node.children().end(); ++child) collectDrawOrder(**child, out);
}
}  // namespace

void EventDispatcher::touchBegan(const Touch& touch, Node& root) {
    drawOrder_.clear();
    collectDrawOrder(root, drawOrder_);
    Event event(Event::Kind::Touch);
    // Front to back: the node drawn last is asked first.
    for (auto node = drawOrder_.rbegin(); node != drawOrder_.rend(); ++node) {
        for (std::size_t i = 0; i < touchListeners_.size(); ++i) {
            if (touchListeners_[i].node != *node || !(*node)->isRunning()) continue;
            TouchListener* listener = touchListeners_[i].listener.get();
            if (!listener->onTouchBegan || !listener->onTouchBegan(touch, &event)) continue;
            claims_.push_back({touch.id(), listener});
            // Also passes over later listeners of the same node. Without swallowing, one touch can
            // gather several claims.
            if (listener->swallowTouches) return;
        }
    }
}

void EventDispatcher::touchFollowUp(TouchPhase phase, const Touch& touch) {
    Event event(Event::Kind::Touch);
    for (std::size_t i = 0; i < claims_.size(); ++i) {
        if (claims_[i].touchId != touch.id()) continue;
        TouchListener* listener = claims_[i].listener;
        const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                               : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        if (callback) callback(touch, &event);
    }
    // Dropped only after the callbacks and only for this id: other fingers keep their claims, and
    // a later touch may reuse the id.
    if (phase != TouchPhase::Moved)
        std::erase_if(claims_, [&](const Claim& c) { return c.touchId == touch.id(); });
}

template <class Entries, class Call>
void EventDispatcher::tellEach(Entries& entries, Event::Kind kind, const Call& call) {
    Event event(kind);
    // Listeners added by a handler hear the next event, not this one.
    entries.forEach([&](auto& e) {
        if (!e.node->isRunning()) return;
        // The listener stays while the walk runs, wherever its entry moves.
        auto* listener = e.listener.get();
        call(*listener, &event);
    });
}

void EventDispatcher::dispatchKeyReleased(KeyCode code) {
    tellEach(keyListeners_, Event::Kind::Keyboard, [code](KeyListener& l, Event* event) {
        if (l.onKeyReleased) l.onKeyReleased(code, event);
    });
}

void EventDispatcher::dispatchStep(Vec2 point, int steps) {
    tellEach(stepListeners_, Event::Kind::Step, [point, steps](StepListener& l, Event* event) {
        if (l.onStep) l.onStep(point, steps, event);
    });
}

}  // namespace engine
