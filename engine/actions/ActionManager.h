#pragma once

#include "engine/core/GuardedRegistry.h"

#include <memory>

namespace engine {

class Action;
class Node;

// Owns the running actions and steps those whose node is running.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(std::unique_ptr<Action> action, Node* target);
    void removeAllFor(const Node* target);
    std::size_t countFor(const Node* target) const;
    std::size_t size() const { return entries_.size(); }
    // Whether an action of a running node will step on the next frame.
    bool hasRunning() const;

    // Steps every action by `dt`; actions added meanwhile start on the next frame.
    void update(float dt);

private:
    struct Entry {
        std::unique_ptr<Action> action;
        Node* node;  // the action's target
        bool started = false;
    };

    GuardedRegistry<Entry> entries_;
};

}  // namespace engine
