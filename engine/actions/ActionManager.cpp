/*
 * Keeps actions paired with their target nodes and advances them by frame time. An action is
 * started just before its first step, in the same pass. Finished ones are swept out after the
 * whole pass.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

ActionManager::ActionManager() { entries_.reserve(256); }
ActionManager::~ActionManager() = default;

void ActionManager::add(std::unique_ptr<Action> action, Node* target) {
    entries_.add({std::move(action), target});
}

void ActionManager::removeAllFor(const Node* target) { entries_.removeFor(target); }

std::size_t ActionManager::countFor(const Node* target) const {
    // A finished action stays listed until the sweep in update(), so it is left out here.
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return e.node == target && !e.action->isDone();
    }));
}

bool ActionManager::hasRunning() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.node && e.node->isRunning() && !e.action->isDone(); });
}

void ActionManager::update(float dt) {
    entries_.forEach([dt](Entry& e) {
        if (!e.node->isRunning()) return;
        Action* action = e.action.get();
        Node* target = e.node;
        const bool starts = !std::exchange(e.started, true);
        // `e` may move from here on: starting or stepping an action may add actions.
        if (starts) action->start(*target);
        action->step(dt);
    });
    // Actions not started yet, such as those of a node that is not running, stay whatever isDone()
    // says.
    entries_.removeIf([](const Entry& e) { return e.started && e.action->isDone(); });
}

}  // namespace engine
