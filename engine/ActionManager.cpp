/*
 * Steps actions against their target nodes. An entry waits until its target is running, is started
 * once just before its first step, and is erased by the sweep that ends an update once it is done
 * or has lost its target.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() { entries_.reserve(256); }
ActionManager::~ActionManager() = default;

void ActionManager::add(std::unique_ptr<Action> action, Node* target) {
    entries_.push_back({std::move(action), target});
}

void ActionManager::removeAllFor(const Node* target) {
    // Erasing during a pass would shift the entries under the loop in update() and could destroy
    // the action whose step made this call.
    if (stepping_) {
        for (Entry& e : entries_)
            if (e.target == target) e.target = nullptr;
        return;
    }
    std::erase_if(entries_, [target](const Entry& e) { return e.target == target; });
}

std::size_t ActionManager::countFor(const Node* target) const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return e.target == target && !e.action->isDone();
    }));
}

void ActionManager::update(float dt) {
    stepping_ = true;
    // Actions added during this pass lie past count, so they first step in the next update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index, not reference: a step may add actions and move the vector.
        Node* target = entries_[i].target;
        if (!target || !target->isRunning()) continue;
        Action* action = entries_[i].action.get();
        if (!entries_[i].started) {
            action->start(*target);
            entries_[i].started = true;
        }
        action->step(dt);
    }
    stepping_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.target || (e.started && e.action->isDone()); });
}

}  // namespace engine
